/*
 * Drives the reading engine's right-press menu through the shared engine fixture and checks each
 * state by the engine's m field: 1 for the menu, 2 for hidden text, 3 for the load list, 4 for the
 * save list, 5 for the quit question and 6 for the backlog. menuItem opens the menu from reading
 * and presses an item line. rightPressWindow opens the menu from reading and closes any of these
 * states. Tests compare the page look, line texts and screen before and after, so a closed state
 * must leave nothing behind. The backlog tests also follow f, the step back through history, and
 * insu, the page shown.
 */
#include "tests/core/reading/EngineFixture.h"

#include <functional>
#include <string>

namespace kest::test {
namespace {

using MenuTest = EngineTest;

TEST_F(MenuTest, RightPressOpensTheMenuWithItsCaptions) {
    open();
    reach(1);
    rightPressWindow();
    EXPECT_EQ(e().m, 1);
    EXPECT_EQ(lineTexts(),
              texts({u"注釈1", u"セーブ", u"ロード", u"文字を消す",
                     u"今までの文章を読む(20頁分まで)", u"ゲームの終了", u"", u"", u""}));
    for (const TextLine& line : e().mes) {
        EXPECT_TRUE(line.centred);
        EXPECT_FALSE(line.border);
    }
    EXPECT_FALSE(e().yazitusi1.shown);

    // Line 0 and lines 6..8 are no items.
    const PageLook menu = look();
    // Every press is compared with the one snapshot taken before the loop, so no press may change
    // anything at all.
    for (int line : {0, 6, 7, 8}) {
        pressLine(line);
        EXPECT_EQ(look(), menu) << line;
        EXPECT_EQ(e().m, 1);
    }
}

TEST_F(MenuTest, ListsAndQuestionHaveTheirCaptions) {
    open();
    reach(0);
    std::vector<Text> slots;
    for (int i = 0; i < 9; ++i)
        slots.push_back(u"ファイル " + number(i));

    menuItem(1);
    // Item 1 gives state 4 and item 2 gives state 3, so item numbers and state numbers do not
    // match.
    EXPECT_EQ(e().m, 4);
    slots[0] = u"セーブするファイルを選んで下さい";
    EXPECT_EQ(lineTexts(), slots);
    for (const TextLine& line : e().mes) {
        EXPECT_TRUE(line.border);
        EXPECT_TRUE(line.centred);
    }

    // Closing goes straight back to reading, so menuItem can open the menu anew for the next item.
    rightPressWindow();
    menuItem(2);
    EXPECT_EQ(e().m, 3);
    slots[0] = u"ロードするファイルを選んで下さい";
    EXPECT_EQ(lineTexts(), slots);

    rightPressWindow();
    menuItem(5);
    EXPECT_EQ(e().m, 5);
    EXPECT_EQ(lineTexts(), texts({u"本当に終了しますか？", u"", u"終了する", u"終了しない", u"",
                                  u"", u"", u"", u""}));
    for (int line : {0, 1, 4, 8})
        pressLine(line);
    EXPECT_EQ(e().m, 5);
    EXPECT_EQ(ended, 0);
    pressLine(2);
    EXPECT_EQ(ended, 1);
}

// Every way out of the menu brings the page back exactly as reading shows it: lines with closed
// choices blanked, no borders, left-aligned, the forward arrow as the branch targets say.
TEST_F(MenuTest, EveryStateClosesBackToThePageAsRead) {
    // Each route starts from reading and is checked by the state number it must reach.
    struct Route {
        const char* name;
        std::function<void()> go;
        int state;
    };
    const Route routes[] = {
        {"menu", [this] { rightPressWindow(); }, 1},
        {"menu, right press on a line", [this] { pressLine(4, MouseButton::Right); }, 1},
        {"save list", [this] { menuItem(1); }, 4},
        {"load list", [this] { menuItem(2); }, 3},
        {"text hidden", [this] { menuItem(3); }, 2},
        {"quit question", [this] { menuItem(5); }, 5},
        {"backlog", [this] { menuItem(4); }, 6},
        {"backlog stepped back",
         [this] {
             // The back step runs only when the back arrow is shown, so this route still reaches
             // state 6 on every page.
             menuItem(4);
             if (e().yazitusi2.shown)
                 back();
         },
         6},
    };
    // Page 0 has a forward arrow; page 1 a closed choice; page 2 plain text on line 8 where the
    // page before it (shown by the backlog) has a choice.
    for (int page : {0, 1, 2}) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(route.name) + ", page " + std::to_string(page));
            open();
            reach(page);
            const PageLook reading = look();
            route.go();
            EXPECT_EQ(e().m, route.state);
            // The route must change what is shown, so the final equality proves that the close
            // restored the page, not that nothing happened.
            EXPECT_NE(look(), reading);
            // A single right press closes every state, and f returns to 0 along with m.
            rightPressWindow();
            EXPECT_EQ(e().m, 0);
            EXPECT_EQ(e().f, 0);
            EXPECT_EQ(look(), reading);
        }
    }
}

TEST_F(MenuTest, QuitAnswerNoReturnsStraightToReading) {
    open();
    reach(1);
    const PageLook reading = look();
    menuItem(5);
    pressLine(3);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(look(), reading);
    EXPECT_EQ(ended, 0);
}

TEST_F(MenuTest, OtherButtonsChangeNothing) {
    open();
    reach(1);
    // The first pass runs in reading (state 0) and the second in the menu, which the right press
    // at the end of the first pass opens.
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        const PageLook before = look();
        const int page = e().currentPage;
        for (MouseButton button : {MouseButton::Middle, MouseButton::Other}) {
            // Presses with these buttons on the window and on all nine lines must change no page,
            // look or state.
            pressWindow(button);
            for (int line = 0; line < 9; ++line)
                pressLine(line, button);
        }
        EXPECT_EQ(look(), before);
        EXPECT_EQ(e().m, state);
        EXPECT_EQ(e().currentPage, page);
        rightPressWindow();
    }
}

TEST_F(MenuTest, HiddenTextShowsThePictureWithoutTheTextWindowUntilClosed) {
    open();
    reach(0);
    const Image reading = e().screen.image();
    // The text window darkens the title colour through the overlay mask.
    EXPECT_EQ(reading.pixel(100, 100), kTitleColour & kOverlayMask);

    menuItem(3);
    EXPECT_EQ(e().m, 2);
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
    EXPECT_FALSE(e().yazitusi1.shown);
    // With the text hidden the overlay is gone and the bare title colour shows.
    EXPECT_EQ(e().screen.image().pixel(100, 100), kTitleColour);
    // Left presses on the lines do nothing in this state.
    for (int line = 0; line < 9; ++line)
        pressLine(line);
    EXPECT_EQ(e().m, 2);

    rightPressWindow();
    // Closing restores the screen pixel for pixel, along with page 0's text.
    EXPECT_EQ(e().screen.image(), reading);
    EXPECT_EQ(lineTexts(), pageText(0));
}

TEST_F(MenuTest, BacklogWalksTheHistoryBothWays) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    story.branches[15][1] = 16; // a choice: its line stays blank in the backlog
    open();
    start();
    // Twenty-one moves from page 0 end on page 21, leaving pages 0 to 20 in the history.
    for (int n = 1; n <= 21; ++n) {
        if (e().currentPage == 15)
            pressLine(7);
        else
            forward();
    }
    ASSERT_EQ(e().currentPage, 21);

    menuItem(4);
    EXPECT_EQ(e().m, 6);
    // The backlog opens at f 0 showing insu 20, the page just before the current one.
    EXPECT_EQ(e().insu, 20);
    EXPECT_EQ(lineTexts(), pageText(20));
    EXPECT_FALSE(e().yazitusi1.shown);
    EXPECT_TRUE(e().yazitusi2.shown);
    for (const TextLine& line : e().mes)
        EXPECT_FALSE(line.centred);

    // The back arrow shows its pressed picture while held.
    event([](ReadingEngine& r) { r.BackArrowPress(); });
    // Index 3 is the back arrow's pressed picture and index 2 its released one; the release itself
    // makes one step back.
    EXPECT_EQ(e().arrowImg[e().yazitusi2.picture].pixel(0, 0), kArrowColours[3]);
    event([](ReadingEngine& r) { r.BackArrowRelease(); });
    EXPECT_EQ(e().arrowImg[e().yazitusi2.picture].pixel(0, 0), kArrowColours[2]);
    EXPECT_EQ(e().f, 1);
    EXPECT_TRUE(e().yazitusi1.shown);

    for (int step = 2; step <= 20; ++step) {
        back();
        EXPECT_EQ(e().f, step);
        EXPECT_EQ(e().insu, 20 - step);
        std::vector<Text> expected = pageText(20 - step);
        if (20 - step == 15)
            expected[7].clear();
        EXPECT_EQ(lineTexts(), expected) << step;
    }
    // f stops at 20, where insu reaches page 0.
    back(); // entry 20 is the last
    EXPECT_EQ(e().f, 20);
    EXPECT_EQ(e().insu, 0);
    EXPECT_EQ(lineTexts(), pageText(0));

    // Forward steps undo the back steps one at a time, down to f 0 at page 20.
    for (int step = 19; step >= 0; --step) {
        forward();
        EXPECT_EQ(e().f, step);
        EXPECT_EQ(e().insu, 20 - step);
    }
    forward(); // at position 0 the forward arrow does nothing
    EXPECT_EQ(e().f, 0);
    EXPECT_EQ(e().m, 6);
    // Walking the backlog never moves the current page.
    EXPECT_EQ(e().currentPage, 21);
    EXPECT_EQ(lineTexts(), pageText(20));

    rightPressWindow();
    EXPECT_EQ(lineTexts(), pageText(21));
    EXPECT_EQ(e().currentPage, 21);
    // Reopened, the backlog starts again at entry 0.
    menuItem(4);
    // f and insu are set again when the backlog opens, not kept from the last walk.
    EXPECT_EQ(e().f, 0);
    EXPECT_EQ(e().insu, 20);
}

TEST_F(MenuTest, BacklogRightAfterTheStartShowsTheStartPageAndGoesNoFurther) {
    open();
    reach(0);
    menuItem(4);
    // Right after the start insu is 0, so the backlog shows page 0 itself, and back() leaves f at
    // 0 with the forward arrow still hidden.
    EXPECT_EQ(e().insu, 0);
    EXPECT_EQ(lineTexts(), pageText(0));
    back();
    EXPECT_EQ(e().f, 0);
    EXPECT_FALSE(e().yazitusi1.shown);
    EXPECT_EQ(lineTexts(), pageText(0));
}

} // namespace
} // namespace kest::test
