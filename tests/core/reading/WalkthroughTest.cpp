#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

using WalkthroughTest = EngineTest;

TEST_F(WalkthroughTest, ReadsTheStoryThroughChoicesToTheEnding) {
    writeFile(u"save/flag0.DAT", Bytes(1, '\0'));
    open();
    EXPECT_EQ(e().story.title, u"試しの物語");

    start();
    EXPECT_FALSE(e().titlepic.shown);
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().history[0], 0);
    EXPECT_EQ(e().history[1], 301);
    EXPECT_EQ(lineTexts(), pageText(0));
    EXPECT_TRUE(e().yazitusi1.shown);
    EXPECT_EQ(pauses.back(), 200);
    EXPECT_TRUE(e().bgmTimer);

    // The arrow shows its pressed picture while held and advances on release.
    event([](ReadingEngine& r) { r.ForwardArrowPress(); });
    EXPECT_EQ(e().yazitusi1.picture, 1);
    event([](ReadingEngine& r) { r.ForwardArrowRelease(); });
    EXPECT_EQ(e().yazitusi1.picture, 0);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().history[0], 0);
    EXPECT_EQ(e().history[1], 0);
    // Page 1: line 7 waits for flag 3 >= 2; the page has branches, so no forward arrow.
    EXPECT_EQ(lineTexts(), withBlank(pageText(1), {7}));
    EXPECT_FALSE(e().yazitusi1.shown);

    // A press where the closed choice stands does nothing.
    const FlagTable flagsBefore = e().flags;
    pressLine(7);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().flags, flagsBefore);

    // Line 6: flag 3 + 2, flag 8 set to 250 directly, on to page 2.
    pressLine(6);
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(e().flags[3], 2);
    EXPECT_EQ(e().flags[8], 250);
    EXPECT_EQ(lineTexts(), pageText(2));

    // Page 2 line 6: flag 8 + 10 stops at 255, flag 7 - 10 stops at 0; back to page 1, where
    // line 7 is now offered and line 8 (flag 3 <= 1) is not.
    pressLine(6);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().flags[8], 255);
    EXPECT_EQ(e().flags[7], 0);
    EXPECT_EQ(lineTexts(), withBlank(pageText(1), {8}));

    // Line 7 leads to 301, which is page 0.
    pressLine(7);
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().history[0], 1);
    EXPECT_TRUE(e().yazitusi1.shown);

    // Round again to page 2, whose line 7 ends the story.
    forward();
    pressLine(6);
    EXPECT_EQ(e().flags[3], 4);
    pressLine(7);
    EXPECT_TRUE(e().titlepic.shown);
    EXPECT_FALSE(e().startlabel.shown);
    EXPECT_TRUE(e().rl.shown); // started through "始める"
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(ended, 0);

    // A click on the ending records the finished story and ends the program.
    event([](ReadingEngine& r) { r.FinishStory(); });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(e().cleared, 1);
    ASSERT_NE(readFile(u"save/flag0.DAT"), nullptr);
    EXPECT_EQ(*readFile(u"save/flag0.DAT"), Bytes(1, '\1'));
}

TEST_F(WalkthroughTest, ForwardArrowOnPage300ShowsTheEnding) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    open();
    start();
    for (int p = 1; p <= 300; ++p)
        forward();
    EXPECT_EQ(e().currentPage, 300);
    EXPECT_FALSE(e().titlepic.shown);
    forward();
    EXPECT_EQ(e().currentPage, 300);
    EXPECT_TRUE(e().titlepic.shown);
    // No end.bmp: the ending is black.
    EXPECT_EQ(e().titlepic.surface.image(), Image(640, 480));
}

TEST_F(WalkthroughTest, HistoryKeepsTheLast21PagesLeft) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    open();
    start(); // change 1 leaves page 0, the title screen's
    for (int n = 2; n <= 21; ++n)
        forward();
    EXPECT_EQ(e().currentPage, 20);
    PageHistory expected{};
    for (int i = 0; i < 20; ++i)
        expected[i] = static_cast<PageNo>(19 - i);
    expected[20] = 0; // the start
    EXPECT_EQ(e().history, expected);

    forward(); // change 22: the start drops out
    EXPECT_EQ(e().currentPage, 21);
    for (int i = 0; i < 21; ++i)
        expected[i] = static_cast<PageNo>(20 - i);
    EXPECT_EQ(e().history, expected);
}

// A front end plays a page change's frames; whatever it sends before the last one is handled as
// coming after the change, as input waits while the page is being drawn.
TEST_F(WalkthroughTest, EventsDuringAPageChangeAreHandledAfterIt) {
    open();
    start();
    e().ForwardArrowPress();
    e().ForwardArrowRelease();
    ASSERT_TRUE(e().transitionPending());
    EXPECT_EQ(e().currentPage, 1);
    // The page being drawn shows no text yet.
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
    e().nextFrame();
    // A right press now opens the menu on the finished page 1, not on an empty one.
    e().ToggleMenu(MouseButton::Right);
    EXPECT_FALSE(e().transitionPending());
    EXPECT_EQ(e().m, 1);
    EXPECT_EQ(e().mes[0].text, u"注釈1");
    e().ToggleMenu(MouseButton::Right);
    EXPECT_EQ(lineTexts(), withBlank(pageText(1), {7}));
    EXPECT_TRUE(e().bgmTimer);
}

} // namespace
} // namespace kest::test
