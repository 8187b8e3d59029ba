#include "tests/core/reading/EngineFixture.h"

#include <algorithm>

namespace kest::test {
namespace {

constexpr Pixel kWhite = 0xFFFFFFFF;

Pixel rgb(int r, int g, int b) {
    return kBlack | Pixel(r & 0xFF) << 16 | Pixel(g & 0xFF) << 8 | Pixel(b & 0xFF);
}

// A background whose every pixel tells where it came from.
Image patternBackground(int seed) {
    Image picture(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.setPixel(x, y, rgb(x + seed, y, seed * 40));
    return picture;
}

struct Box {
    int x, y, width, height;
};

// A character of the given size: the figure is the box `figure`, filled with `colour`; the mask
// is black there and white elsewhere, the colour picture black elsewhere.
struct Character {
    Image colour;
    Image mask;
};
Character makeCharacter(int width, int height, Box figure, Pixel colour) {
    Character c{solid(width, height, kBlack), solid(width, height, kWhite)};
    for (int y = figure.y; y < figure.y + figure.height; ++y)
        for (int x = figure.x; x < figure.x + figure.width; ++x) {
            c.colour.setPixel(x, y, colour);
            c.mask.setPixel(x, y, kBlack);
        }
    return c;
}

// Black under the text window (rows 8..447, columns 4..635), white around it.
Image overlayMask() {
    Image mask = solid(640, 480, kWhite);
    for (int y = 8; y < 448; ++y)
        for (int x = 4; x < 636; ++x)
            mask.setPixel(x, y, kBlack);
    return mask;
}

class CompositorTest : public BareFolderTest {
protected:
    void writeCharacter(int n, const Character& c) {
        writePicture(u"gra/ch" + number(n) + u".bmp", c.colour);
        writePicture(u"gra/ch" + number(n) + u"s.bmp", c.mask);
    }
    // Pauses other than the fixed 200 ms of a page change.
    int wipePauses() const { return int(std::count(pauses.begin(), pauses.end(), 10)); }
};

TEST_F(CompositorTest, CharactersAreMaskedThenPaintedLeftOverCentreOverRight) {
    const Image background = patternBackground(3);
    writePicture(u"gra/bg4.bmp", background);
    // All three 200 x 300; slot 0 (right) at x 340, slot 2 (centre) at 170, slot 1 (left) at 0.
    writeCharacter(1, makeCharacter(200, 300, {0, 50, 200, 200}, 0xFFFF0000));
    writeCharacter(2, makeCharacter(200, 300, {0, 50, 200, 200}, 0xFF00FF00));
    // The centre figure leaves its mask white in its bottom rows while its colour picture is
    // not black there: the OR mixes it with the page.
    Character centre = makeCharacter(200, 300, {0, 50, 200, 200}, 0xFF0000FF);
    for (int y = 280; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            centre.colour.setPixel(x, y, 0xFF400000);
    writeCharacter(3, centre);
    story.background[1] = 4;
    story.characters[1] = {1, 2, 3};
    open();
    goTo(1);

    const Image& frame = e().P.image();
    EXPECT_EQ(frame.pixel(100, 100), 0xFF00FF00u) << "left alone";
    EXPECT_EQ(frame.pixel(180, 100), 0xFF00FF00u) << "left over centre";
    EXPECT_EQ(frame.pixel(250, 100), 0xFF0000FFu) << "centre alone";
    EXPECT_EQ(frame.pixel(350, 100), 0xFF0000FFu) << "centre over right";
    EXPECT_EQ(frame.pixel(500, 100), 0xFFFF0000u) << "right alone";
    EXPECT_EQ(frame.pixel(250, 20), background.pixel(250, 20)) << "white mask, black colour";
    EXPECT_EQ(frame.pixel(250, 290), background.pixel(250, 290) | 0xFF400000u) << "OR";
    EXPECT_EQ(frame.pixel(600, 400), background.pixel(600, 400)) << "below the figures";
    // The window shows exactly the composed frame.
    EXPECT_EQ(e().screen.image(), e().P.image());
}

TEST_F(CompositorTest, OverlayDarkensUnderItsBlackAndKeepsTheRest) {
    const Image background = patternBackground(9);
    writePicture(u"gra/bg5.bmp", background);
    writePicture(u"gra/amikake.bmp", overlayMask());
    story.background[1] = 5;
    open();
    goTo(1);

    Image expected = background;
    for (int y = 8; y < 448; ++y)
        for (int x = 4; x < 636; ++x)
            expected.setPixel(x, y, kBlack);
    EXPECT_EQ(e().screen.image(), expected);

    // Laying it over the same frame again changes nothing.
    e().DrawOverlay();
    EXPECT_EQ(e().P.image(), expected);
}

TEST_F(CompositorTest, SlotWithNumberZeroDrawsNothingAndFiguresAreCutAtTheFrameEdge) {
    writePicture(u"gra/bg6.bmp", solid(640, 480, 0xFF202020));
    // The right character runs 100 columns past the right edge and 120 rows past the bottom.
    writeCharacter(8, makeCharacter(400, 600, {0, 0, 400, 600}, 0xFFFFFF00));
    // ch0 exists but number 0 means no character.
    writeCharacter(0, makeCharacter(200, 300, {0, 0, 200, 300}, 0xFF00FFFF));
    story.background[1] = 6;
    story.characters[1] = {8, 0, 0};
    open();
    goTo(1);

    const Image& frame = e().screen.image();
    ASSERT_EQ(frame.width(), 640);
    ASSERT_EQ(frame.height(), 480);
    EXPECT_EQ(frame.pixel(639, 479), 0xFFFFFF00u);
    EXPECT_EQ(frame.pixel(340, 0), 0xFFFFFF00u);
    EXPECT_EQ(frame.pixel(339, 0), 0xFF202020u);
    EXPECT_EQ(frame.pixel(100, 100), 0xFF202020u) << "slot 1 holds number 0";
    EXPECT_EQ(frame.pixel(250, 100), 0xFF202020u) << "slot 2 holds number 0";
}

TEST_F(CompositorTest, NewBackgroundIsWipedInStripByStrip) {
    writePicture(u"gra/bg1.bmp", solid(640, 480, 0xFF112233));
    writePicture(u"gra/bg2.bmp", solid(640, 480, 0xFF445566));
    story.background[1] = 1;
    story.background[2] = 2;
    story.background[3] = 2;
    open();

    goTo(1);
    EXPECT_EQ(pauses,
              (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 200}));
    EXPECT_EQ(e().current[0], 1);
    EXPECT_EQ(e().bgPic.image().pixel(0, 0), 0xFF112233u);

    // The wipe alone: rows 0..464 renewed, the last fifteen rows keep the previous page.
    e().currentPage = 2;
    e().LoadPagePictures();
    pauses.clear();
    event([](ReadingEngine& r) { r.WipeInBackground(); });
    EXPECT_EQ(pauses, std::vector<int>(14, 10));
    EXPECT_EQ(e().current[0], 2);
    for (int y = 0; y < 480; ++y) {
        const Pixel expected = y <= 464 ? 0xFF445566u : 0xFF112233u;
        ASSERT_EQ(e().screen.image().pixel(0, y), expected) << "row " << y;
        ASSERT_EQ(e().screen.image().pixel(639, y), expected) << "row " << y;
    }

    // The same background number again: no wipe.
    pauses.clear();
    goTo(3);
    EXPECT_EQ(pauses, std::vector<int>{200});
    EXPECT_EQ(e().screen.image().pixel(0, 470), 0xFF445566u) << "the present copies all rows";
}

TEST_F(CompositorTest, FirstPageOnTheTitleBackgroundIsNotWipedAnyOtherIsWipedOverBlack) {
    writePicture(u"gra/title.bmp", solid(640, 480, 0xFF0A0B0C));
    writePicture(u"gra/bg7.bmp", solid(640, 480, 0xFF707070));
    story.background[0] = 0;
    story.background[5] = 7;
    open();
    goTo(0);
    EXPECT_EQ(wipePauses(), 0);
    EXPECT_EQ(e().screen.image().pixel(1, 1), 0xFF0A0B0Cu);

    open(); // a fresh engine, straight onto page 5
    EXPECT_EQ(e().screen.image().pixel(1, 1), kBlack);
    pauses.clear();
    e().currentPage = 5;
    e().LoadPagePictures();
    event([](ReadingEngine& r) { r.WipeInBackground(); });
    EXPECT_EQ(wipePauses(), 14);
    EXPECT_EQ(e().screen.image().pixel(1, 470), kBlack) << "below the wipe stays black";
    EXPECT_EQ(e().screen.image().pixel(1, 1), 0xFF707070u);
}

TEST_F(CompositorTest, HidingAndShowingTheTextRecomposeWithoutAndWithOverlay) {
    const Image background = patternBackground(1);
    writePicture(u"gra/bg3.bmp", background);
    writePicture(u"gra/amikake.bmp", overlayMask());
    story.background[0] = 3;
    open();
    goTo(0);
    EXPECT_EQ(e().screen.image().pixel(100, 100), kBlack);

    e().DrawBackground();
    e().DrawCharacters();
    e().PresentBuffer();
    EXPECT_EQ(e().screen.image(), background);
    e().DrawOverlay();
    e().PresentBuffer();
    EXPECT_EQ(e().screen.image().pixel(100, 100), kBlack);
    EXPECT_EQ(e().screen.image().pixel(1, 1), background.pixel(1, 1));
}

TEST_F(CompositorTest, DarkeningTheTitleTwiceDarkensOnce) {
    const Image title = patternBackground(5);
    writePicture(u"gra/title.bmp", title);
    writePicture(u"gra/amikake.bmp", overlayMask());
    openAsItIs();
    e().DarkenTitleScreen();
    const Image once = e().titlepic.surface.image();
    EXPECT_EQ(once.pixel(2, 2), title.pixel(2, 2));
    EXPECT_EQ(once.pixel(200, 200), kBlack);
    EXPECT_EQ(e().P.image(), once);
    e().DarkenTitleScreen();
    EXPECT_EQ(e().titlepic.surface.image(), once);
}

} // namespace
} // namespace kest::test
