/*
 * Checks how the player window picks its pictures from the gra folder: backgrounds, character
 * colour pictures with their masks, the title and ending pictures, the arrows and the overlay.
 * Each test writes solid-coloured BMP files and page settings through the PresentationTest
 * fixture, opens the window, moves it with GoToPage and reads the loaded images and screen pixels
 * back by colour. Pictures that are missing or unreadable either keep what an earlier page loaded
 * or turn black, depending on whether the page requires them.
 */
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "tests/player/PresentationFixture.h"

#include <QTest>

namespace kest::test {
namespace {

class PicturesTest : public PresentationTest {
protected:
    // Reads the top-left pixel. A null image gives 0, which no test colour can match because every
    // test colour has an alpha of FF, so an unloaded picture shows up as a plain mismatch.
    QRgb colourOf(const QImage& picture) const {
        return picture.isNull() ? 0 : picture.pixel(0, 0);
    }
};

// Page 2 names files that do not exist, and page 3 has only one of its two character files. Each
// slot that finds no file keeps the image that page 1 loaded.
TEST_F(PicturesTest, AbsentFilesKeepThePicturesOfEarlierPages) {
    writePicture(QStringLiteral("gra/ch7.bmp"), solidPicture({50, 60}, 0xFF700000));
    writePicture(QStringLiteral("gra/ch7s.bmp"), solidPicture({50, 60}, 0xFF000000));
    writePicture(QStringLiteral("gra/ch9.bmp"), solidPicture({30, 40}, 0xFF900000));
    writePicture(QStringLiteral("gra/bg2.bmp"), solidPicture({640, 480}, 0xFF000200));
    story.characters[1] = {7, 0, 0};
    story.background[1] = 2;
    story.characters[2] = {8, 0, 0}; // neither file of character 8 exists
    story.background[2] = 3;         // nor gra/bg3.bmp
    story.characters[3] = {9, 0, 0}; // only the colour picture of character 9
    story.background[3] = 3;
    writeStory();
    PlayerWindow& player = open();

    player.GoToPage(1);
    EXPECT_EQ(colourOf(player.chrImg[0]), 0xFF700000u);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000200u);

    // Clearing the recorded pauses lets the count below include only the pauses made while page 2
    // is drawn.
    clock.pauses.clear();
    player.GoToPage(2);
    EXPECT_EQ(colourOf(player.chrImg[0]), 0xFF700000u);
    EXPECT_EQ(colourOf(player.chrsImg[0]), 0xFF000000u);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000200u);
    // Character 8 is drawn with the pictures of character 7, over the old background, which is
    // wiped in again because the number changed.
    EXPECT_EQ(std::count(clock.pauses.begin(), clock.pauses.end(), 10), 14);
    // The retained 50-wide character begins at x 340, so column 339 still shows the background.
    EXPECT_EQ(player.screen.image().pixel(340, 0), 0xFF700000u);
    EXPECT_EQ(player.screen.image().pixel(339, 0), 0xFF000200u);

    // Character 9 has a colour picture but no mask. The new 30x40 colour image replaces the old
    // one, while the 50x60 mask of character 7 stays.
    player.GoToPage(3);
    EXPECT_EQ(player.chrImg[0].size(), QSize(30, 40));
    EXPECT_EQ(player.chrsImg[0].size(), QSize(50, 60)) << "the old mask stays";
    // New colour over the old mask's black: the figure takes the new colour where both lie.
    EXPECT_EQ(player.screen.image().pixel(340, 0), 0xFF900000u);
    // The point (385, 55) lies 45 right of and 55 below the figure's corner. That is inside the
    // old 50x60 mask but outside the new 30x40 colour picture, so the mask's black shows there.
    EXPECT_EQ(player.screen.image().pixel(385, 55), 0xFF000000u);
}

// Background 0 loads title.bmp and 31 loads end.bmp, even though bg0.bmp and bg31.bmp exist.
// Background 32 uses the usual bgN name, and a character number in the second slot fills
// chrImg[1].
TEST_F(PicturesTest, BackgroundsZeroAndThirtyOneAreTheTitleAndEndingPictures) {
    writePicture(QStringLiteral("gra/title.bmp"), solidPicture({640, 480}, 0xFF000011));
    writePicture(QStringLiteral("gra/end.bmp"), solidPicture({640, 480}, 0xFF000022));
    writePicture(QStringLiteral("gra/bg0.bmp"), solidPicture({640, 480}, 0xFF000033));
    writePicture(QStringLiteral("gra/bg31.bmp"), solidPicture({640, 480}, 0xFF000044));
    writePicture(QStringLiteral("gra/bg32.bmp"), solidPicture({640, 480}, 0xFF000055));
    writePicture(QStringLiteral("gra/ch200.bmp"), solidPicture({10, 10}, 0xFF000066));
    writePicture(QStringLiteral("gra/ch200s.bmp"), solidPicture({10, 10}, 0xFF000000));
    story.background[1] = 31;
    story.background[2] = 32;
    story.characters[2] = {0, 200, 0};
    writeStory();
    PlayerWindow& player = open();

    player.GoToPage(0);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000011u);
    player.GoToPage(1);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000022u);
    player.GoToPage(2);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000055u);
    EXPECT_EQ(colourOf(player.chrImg[1]), 0xFF000066u);
    EXPECT_EQ(player.screen.image().pixel(5, 5), 0xFF000066u);
}

// The bg2.bmp file has only a header-like prefix and ch4.bmp is empty. Both are treated as absent
// files.
TEST_F(PicturesTest, UnreadablePicturesCountAsAbsentAndRequiredOnesTurnBlack) {
    writePicture(QStringLiteral("gra/bg1.bmp"), solidPicture({640, 480}, 0xFF010101));
    dir.write(QStringLiteral("gra/bg2.bmp"), QByteArray("BM not a picture at all"));
    dir.write(QStringLiteral("gra/ch4.bmp"), QByteArray());
    story.background[1] = 1;
    story.background[2] = 2;
    story.characters[2] = {4, 0, 0};
    story.background[3] = 0;  // gra/title.bmp is missing
    story.background[4] = 31; // and so is gra/end.bmp
    writeStory();
    PlayerWindow& player = open();
    // The title picture is required, so its absence gives a 640x480 black picture rather than no
    // picture.
    EXPECT_EQ(player.titlepic->size(), QSize(640, 480));
    EXPECT_EQ(player.titlepic->surface().image().pixel(320, 240), 0xFF000000u);

    player.GoToPage(1);
    // Page 2 keeps the background of page 1. No earlier page loaded a character, so chrImg[0]
    // stays null.
    player.GoToPage(2);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF010101u);
    EXPECT_TRUE(player.chrImg[0].isNull());
    // Page 3 asks for the title picture as a background. Being required, it is replaced by a
    // full-size black image instead of keeping the previous background.
    player.GoToPage(3);
    EXPECT_EQ(player.bgImg.size(), QSize(640, 480));
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000000u);
    // Returning to page 1 reloads its coloured background. The black seen on page 4 therefore
    // comes from the missing ending picture, not from page 3.
    player.GoToPage(1);
    player.GoToPage(4);
    EXPECT_EQ(colourOf(player.bgImg), 0xFF000000u);
    EXPECT_EQ(player.screen.image().pixel(320, 240), 0xFF000000u);
}

// These pictures are read when the window opens, before any GoToPage. Each arrow widget takes the
// size of its first picture: the forward arrow uses yazirus1 at (568, 424) and the back arrow uses
// yazirus3 at (8, 424).
TEST_F(PicturesTest, ArrowsAndOverlayAreLoadedAtStartUp) {
    writePicture(QStringLiteral("gra/yazirus1.bmp"), solidPicture({40, 24}, 0xFF0000A1));
    writePicture(QStringLiteral("gra/yazirus2.bmp"), solidPicture({40, 24}, 0xFF0000A2));
    writePicture(QStringLiteral("gra/yazirus3.bmp"), solidPicture({36, 20}, 0xFF0000A3));
    writePicture(QStringLiteral("gra/yazirus4.bmp"), solidPicture({36, 20}, 0xFF0000A4));
    writePicture(QStringLiteral("gra/amikake.bmp"), solidPicture({640, 480}, 0xFF0F0F0F));
    PlayerWindow& player = open();
    // The four arrow pictures were given colours 0xFF0000A1 to 0xFF0000A4 in order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colourOf(player.arrowImg[i]), 0xFF0000A1u + unsigned(i)) << i;
    EXPECT_EQ(colourOf(player.Pic2.image()), 0xFF0F0F0Fu);
    EXPECT_EQ(player.yazitusi1->geometry(), QRect(568, 424, 40, 24));
    EXPECT_EQ(player.yazitusi2->geometry(), QRect(8, 424, 36, 20));
    EXPECT_EQ(colourOf(player.yazitusi1->surface().image()), 0xFF0000A1u);
    EXPECT_EQ(colourOf(player.yazitusi2->surface().image()), 0xFF0000A3u);
}

// Only the pressed picture of the forward arrow exists. The arrow shows an empty surface but still
// has a non-empty size at its usual place, so it can be pressed.
TEST_F(PicturesTest, ForwardArrowWithoutItsPictureKeepsItsPlaceAndTakesPresses) {
    writePicture(QStringLiteral("gra/yazirus2.bmp"), solidPicture({40, 24}, 0xFF0000A2));
    story.lines[1][0] = QStringLiteral("二頁目");
    writeStory();
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    // A click on the start label begins reading at page 0.
    QTest::mouseClick(player.startlabel, Qt::LeftButton);
    ASSERT_TRUE(player.yazitusi1->isVisible());
    EXPECT_TRUE(player.yazitusi1->surface().isEmpty());
    EXPECT_EQ(player.yazitusi1->pos(), QPoint(568, 424));
    EXPECT_FALSE(player.yazitusi1->size().isEmpty());

    // During the press the arrow shows yazirus2. On release it empties again without moving and
    // turns to page 1.
    QTest::mousePress(player.yazitusi1, Qt::LeftButton);
    EXPECT_EQ(colourOf(player.yazitusi1->surface().image()), 0xFF0000A2u);
    QTest::mouseRelease(player.yazitusi1, Qt::LeftButton);
    EXPECT_TRUE(player.yazitusi1->surface().isEmpty());
    EXPECT_EQ(player.yazitusi1->pos(), QPoint(568, 424));
    EXPECT_EQ(player.currentPage, 1);
    EXPECT_EQ(player.mes[0]->text(), QStringLiteral("二頁目"));
}

// With no amikake.bmp present, the screen after page 1 equals the background pixel for pixel.
TEST_F(PicturesTest, WithoutOverlayPictureThePageKeepsItsPixels) {
    writePicture(QStringLiteral("gra/bg1.bmp"), solidPicture({640, 480}, 0xFF123456));
    story.background[1] = 1;
    writeStory();
    PlayerWindow& player = open();
    player.GoToPage(1);
    EXPECT_EQ(player.screen.image(), solidPicture({640, 480}, 0xFF123456));
}

} // namespace
} // namespace kest::test
