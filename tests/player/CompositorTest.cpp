#include "player/SurfaceBox.h"
#include "tests/player/PresentationFixture.h"

#include <QTest>

namespace kest::test {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A background whose every pixel tells where it came from.
QImage patternBackground(int seed) {
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.setPixel(x, y, qRgb((x + seed) & 0xFF, y & 0xFF, (seed * 40) & 0xFF));
    return picture;
}

// A character of the given size: the figure is the rectangle `figure`, filled with `colour`;
// the mask is black there and white elsewhere, the colour picture black elsewhere.
struct Character {
    QImage colour;
    QImage mask;
};
Character makeCharacter(QSize size, QRect figure, QRgb colour) {
    Character c{solidPicture(size, kBlack), solidPicture(size, kWhite)};
    for (int y = figure.top(); y <= figure.bottom(); ++y)
        for (int x = figure.left(); x <= figure.right(); ++x) {
            c.colour.setPixel(x, y, colour);
            c.mask.setPixel(x, y, kBlack);
        }
    return c;
}

QImage overlayMask() {
    // Black under the text window (rows 8..447, columns 4..635), white around it.
    QImage mask = solidPicture({640, 480}, kWhite);
    for (int y = 8; y < 448; ++y)
        for (int x = 4; x < 636; ++x)
            mask.setPixel(x, y, kBlack);
    return mask;
}

class CompositorTest : public PresentationTest {
protected:
    void writeCharacter(int n, const Character& c) {
        writePicture(QStringLiteral("gra/ch%1.bmp").arg(n), c.colour);
        writePicture(QStringLiteral("gra/ch%1s.bmp").arg(n), c.mask);
    }
    // The pixels of the window's image, as the reader sees the page.
    QRgb shown(int x, int y) const { return window->screen.image().pixel(x, y); }
    // Pauses other than the fixed 200 ms of a page change.
    int wipePauses() const { return int(std::count(clock.pauses.begin(), clock.pauses.end(), 10)); }
};

TEST_F(CompositorTest, CharactersAreMaskedThenPaintedLeftOverCentreOverRight) {
    const QImage background = patternBackground(3);
    writePicture(QStringLiteral("gra/bg4.bmp"), background);
    // All three 200 x 300; slot 0 (right) at x 340, slot 2 (centre) at 170, slot 1 (left) at 0.
    writeCharacter(1, makeCharacter({200, 300}, QRect(0, 50, 200, 200), 0xFFFF0000));
    writeCharacter(2, makeCharacter({200, 300}, QRect(0, 50, 200, 200), 0xFF00FF00));
    // The centre figure leaves its mask white in its bottom rows while its colour picture is
    // not black there: the OR mixes it with the page.
    Character centre = makeCharacter({200, 300}, QRect(0, 50, 200, 200), 0xFF0000FF);
    for (int y = 280; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            centre.colour.setPixel(x, y, 0xFF400000);
    writeCharacter(3, centre);
    story.background[1] = 4;
    story.characters[1] = {1, 2, 3};
    writeStory();
    open().GoToPage(1);

    const QImage& frame = window->P.image();
    EXPECT_EQ(frame.pixel(100, 100), 0xFF00FF00u) << "left alone";
    EXPECT_EQ(frame.pixel(180, 100), 0xFF00FF00u) << "left over centre";
    EXPECT_EQ(frame.pixel(250, 100), 0xFF0000FFu) << "centre alone";
    EXPECT_EQ(frame.pixel(350, 100), 0xFF0000FFu) << "centre over right";
    EXPECT_EQ(frame.pixel(500, 100), 0xFFFF0000u) << "right alone";
    EXPECT_EQ(frame.pixel(250, 20), background.pixel(250, 20)) << "white mask, black colour";
    EXPECT_EQ(frame.pixel(250, 290), background.pixel(250, 290) | 0xFF400000u) << "OR";
    EXPECT_EQ(frame.pixel(600, 400), background.pixel(600, 400)) << "below the figures";
    // The window shows exactly the composed frame.
    EXPECT_EQ(window->screen.image(), window->P.image());
}

TEST_F(CompositorTest, OverlayDarkensUnderItsBlackAndKeepsTheRest) {
    const QImage background = patternBackground(9);
    writePicture(QStringLiteral("gra/bg5.bmp"), background);
    writePicture(QStringLiteral("gra/amikake.bmp"), overlayMask());
    story.background[1] = 5;
    writeStory();
    open().GoToPage(1);

    QImage expected = background;
    for (int y = 8; y < 448; ++y)
        for (int x = 4; x < 636; ++x)
            expected.setPixel(x, y, kBlack);
    EXPECT_EQ(window->screen.image(), expected);

    // Laying it over the same frame again changes nothing.
    window->DrawOverlay();
    EXPECT_EQ(window->P.image(), expected);
}

TEST_F(CompositorTest, SlotWithNumberZeroDrawsNothingAndFiguresAreCutAtTheFrameEdge) {
    writePicture(QStringLiteral("gra/bg6.bmp"), solidPicture({640, 480}, 0xFF202020));
    // The right character runs 100 columns past the right edge and 120 rows past the bottom.
    writeCharacter(8, makeCharacter({400, 600}, QRect(0, 0, 400, 600), 0xFFFFFF00));
    // ch0 exists but number 0 means no character.
    writeCharacter(0, makeCharacter({200, 300}, QRect(0, 0, 200, 300), 0xFF00FFFF));
    story.background[1] = 6;
    story.characters[1] = {8, 0, 0};
    writeStory();
    open().GoToPage(1);

    const QImage& frame = window->screen.image();
    ASSERT_EQ(frame.size(), QSize(640, 480));
    EXPECT_EQ(frame.pixel(639, 479), 0xFFFFFF00u);
    EXPECT_EQ(frame.pixel(340, 0), 0xFFFFFF00u);
    EXPECT_EQ(frame.pixel(339, 0), 0xFF202020u);
    EXPECT_EQ(frame.pixel(100, 100), 0xFF202020u) << "slot 1 holds number 0";
    EXPECT_EQ(frame.pixel(250, 100), 0xFF202020u) << "slot 2 holds number 0";
}

TEST_F(CompositorTest, NewBackgroundIsWipedInStripByStrip) {
    writePicture(QStringLiteral("gra/bg1.bmp"), solidPicture({640, 480}, 0xFF112233));
    writePicture(QStringLiteral("gra/bg2.bmp"), solidPicture({640, 480}, 0xFF445566));
    story.background[1] = 1;
    story.background[2] = 2;
    story.background[3] = 2;
    writeStory();
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));

    player.GoToPage(1);
    EXPECT_EQ(clock.pauses,
              (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 200}));
    EXPECT_EQ(player.current[0], 1);
    EXPECT_EQ(player.bgPic.image().pixel(0, 0), 0xFF112233u);

    // The wipe alone: rows 0..464 renewed, the last fifteen rows keep the previous page.
    player.currentPage = 2;
    player.LoadPagePictures();
    clock.pauses.clear();
    player.WipeInBackground();
    EXPECT_EQ(clock.pauses, std::vector<int>(14, 10));
    EXPECT_EQ(player.current[0], 2);
    for (int y = 0; y < 480; ++y) {
        const QRgb expected = y <= 464 ? 0xFF445566u : 0xFF112233u;
        ASSERT_EQ(player.screen.image().pixel(0, y), expected) << "row " << y;
        ASSERT_EQ(player.screen.image().pixel(639, y), expected) << "row " << y;
    }
    // The window paints what its image holds, once the title picture is out of the way.
    player.titlepic->hide();
    const QImage painted = player.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(painted.size(), QSize(640, 456));
    EXPECT_EQ(painted.pixel(320, 455), 0xFF445566u);

    // The same background number again: no wipe.
    clock.pauses.clear();
    player.GoToPage(3);
    EXPECT_EQ(clock.pauses, std::vector<int>{200});
    EXPECT_EQ(player.screen.image().pixel(0, 470), 0xFF445566u) << "the present copies all rows";
}

TEST_F(CompositorTest, FirstPageOnTheTitleBackgroundIsNotWipedAnyOtherIsWipedOverBlack) {
    writePicture(QStringLiteral("gra/title.bmp"), solidPicture({640, 480}, 0xFF0A0B0C));
    writePicture(QStringLiteral("gra/bg7.bmp"), solidPicture({640, 480}, 0xFF707070));
    story.background[0] = 0;
    story.background[5] = 7;
    writeStory();

    open().GoToPage(0);
    EXPECT_EQ(wipePauses(), 0);
    EXPECT_EQ(window->screen.image().pixel(1, 1), 0xFF0A0B0Cu);

    open(); // a fresh window, straight onto page 5
    EXPECT_EQ(window->screen.image().pixel(1, 1), kBlack);
    clock.pauses.clear();
    window->currentPage = 5;
    window->LoadPagePictures();
    window->WipeInBackground();
    EXPECT_EQ(wipePauses(), 14);
    EXPECT_EQ(window->screen.image().pixel(1, 470), kBlack) << "below the wipe stays black";
    EXPECT_EQ(window->screen.image().pixel(1, 1), 0xFF707070u);
}

TEST_F(CompositorTest, HidingAndShowingTheTextRecomposeWithoutAndWithOverlay) {
    const QImage background = patternBackground(1);
    writePicture(QStringLiteral("gra/bg3.bmp"), background);
    writePicture(QStringLiteral("gra/amikake.bmp"), overlayMask());
    story.background[0] = 3;
    writeStory();
    open().GoToPage(0);
    EXPECT_EQ(window->screen.image().pixel(100, 100), kBlack);

    window->DrawBackground();
    window->DrawCharacters();
    window->PresentBuffer();
    EXPECT_EQ(window->screen.image(), background);
    window->DrawOverlay();
    window->PresentBuffer();
    EXPECT_EQ(window->screen.image().pixel(100, 100), kBlack);
    EXPECT_EQ(window->screen.image().pixel(1, 1), background.pixel(1, 1));
}

TEST_F(CompositorTest, DarkeningTheTitleTwiceDarkensOnce) {
    const QImage title = patternBackground(5);
    writePicture(QStringLiteral("gra/title.bmp"), title);
    writePicture(QStringLiteral("gra/amikake.bmp"), overlayMask());
    PlayerWindow& player = open();
    player.DarkenTitleScreen();
    const QImage once = player.titlepic->surface().image();
    EXPECT_EQ(once.pixel(2, 2), title.pixel(2, 2));
    EXPECT_EQ(once.pixel(200, 200), kBlack);
    EXPECT_EQ(player.P.image(), once);
    player.DarkenTitleScreen();
    EXPECT_EQ(player.titlepic->surface().image(), once);
}

} // namespace
} // namespace kest::test
