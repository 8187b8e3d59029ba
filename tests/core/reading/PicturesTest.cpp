/*
 * Checks how the reading engine loads its pictures from the folder's gra files and draws them:
 * backgrounds, characters each with a mask file, four arrow pictures and the amikake overlay. A
 * missing or unreadable picture leaves the engine's slot as an earlier page filled it. The title
 * and ending backgrounds are the exception and fall back to a black 640 by 480 image. A file is
 * decoded again only when its content changed. PictureCache, tested alone at the end, keeps
 * decoded pictures by name and file stamp within a pixel budget and drops the least recently used
 * first.
 */
#include "tests/core/reading/EngineFixture.h"

#include <algorithm>

namespace kest::test {
namespace {

using PicturesTest = BareFolderTest;

Pixel colourOf(const Image& picture) {
    // A null image reads as 0, which differs from every opaque colour these tests write.
    return picture.isNull() ? 0 : picture.pixel(0, 0);
}

TEST_F(PicturesTest, AbsentFilesKeepThePicturesOfEarlierPages) {
    writePicture(u"gra/ch7.bmp", solid(50, 60, 0xFF700000));
    writePicture(u"gra/ch7s.bmp", solid(50, 60, 0xFF000000));
    writePicture(u"gra/ch9.bmp", solid(30, 40, 0xFF900000));
    writePicture(u"gra/bg2.bmp", solid(640, 480, 0xFF000200));
    story.characters[1] = {7, 0, 0};
    story.background[1] = 2;
    story.characters[2] = {8, 0, 0}; // neither file of character 8 exists
    story.background[2] = 3;         // nor gra/bg3.bmp
    story.characters[3] = {9, 0, 0}; // only the colour picture of character 9
    story.background[3] = 3;
    open();

    // Page 1 fills character slot 0 and the background from files that exist.
    goTo(1);
    EXPECT_EQ(colourOf(e().chrImg[0]), 0xFF700000u);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000200u);

    pauses.clear();
    goTo(2);
    EXPECT_EQ(colourOf(e().chrImg[0]), 0xFF700000u);
    EXPECT_EQ(colourOf(e().chrsImg[0]), 0xFF000000u);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000200u);
    // Character 8 is drawn with the pictures of character 7, over the old background, which is
    // wiped in again because the number changed.
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 10), 14);
    // Column 340 shows character 7's colour and column 339 the background, so character 8's slot
    // draws the pictures kept from page 1.
    EXPECT_EQ(e().screen.image().pixel(340, 0), 0xFF700000u);
    EXPECT_EQ(e().screen.image().pixel(339, 0), 0xFF000200u);

    goTo(3);
    // Only ch9.bmp exists, so the colour picture is replaced at 30 by 40 while the 50 by 60 mask
    // stays.
    EXPECT_EQ(e().chrImg[0].width(), 30);
    EXPECT_EQ(e().chrImg[0].height(), 40);
    EXPECT_EQ(e().chrsImg[0].width(), 50) << "the old mask stays";
    EXPECT_EQ(e().chrsImg[0].height(), 60) << "the old mask stays";
    // New colour over the old mask's black: the figure takes the new colour where both lie.
    EXPECT_EQ(e().screen.image().pixel(340, 0), 0xFF900000u);
    // Pixel (385, 55) lies inside the old mask but outside the new picture: 45 columns right of
    // 340 against a width of 30, and row 55 against a height of 40. So it stays black.
    EXPECT_EQ(e().screen.image().pixel(385, 55), 0xFF000000u);
}

TEST_F(PicturesTest, BackgroundsZeroAndThirtyOneAreTheTitleAndEndingPictures) {
    writePicture(u"gra/title.bmp", solid(640, 480, 0xFF000011));
    writePicture(u"gra/end.bmp", solid(640, 480, 0xFF000022));
    writePicture(u"gra/bg0.bmp", solid(640, 480, 0xFF000033));
    writePicture(u"gra/bg31.bmp", solid(640, 480, 0xFF000044));
    writePicture(u"gra/bg32.bmp", solid(640, 480, 0xFF000055));
    writePicture(u"gra/ch200.bmp", solid(10, 10, 0xFF000066));
    writePicture(u"gra/ch200s.bmp", solid(10, 10, 0xFF000000));
    story.background[1] = 31;
    story.background[2] = 32;
    story.characters[2] = {0, 200, 0};
    open();

    goTo(0);
    // Background 0 reads title.bmp and 31 reads end.bmp, not bg0.bmp or bg31.bmp, while 32 reads
    // bg32.bmp like any other number.
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000011u);
    goTo(1);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000022u);
    goTo(2);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000055u);
    EXPECT_EQ(colourOf(e().chrImg[1]), 0xFF000066u);
    // Character 200 sits in slot 1, and its colour covers pixel (5, 5) of the frame.
    EXPECT_EQ(e().screen.image().pixel(5, 5), 0xFF000066u);
}

TEST_F(PicturesTest, UnreadablePicturesCountAsAbsentAndRequiredOnesTurnBlack) {
    writePicture(u"gra/bg1.bmp", solid(640, 480, 0xFF010101));
    // A file with a bad body and an empty file are both treated like absent ones.
    writeFile(u"gra/bg2.bmp", "BM not a picture at all");
    writeFile(u"gra/ch4.bmp", Bytes());
    story.background[1] = 1;
    story.background[2] = 2;
    story.characters[2] = {4, 0, 0};
    story.background[3] = 0;  // gra/title.bmp is missing
    story.background[4] = 31; // and so is gra/end.bmp
    open();
    // With title.bmp missing, the title picture is still a full 640 by 480 frame, in black.
    EXPECT_EQ(e().titlepic.surface.width(), 640);
    EXPECT_EQ(e().titlepic.surface.height(), 480);
    EXPECT_EQ(e().titlepic.surface.image().pixel(320, 240), 0xFF000000u);

    goTo(1);
    goTo(2);
    // bg2.bmp cannot be read, so page 2 keeps page 1's background, and no character has filled
    // slot 0 yet.
    EXPECT_EQ(colourOf(e().bgImg), 0xFF010101u);
    EXPECT_TRUE(e().chrImg[0].isNull());
    goTo(3);
    EXPECT_EQ(e().bgImg.width(), 640);
    EXPECT_EQ(e().bgImg.height(), 480);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000000u);
    // Going back to page 1 first means the black on page 4 comes from end.bmp being missing, not
    // from page 3's black background.
    goTo(1);
    goTo(4);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF000000u);
    EXPECT_EQ(e().screen.image().pixel(320, 240), 0xFF000000u);
}

TEST_F(PicturesTest, ArrowsAndOverlayAreLoadedAtStartUp) {
    writePicture(u"gra/yazirus1.bmp", solid(40, 24, 0xFF0000A1));
    writePicture(u"gra/yazirus2.bmp", solid(40, 24, 0xFF0000A2));
    writePicture(u"gra/yazirus3.bmp", solid(36, 20, 0xFF0000A3));
    writePicture(u"gra/yazirus4.bmp", solid(36, 20, 0xFF0000A4));
    writePicture(u"gra/amikake.bmp", solid(640, 480, 0xFF0F0F0F));
    openAsItIs();
    // yazirus1 to yazirus4 fill arrowImg 0 to 3 in order, and amikake fills Pic2.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colourOf(e().arrowImg[i]), 0xFF0000A1u + unsigned(i)) << i;
    EXPECT_EQ(colourOf(e().Pic2.image()), 0xFF0F0F0Fu);
    // Each arrow box shows its picture at that picture's size.
    const Image& forward = e().arrowImg[e().yazitusi1.picture];
    const Image& back = e().arrowImg[e().yazitusi2.picture];
    EXPECT_EQ(colourOf(forward), 0xFF0000A1u);
    EXPECT_EQ(forward.width(), 40);
    EXPECT_EQ(forward.height(), 24);
    EXPECT_EQ(colourOf(back), 0xFF0000A3u);
    EXPECT_EQ(back.width(), 36);
    EXPECT_EQ(back.height(), 20);
}

TEST_F(PicturesTest, ForwardArrowWithoutItsPictureStillTakesPresses) {
    writePicture(u"gra/yazirus2.bmp", solid(40, 24, 0xFF0000A2));
    story.lines[1][0] = u"二頁目";
    open();
    start();
    ASSERT_TRUE(e().yazitusi1.shown);
    // Without yazirus1.bmp the released forward arrow has a null picture, yet it is shown, and its
    // press and release still turn the page.
    EXPECT_TRUE(e().arrowImg[e().yazitusi1.picture].isNull());

    event([](ReadingEngine& r) { r.ForwardArrowPress(); });
    // Pressing switches to picture 1, the one file present, and releasing goes back to the null
    // one.
    EXPECT_EQ(colourOf(e().arrowImg[e().yazitusi1.picture]), 0xFF0000A2u);
    event([](ReadingEngine& r) { r.ForwardArrowRelease(); });
    EXPECT_TRUE(e().arrowImg[e().yazitusi1.picture].isNull());
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().mes[0].text, u"二頁目");
}

TEST_F(PicturesTest, WithoutOverlayPictureThePageKeepsItsPixels) {
    writePicture(u"gra/bg1.bmp", solid(640, 480, 0xFF123456));
    story.background[1] = 1;
    open();
    goTo(1);
    // Without amikake.bmp the page is drawn with no darkening at all.
    EXPECT_EQ(e().screen.image(), solid(640, 480, 0xFF123456));
}

// Pictures are decoded once per content of their file: pages that show them again take them as
// they are, and a file written anew between two pages shows its new picture.
TEST_F(PicturesTest, APictureIsDecodedAgainOnlyWhenItsFileChanged) {
    writePicture(u"gra/bg1.bmp", solid(640, 480, 0xFF010101));
    writePicture(u"gra/ch1.bmp", solid(20, 20, 0xFF100000));
    writePicture(u"gra/ch1s.bmp", solid(20, 20, 0xFF000000));
    for (int p = 1; p <= 4; ++p) {
        story.background[p] = 1;
        story.characters[p] = {1, 0, 0};
    }
    open();
    goTo(1);
    // decoded counts the decodes made by the fixture's picture service.
    const int decodedOnce = pictures.decoded;
    goTo(2);
    goTo(1);
    // Returning to page 1 through page 2, both with the same files, decodes nothing.
    EXPECT_EQ(pictures.decoded, decodedOnce);

    writePicture(u"gra/bg1.bmp", solid(640, 480, 0xFF020202));
    goTo(3);
    // Rewriting bg1.bmp costs exactly one decode, and the new colour reaches both bgImg and the
    // screen.
    EXPECT_EQ(pictures.decoded, decodedOnce + 1);
    EXPECT_EQ(colourOf(e().bgImg), 0xFF020202u);
    EXPECT_EQ(e().screen.image().pixel(600, 400), 0xFF020202u);

    // A file that lost its picture shows no picture of the old content either.
    writeFile(u"gra/ch1.bmp", Bytes("BM not a picture"));
    goTo(4);
    EXPECT_EQ(colourOf(e().chrImg[0]), 0xFF100000u) << "the slot keeps what it had";
    // Once the file is readable again it is decoded, and it replaces the slot on the next page
    // that names it.
    writeFile(u"gra/ch1.bmp", bmpOf(solid(20, 20, 0xFF300000)));
    goTo(1);
    EXPECT_EQ(colourOf(e().chrImg[0]), 0xFF300000u);
}

TEST(PictureCache, KeepsWhatFitsAndLetsTheLeastRecentlyUsedGo) {
    // The budget counts pixels: 300 holds three 10 by 10 pictures.
    PictureCache cache(3 * 100);
    const FileStamp one{10, 1, 7};
    cache.store(u"a", one, Image(10, 10, 0xFF0000AA));
    cache.store(u"b", one, Image(10, 10, 0xFF0000BB));
    cache.store(u"c", one, Image(10, 10, 0xFF0000CC));
    ASSERT_TRUE(cache.find(u"a", one)); // a is now used more recently than b
    // Storing d needs room, and b, used least recently since a was found again, is the one
    // dropped.
    cache.store(u"d", one, Image(10, 10, 0xFF0000DD));
    EXPECT_FALSE(cache.find(u"b", one));
    EXPECT_EQ(cache.find(u"a", one)->pixel(0, 0), 0xFF0000AAu);
    EXPECT_TRUE(cache.find(u"c", one));
    EXPECT_TRUE(cache.find(u"d", one));
    // a, c and d fill the budget exactly.
    EXPECT_EQ(cache.pixels(), 300u);

    // Another stamp is another content; a picture larger than the whole budget is not kept.
    EXPECT_FALSE(cache.find(u"a", FileStamp{10, 2, 7}));
    // Storing a under a new stamp replaces its old entry: 100 for c, plus 100 for d, plus 25 for
    // the 5 by 5 picture gives 225.
    cache.store(u"a", FileStamp{10, 2, 7}, Image(5, 5));
    EXPECT_EQ(cache.pixels(), 225u);
    // A 20 by 20 picture is 400 pixels, more than the whole budget of 300, so it is not kept.
    cache.store(u"huge", one, Image(20, 20));
    EXPECT_FALSE(cache.find(u"huge", one));
}

} // namespace
} // namespace kest::test
