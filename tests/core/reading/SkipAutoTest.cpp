// Skip and auto through the engine: which pages they turn, how soon, with or without a page
// change's pauses, and where they stop.
#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

// The one page SetUp gives a branch; the skip and auto tests expect turning to stop here.
constexpr int kChoicePage = 8;

// Pages 0..300 in a row, with one choice on page 8 (to page 9).
class SkipAutoTest : public EngineTest {
protected:
    // Clearing every page's branches makes each page lead straight on by the forward arrow.
    // Setting one branch then makes page 8 the only page with a choice.
    void SetUp() override {
        EngineTest::SetUp();
        for (int p = 0; p < kPages; ++p)
            story.branches[p] = {0, 0, 0};
        story.branches[kChoicePage][0] = kChoicePage + 1;
    }

    // Reads from the title to the page with the mouse, then starts the program again.
    void readUpTo(int last) {
        // Opens a new run and starts from the title, so reading always begins on page 0.
        open();
        start();
        while (e().currentPage < last) {
            if (e().yazitusi1.shown)
                forward();
            else
                pressLine(6);
        }
        // Opening again ends the run, so the next run can know the pages read only from what this
        // one kept. The program is left on the title screen.
        open();
    }

    // The turn the front end's timer makes once the due delay has passed.
    void turnWhenDue() {
        // The front end calls AutoTurn only when a turn is due, so the helper checks that first.
        ASSERT_TRUE(e().autoTurnDue());
        event([](ReadingEngine& r) { r.AutoTurn(); });
    }
    // Gives -1 when no turn is due, so a comparison with 250 or 60 fails and the loop at 201
    // stops.
    int dueDelay() { return e().autoTurnDue() ? e().autoTurnDue()->delay : -1; }
    void press(Key k, KeyModifiers modifiers = {}) {
        event([&](ReadingEngine& r) { r.KeyPress(k, modifiers); });
    }
    void release(Key k) {
        event([&](ReadingEngine& r) { r.KeyRelease(k); });
    }
};

// readUpTo(3) marks pages 0 to 3 as seen. After the restart, four turns from page 0 reach page 4,
// the first page not read before, which is marked only once shown.
TEST_F(SkipAutoTest, PagesSeenAreKeptForTheNextRun) {
    readUpTo(3);
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(e().seen.test(p), p <= 3) << p;
    const Bytes* file = readFile(u"save/seen.DAT");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(decodeSeenPages(*file), e().seen);
    start();
    EXPECT_TRUE(e().seenBefore);
    forward();
    forward();
    forward();
    forward();
    EXPECT_EQ(e().currentPage, 4);
    EXPECT_FALSE(e().seenBefore);
    EXPECT_TRUE(e().seen.test(4));
}

// Pages 0 to 5 were read. The first Ctrl turn waits 250, and each one after it waits 60. The turn
// from page 5 still lands on page 6, and no further turn comes because page 6 is unseen.
TEST_F(SkipAutoTest, HeldCtrlTurnsSeenPagesWithoutPausesAndStopsAtTheFirstUnseen) {
    readUpTo(5);
    start();
    EXPECT_FALSE(e().autoTurnDue()) << "nothing turns by itself until the reader asks";
    EXPECT_EQ(e().modeIndicator(), u"");

    press(Key::Control, {true, false, false});
    EXPECT_EQ(e().modeIndicator(), u"スキップ");
    EXPECT_EQ(dueDelay(), 250) << "held on its own for a moment first";
    // Cleared so that only the pauses of the skipped turns are counted.
    pauses.clear();
    turnWhenDue();
    EXPECT_EQ(e().currentPage, 1);
    // A skipped page is drawn at once, so its text is there with no page change left to play.
    EXPECT_FALSE(e().transitionPending());
    EXPECT_EQ(lineTexts(), pageText(1));
    for (int page = 2; page <= 6; ++page) {
        EXPECT_EQ(dueDelay(), 60);
        turnWhenDue();
        EXPECT_EQ(e().currentPage, page);
    }
    EXPECT_TRUE(pauses.empty()) << "skipped pages come without the pauses of their change";
    EXPECT_FALSE(e().autoTurnDue()) << "page 6 was never read";
    EXPECT_TRUE(e().skipHeld);

    release(Key::Control);
    EXPECT_FALSE(e().skipHeld);
    EXPECT_EQ(e().modeIndicator(), u"");
}

// The "choices" case reads past page 8, then starts from 5 and stops at 8. The "last page" case
// starts from 296 and stops at 300 without the ending. The "unseen" case reads to 3, starts from 1
// and stops on 4.
TEST_F(SkipAutoTest, SkipStopsAtChoicesTheLastPageAndUnseenPages) {
    struct Case {
        const char* name;
        int readTo;   // pages 0..readTo seen first
        PageNo from;  // the page skipping starts on
        PageNo stops; // where it stops
    };
    for (const Case c : {Case{"choices", 10, 5, kChoicePage}, Case{"last page", 300, 296, 300},
                         Case{"unseen", 3, 1, 4}}) {
        SCOPED_TRACE(c.name);
        readUpTo(c.readTo);
        start();
        goTo(c.from);
        key(Key::Tab);
        ASSERT_TRUE(e().skipMode);
        // A due turn is made until none is due, as a front end's timer would.
        while (e().autoTurnDue())
            turnWhenDue();
        EXPECT_EQ(e().currentPage, c.stops);
        EXPECT_FALSE(e().skipMode) << "Tab's skipping ends where it stops";
        EXPECT_FALSE(e().titlepic.shown) << "never the ending";
        // Removing the kept seen pages stops one case's reading from counting in the next, since
        // readUpTo opens a new run.
        files.files.erase(file(u"save/seen.DAT"));
    }
}

// After readUpTo(2), page 0 has been read, so Tab turns skipping on there. A second Tab turns it
// off and leaves no turn due.
TEST_F(SkipAutoTest, TabTogglesSkippingOnlyWhereThereIsReadTextToSkip) {
    readUpTo(2);
    start();
    key(Key::Tab);
    EXPECT_TRUE(e().skipMode);
    EXPECT_EQ(e().modeIndicator(), u"スキップ");
    key(Key::Tab);
    EXPECT_FALSE(e().skipMode);
    EXPECT_FALSE(e().autoTurnDue());
    goTo(5);
    key(Key::Tab);
    EXPECT_FALSE(e().skipMode) << "page 5 is new";
}

// The pause is 1500 plus 80 for each character that is not a blank. Page 0 has three characters on
// its first line and one on its last, giving 1500 + 4*80 = 1820. Page 1 has ten, giving 2300.
TEST_F(SkipAutoTest, AutoTurnsAfterAPauseThatGrowsWithTheText) {
    // Blanks pad the lines of a story file: nothing to read.
    story.lines[0] = {u"あいう　 ", u"    ", u"", u"", u"", u"", u"", u"", u"え "};
    story.lines[1] = {u"一二三四五六七八九十", u"", u"", u"", u"", u"", u"", u"", u""};
    open();
    start();
    key(Key::A);
    EXPECT_TRUE(e().autoMode);
    EXPECT_EQ(e().modeIndicator(), u"オート");
    EXPECT_EQ(dueDelay(), 1500 + 4 * 80);
    pauses.clear();
    turnWhenDue();
    EXPECT_EQ(e().currentPage, 1);
    // The automatic turn keeps the 200 pause of a page change, unlike a skipped turn.
    EXPECT_EQ(pauses, std::vector<int>{200}) << "an automatic turn is a page change like any";
    EXPECT_EQ(dueDelay(), 1500 + 10 * 80);
    key(Key::A);
    EXPECT_FALSE(e().autoMode);
    EXPECT_FALSE(e().autoTurnDue());
}

// Auto runs on unread pages as well. From 6 it turns to 7 and 8 and stops at the choice. From 298
// it stops on 300 with the ending still hidden, and each stop turns auto off.
TEST_F(SkipAutoTest, AutoStopsAtChoicesAndAtTheLastPage) {
    for (PageNo from : {PageNo(6), PageNo(298)}) {
        SCOPED_TRACE(from);
        open();
        start();
        goTo(from);
        key(Key::A);
        while (e().autoTurnDue())
            turnWhenDue();
        EXPECT_EQ(e().currentPage, from == 6 ? kChoicePage : 300);
        EXPECT_FALSE(e().autoMode);
        EXPECT_FALSE(e().titlepic.shown);
    }
}

TEST_F(SkipAutoTest, ModesWaitWhileTheReaderIsElsewhere) {
    readUpTo(4);
    start();
    key(Key::A);
    // The wait first scheduled on page 0; each route must bring back this same value.
    const auto due = e().autoTurnDue();
    ASSERT_TRUE(due);
    struct Route {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
    };
    const Route routes[] = {
        {"menu", [this] { rightPressWindow(); }, [this] { rightPressWindow(); }},
        {"hidden text", [this] { menuItem(3); }, [this] { rightPressWindow(); }},
        {"help", [this] { key(Key::F1); }, [this] { key(Key::Other); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // While the menu, the hidden text or help is shown, no turn is due, but auto stays on.
        route.away();
        EXPECT_FALSE(e().autoTurnDue());
        EXPECT_TRUE(e().autoMode);
        route.back();
        EXPECT_EQ(e().autoTurnDue(), due);
    }
    event([](ReadingEngine& r) { r.LoopMusic(); });
    EXPECT_EQ(e().autoTurnDue(), due) << "the music's tick starts no new wait";

    // A turn made by the reader starts the wait again on the new page.
    forward();
    ASSERT_TRUE(e().autoTurnDue());
    // A reader's turn gets a new serial, so a timer armed for the old wait can be told apart.
    EXPECT_NE(e().autoTurnDue()->serial, due->serial);
    // Holding Ctrl skips the seen pages, then auto goes on at its own pace.
    press(Key::Control, {true, false, false});
    EXPECT_EQ(dueDelay(), 250);
    // From page 1 the Ctrl turns wait 250 and then 60 through pages 2, 3 and 4. On page 5, which
    // is unseen, skipping stops and auto's own delay comes back.
    while (dueDelay() == 250 || dueDelay() == 60)
        turnWhenDue();
    EXPECT_EQ(e().currentPage, 5);
    EXPECT_EQ(dueDelay(), e().autoTurnDelay());
}

// Ctrl together with 2 sets the scale to 2 and drops the held skip. Only a release followed by a
// new press arms skipping again, with the 250 first wait.
TEST_F(SkipAutoTest, CtrlHeldForAWindowKeySkipsNothingUntilLetGo) {
    readUpTo(4);
    start();
    press(Key::Control, {true, false, false});
    EXPECT_TRUE(e().skipHeld);
    press(Key::Digit2, {true, false, false});
    EXPECT_EQ(e().settings.scale, 2);
    EXPECT_FALSE(e().skipHeld);
    EXPECT_FALSE(e().autoTurnDue());
    // The keyboard repeats Ctrl while it stays down.
    press(Key::Control, {true, false, false});
    EXPECT_FALSE(e().skipHeld);
    release(Key::Control);
    press(Key::Control, {true, false, false});
    EXPECT_TRUE(e().skipHeld);
    EXPECT_EQ(dueDelay(), 250);
}

// readUpTo(300) ends on the title screen. Both modes can be turned on there, but no turn is due;
// on the ending a held Ctrl counts as held, yet nothing is due either.
TEST_F(SkipAutoTest, NothingTurnsOnTheTitleOrTheEnding) {
    readUpTo(300);
    key(Key::Tab);
    key(Key::A);
    EXPECT_TRUE(e().skipMode);
    EXPECT_TRUE(e().autoMode);
    EXPECT_FALSE(e().autoTurnDue()) << "the title screen";
    key(Key::Tab);
    key(Key::A);
    start();
    goTo(300);
    forward();
    ASSERT_TRUE(e().titlepic.shown);
    press(Key::Control, {true, false, false});
    EXPECT_TRUE(e().skipHeld);
    EXPECT_FALSE(e().autoTurnDue()) << "the ending";
}

} // namespace
} // namespace kest::test
