#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

using SlotsTest = EngineTest;

Text slotName(int n) {
    return u"save/flag" + number(n) + u".DAT";
}

void expectPlainLines(const ReadingEngine& engine) {
    for (const TextLine& line : engine.mes) {
        EXPECT_FALSE(line.border);
        EXPECT_FALSE(line.centred);
    }
}

TEST_F(SlotsTest, SaveThenLoadGivesTheSamePageAndFlags) {
    writeFile(u"save/flag0.DAT", Bytes(1, '\1'));
    open();
    reach(2); // flag 3 = 2, flag 8 = 250
    menuItem(1);
    pressLine(3);
    // The page's lines come back; the save list stays the state until a right press.
    EXPECT_EQ(e().m, 4);
    EXPECT_EQ(lineTexts(), pageText(2));
    expectPlainLines(e());
    EXPECT_FALSE(e().yazitusi1.shown);
    ASSERT_NE(readFile(slotName(3)), nullptr);
    const Bytes saved = *readFile(slotName(3));
    ASSERT_EQ(saved.size(), 56u);
    const auto slot = decodeSlot(saved);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->currentPage, 2);
    EXPECT_EQ(slot->history, e().history);
    EXPECT_EQ(slot->flags, e().flags);

    // Saving again into the same slot leaves 56 bytes.
    pressLine(3);
    EXPECT_EQ(*readFile(slotName(3)), saved);
    rightPressWindow();
    EXPECT_EQ(e().m, 0);

    pressLine(6); // on to page 1: flag 8 is now 255
    ASSERT_EQ(e().currentPage, 1);
    const auto flagsSaved = slot->flags;
    menuItem(2);
    pressLine(3);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(e().flags, flagsSaved);
    EXPECT_EQ(e().history[0], 2); // the loaded page itself
    EXPECT_EQ(e().history[1], slot->history[0]);
    EXPECT_EQ(lineTexts(), pageText(2));
    expectPlainLines(e());
}

TEST_F(SlotsTest, FlagElevenComesFromTheClearedFileWhateverTheSlotHolds) {
    for (int cleared : {0, 1}) {
        SCOPED_TRACE(cleared);
        writeFile(u"save/flag0.DAT", Bytes(1, char(cleared)));
        SlotData slot;
        slot.currentPage = 4;
        slot.flags[2] = 9;
        slot.flags[11] = static_cast<std::uint8_t>(1 - cleared);
        writeFile(slotName(5), encodeSlot(slot));
        open();
        EXPECT_EQ(e().flags[11], cleared);

        continueFromTitle();
        EXPECT_FALSE(e().rl.shown);
        EXPECT_FALSE(e().startlabel.shown);
        EXPECT_TRUE(e().Lll.shown);
        for (const LabelShown& label : e().ls)
            EXPECT_TRUE(label.shown);
        slotLabel(4);
        EXPECT_FALSE(e().titlepic.shown);
        EXPECT_EQ(e().currentPage, 4);
        EXPECT_EQ(e().flags[2], 9);
        EXPECT_EQ(e().flags[11], cleared);
        EXPECT_EQ(lineTexts(), pageText(4));
    }
}

TEST_F(SlotsTest, MenuLineAndTitleLabelShareTheSlot) {
    open();
    reach(2);
    menuItem(1);
    pressLine(6);
    const auto flags = e().flags;

    open(); // the next run
    continueFromTitle();
    slotLabel(5);
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(e().flags, flags);
}

TEST_F(SlotsTest, LoadFromLinesSixToEightTakesNoChoice) {
    SlotData slot;
    slot.currentPage = 1; // every line 6..8 of page 1 is a choice
    for (int n = 6; n <= 8; ++n)
        writeFile(slotName(n), encodeSlot(slot));
    open();
    reach(0);
    for (int n = 6; n <= 8; ++n) {
        SCOPED_TRACE(n);
        menuItem(2);
        pressLine(n);
        EXPECT_EQ(e().currentPage, 1);
        EXPECT_EQ(e().history[0], 1);
        EXPECT_EQ(e().flags[3], 0);
        EXPECT_EQ(e().m, 0);
        EXPECT_FALSE(e().titlepic.shown); // no ending either
    }
}

TEST_F(SlotsTest, PromptLineNeitherSavesNorLoads) {
    SlotData slot;
    slot.currentPage = 4;
    writeFile(slotName(0), encodeSlot(slot)); // a 56-byte flag0.DAT, in case line 0 loaded it
    open();
    reach(1);
    menuItem(1);
    pressLine(0);
    EXPECT_EQ(e().m, 4);
    EXPECT_EQ(e().mes[0].text, u"セーブするファイルを選んで下さい");
    EXPECT_EQ(*readFile(slotName(0)), encodeSlot(slot));
    rightPressWindow();
    menuItem(2);
    pressLine(0);
    EXPECT_EQ(e().m, 3);
    EXPECT_EQ(e().currentPage, 1);
}

// A slot that is missing, cut short or names a page the player cannot show loads nothing: the
// menu or the title screen stays as it was.
TEST_F(SlotsTest, UnloadableSlotsChangeNothing) {
    SlotData good;
    good.currentPage = 3;
    SlotData outside = good;
    outside.currentPage = 302;
    SlotData negative = good;
    negative.currentPage = -1;
    writeFile(slotName(2), encodeSlot(good).substr(0, 55));
    writeFile(slotName(3), encodeSlot(outside));
    writeFile(slotName(4), encodeSlot(negative));
    open();

    continueFromTitle();
    for (int i : {0, 1, 2, 3}) { // slot 1 is missing
        slotLabel(i);
        EXPECT_TRUE(e().titlepic.shown) << i;
        EXPECT_TRUE(e().ls[i].shown) << i;
        EXPECT_EQ(e().history[0], 301) << i;
        EXPECT_FALSE(e().transitionPending()) << i;
    }

    reach(1);
    menuItem(2);
    const PageLook list = look();
    const auto history = e().history;
    for (int n : {1, 2, 3, 4}) {
        pressLine(n);
        EXPECT_EQ(e().m, 3) << n;
        EXPECT_EQ(look(), list) << n;
        EXPECT_EQ(e().history, history) << n;
        EXPECT_EQ(e().currentPage, 1) << n;
    }
}

TEST_F(SlotsTest, SlotOnPage301ShowsPageZeroAndItsBacklogStaysInTheStory) {
    // Only a damaged or hand-made slot holds these: the loaded page 301 goes into the history
    // as it is, and a negative entry passes for a page.
    SlotData slot;
    slot.currentPage = 301;
    slot.history[0] = -5;
    writeFile(slotName(1), encodeSlot(slot));
    open();
    continueFromTitle();
    slotLabel(0);
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().history[0], 301);
    EXPECT_EQ(e().history[1], -5);

    menuItem(4);
    EXPECT_EQ(e().insu, 301);
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
    back();
    EXPECT_EQ(e().insu, -5);
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
    rightPressWindow();
    EXPECT_EQ(lineTexts(), pageText(0));
}

TEST_F(SlotsTest, SaveCreatesAMissingSaveFolder) {
    open();
    reach(1);
    // Reading keeps the pages seen in the save folder; without it the save makes it again.
    files.files.erase(file(u"save/seen.DAT"));
    files.folders.erase(file(u"save"));
    menuItem(1);
    pressLine(8);
    ASSERT_NE(readFile(slotName(8)), nullptr);
    EXPECT_EQ(readFile(slotName(8))->size(), 56u);
}

TEST_F(SlotsTest, SaveThatCannotBeWrittenKeepsThePlayerGoingAndTheOldSave) {
    SlotData old;
    old.currentPage = 7;
    writeFile(slotName(2), encodeSlot(old));
    open();
    reach(1);
    files.failWrites = true;
    menuItem(1);
    pressLine(2);
    EXPECT_EQ(*readFile(slotName(2)), encodeSlot(old));
    EXPECT_EQ(e().m, 4);
    // The page's lines came back; in the save list its closed choice is not blanked.
    EXPECT_EQ(lineTexts(), pageText(1));
    rightPressWindow();
    EXPECT_EQ(e().m, 0);
}

TEST_F(SlotsTest, FinishingEndsTheProgramEvenWhenTheClearedFileCannotBeWritten) {
    writeFile(u"save/flag0.DAT", Bytes(1, '\0'));
    open();
    reach(1);
    files.failWrites = true;
    pressLine(8); // flag 3 <= 1: the ending
    ASSERT_TRUE(e().titlepic.shown);
    clickTitlePicture();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(*readFile(u"save/flag0.DAT"), Bytes(1, '\0'));
}

TEST_F(SlotsTest, ClickOnTheTitleScreenOrAnEndingOfPageZeroEndsNothing) {
    story.branches[0][0] = kBranchEnding;
    open();
    clickTitlePicture();
    EXPECT_EQ(ended, 0);
    start();
    pressLine(6);
    ASSERT_TRUE(e().titlepic.shown);
    clickTitlePicture();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(readFile(u"save/flag0.DAT"), nullptr);
}

TEST_F(SlotsTest, EndingPictureComesFromEndBmp) {
    writePicture(u"gra/end.bmp", solid(640, 480, 0xFF336699));
    open();
    reach(1);
    const auto revision = e().titleRevision;
    pressLine(8);
    EXPECT_EQ(e().titlepic.surface.image().pixel(300, 200), 0xFF336699u);
    EXPECT_GT(e().titleRevision, revision) << "a front end copies the new picture";
}

} // namespace
} // namespace kest::test
