/*
 * Tests the save slots by driving the engine through the fixture's helpers and reading the files
 * it leaves in the story folder. Saving from the menu's save list writes a 56-byte slot file under
 * save/. Loading from the load list, or from the title screen's eight file labels, restores the
 * page, history and flags. Flag 11 is taken from save/flag0.DAT and not from the slot. The tests
 * also cover slots that cannot load, a save folder that cannot be written, and when a click on the
 * ending picture ends the program.
 */
#include "tests/player/EngineFixture.h"

namespace kest::test {
namespace {

using SlotsTest = EngineTest;

// Maps a slot number to its file, for example 3 to save/flag3.DAT; slot 0 shares its name with the
// cleared file.
QString slotName(int n) {
    return QStringLiteral("save/flag%1.DAT").arg(n);
}

TEST_F(SlotsTest, SaveThenLoadGivesTheSamePageAndFlags) {
    // The cleared file holds 1, so flag 11 starts at 1 and the saved flags carry that value.
    dir.write(QStringLiteral("save/flag0.DAT"), QByteArray(1, '\1'));
    open();
    reach(2); // flag 3 = 2, flag 8 = 250
    menuItem(1);
    pressLine(3);
    // The page's lines come back; the save list stays the state until a right press.
    EXPECT_EQ(w().m, 4);
    EXPECT_EQ(texts(), pageText(2));
    for (const LineLook& line : look().lines) {
        EXPECT_EQ(line.frame, QFrame::NoFrame);
        EXPECT_EQ(line.horizontal, Qt::AlignLeft);
    }
    EXPECT_TRUE(w().yazitusi1->isHidden());
    const QByteArray saved = dir.read(slotName(3));
    // A slot file is 56 bytes; decodeSlot yields nothing for data it cannot read, hence the ASSERT
    // before the dereferences.
    ASSERT_EQ(saved.size(), 56);
    const auto slot = decodeSlot(saved);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->currentPage, 2);
    EXPECT_EQ(slot->history, w().history);
    EXPECT_EQ(slot->flags, w().flags);

    // Saving again into the same slot leaves 56 bytes.
    pressLine(3);
    // Nothing changed between the two saves, so the rewritten file is byte for byte the same.
    EXPECT_EQ(dir.read(slotName(3)), saved);
    rightPressWindow();
    EXPECT_EQ(w().m, 0);

    pressLine(6); // on to page 1: flag 8 is now 255
    ASSERT_EQ(w().currentPage, 1);
    const auto flagsSaved = slot->flags;
    menuItem(2);
    pressLine(3);
    // A load leaves the list and returns to reading (state 0), unlike a save, which stays in state
    // 4.
    EXPECT_EQ(w().m, 0);
    EXPECT_EQ(w().currentPage, 2);
    EXPECT_EQ(w().flags, flagsSaved);
    EXPECT_EQ(w().history[0], 2); // the loaded page itself
    // The loaded page is pushed in front of the saved history, so each saved entry moves back by
    // one.
    EXPECT_EQ(w().history[1], slot->history[0]);
    EXPECT_EQ(texts(), pageText(2));
    for (const LineLook& line : look().lines) {
        EXPECT_EQ(line.frame, QFrame::NoFrame);
        EXPECT_EQ(line.horizontal, Qt::AlignLeft);
    }
}

TEST_F(SlotsTest, FlagElevenComesFromTheClearedFileWhateverTheSlotHolds) {
    for (int cleared : {0, 1}) {
        SCOPED_TRACE(cleared);
        dir.write(QStringLiteral("save/flag0.DAT"), QByteArray(1, char(cleared)));
        SlotData slot;
        slot.currentPage = 4;
        slot.flags[2] = 9;
        // The slot holds the opposite of the cleared file, so the check below can tell which
        // source set flag 11.
        slot.flags[11] = static_cast<std::uint8_t>(1 - cleared);
        dir.write(slotName(5), encodeSlot(slot));
        open();
        EXPECT_EQ(w().flags[11], cleared);

        QTest::mouseClick(w().rl, Qt::LeftButton);
        EXPECT_TRUE(w().rl->isHidden());
        EXPECT_TRUE(w().startlabel->isHidden());
        EXPECT_FALSE(w().Lll->isHidden());
        for (const PressLabel* label : w().ls)
            EXPECT_FALSE(label->isHidden());
        // Label ls[i] loads slot i + 1, so ls[4] reads flag5.DAT.
        QTest::mouseClick(w().ls[4], Qt::LeftButton);
        EXPECT_TRUE(w().titlepic->isHidden());
        EXPECT_EQ(w().currentPage, 4);
        EXPECT_EQ(w().flags[2], 9);
        EXPECT_EQ(w().flags[11], cleared);
        EXPECT_EQ(texts(), pageText(4));
    }
}

TEST_F(SlotsTest, MenuLineAndTitleLabelShareTheSlot) {
    open();
    reach(2);
    menuItem(1);
    pressLine(6);
    const auto flags = w().flags;

    // A new window over the same folder; only the files carry over from the first run.
    open(); // the next run
    QTest::mouseClick(w().rl, Qt::LeftButton);
    QTest::mouseClick(w().ls[5], Qt::LeftButton);
    EXPECT_EQ(w().currentPage, 2);
    EXPECT_EQ(w().flags, flags);
}

TEST_F(SlotsTest, LoadFromLinesSixToEightTakesNoChoice) {
    SlotData slot;
    slot.currentPage = 1; // every line 6..8 of page 1 is a choice
    for (int n = 6; n <= 8; ++n)
        dir.write(slotName(n), encodeSlot(slot));
    open();
    reach(0);
    for (int n = 6; n <= 8; ++n) {
        SCOPED_TRACE(n);
        menuItem(2);
        pressLine(n);
        EXPECT_EQ(w().currentPage, 1);
        EXPECT_EQ(w().history[0], 1);
        // Flag 3 stays 0 and no ending is shown, so the press that loaded did not also act as the
        // page's choice.
        EXPECT_EQ(w().flags[3], 0);
        EXPECT_EQ(w().m, 0);
        EXPECT_TRUE(w().titlepic->isHidden()); // no ending either
    }
}

TEST_F(SlotsTest, PromptLineNeitherSavesNorLoads) {
    SlotData slot;
    slot.currentPage = 4;
    dir.write(slotName(0), encodeSlot(slot)); // a 56-byte flag0.DAT, in case line 0 loaded it
    open();
    reach(1);
    menuItem(1);
    pressLine(0);
    EXPECT_EQ(w().m, 4);
    EXPECT_EQ(w().mes[0]->text(), QStringLiteral("セーブするファイルを選んで下さい"));
    EXPECT_EQ(dir.read(slotName(0)), encodeSlot(slot));
    rightPressWindow();
    menuItem(2);
    pressLine(0);
    EXPECT_EQ(w().m, 3);
    EXPECT_EQ(w().currentPage, 1);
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
    // One byte short of a full slot.
    dir.write(slotName(2), encodeSlot(good).left(55));
    dir.write(slotName(3), encodeSlot(outside));
    dir.write(slotName(4), encodeSlot(negative));
    open();

    QTest::mouseClick(w().rl, Qt::LeftButton);
    // Labels 0 to 3 read slots 1 to 4: missing, short, page 302 and page -1.
    for (int i : {0, 1, 2, 3}) { // slot 1 is missing
        QTest::mouseClick(w().ls[i], Qt::LeftButton);
        EXPECT_FALSE(w().titlepic->isHidden()) << i;
        EXPECT_FALSE(w().ls[i]->isHidden()) << i;
        // Before any page is shown the history starts with 301, and a failed load leaves it so.
        EXPECT_EQ(w().history[0], 301) << i;
    }

    start();
    reach(1);
    menuItem(2);
    const PageLook list = look();
    const auto history = w().history;
    // The same four slots through the menu's load list: the list stays up, looking exactly as
    // before.
    for (int n : {1, 2, 3, 4}) {
        pressLine(n);
        EXPECT_EQ(w().m, 3) << n;
        EXPECT_EQ(look(), list) << n;
        EXPECT_EQ(w().history, history) << n;
        EXPECT_EQ(w().currentPage, 1) << n;
    }
}

TEST_F(SlotsTest, SlotOnPage301ShowsPageZeroAndItsBacklogStaysInTheStory) {
    // Only a damaged or hand-made slot holds these: the loaded page 301 goes into the history
    // as it is, and a negative entry passes for a page.
    SlotData slot;
    slot.currentPage = 301;
    slot.history[0] = -5;
    dir.write(slotName(1), encodeSlot(slot));
    open();
    QTest::mouseClick(w().rl, Qt::LeftButton);
    QTest::mouseClick(w().ls[0], Qt::LeftButton);
    // Page 301 is shown as page 0 while the history keeps 301 itself.
    EXPECT_EQ(w().currentPage, 0);
    EXPECT_EQ(w().history[0], 301);
    EXPECT_EQ(w().history[1], -5);

    // The backlog shows 301 and then -5 with all nine lines blank, and a right press returns to
    // page 0's text.
    menuItem(4);
    EXPECT_EQ(w().insu, 301);
    EXPECT_EQ(texts(), QStringList(9, QString()));
    back();
    EXPECT_EQ(w().insu, -5);
    EXPECT_EQ(texts(), QStringList(9, QString()));
    rightPressWindow();
    EXPECT_EQ(texts(), pageText(0));
}

TEST_F(SlotsTest, SaveCreatesAMissingSaveFolder) {
    open();
    reach(1);
    // The folder is absent before the save.
    ASSERT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("save"))));
    menuItem(1);
    pressLine(8);
    EXPECT_EQ(dir.read(slotName(8)).size(), 56);
}

TEST_F(SlotsTest, SaveThatCannotBeWrittenKeepsThePlayerGoing) {
    // A plain file named save stands where the folder should be, so the slot cannot be written.
    dir.write(QStringLiteral("save"), "not a folder");
    open();
    reach(1);
    menuItem(1);
    pressLine(2);
    EXPECT_EQ(dir.read(QStringLiteral("save")), "not a folder");
    EXPECT_EQ(w().m, 4);
    // The first seven lines of the page are back after the failed save.
    EXPECT_EQ(texts().mid(0, 7), pageText(1).mid(0, 7)); // the page's lines came back
    rightPressWindow();
    EXPECT_EQ(w().m, 0);
}

TEST_F(SlotsTest, FinishingEndsTheProgramEvenWhenTheClearedFileCannotBeWritten) {
    dir.write(QStringLiteral("save"), "not a folder");
    open();
    reach(1);
    pressLine(8); // flag 3 <= 1: the ending
    ASSERT_FALSE(w().titlepic->isHidden());
    QTest::mouseClick(w().titlepic, Qt::LeftButton, {}, QPoint(20, 20));
    // The fixture counts how often the window ended the program.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dir.read(QStringLiteral("save")), "not a folder");
}

TEST_F(SlotsTest, ClickOnTheTitleScreenOrAnEndingOfPageZeroEndsNothing) {
    // Page 0's first branch is an ending; reaching it from page 0 must not end the program or
    // write the cleared file.
    story.branches[0][0] = kBranchEnding;
    open();
    QTest::mouseClick(w().titlepic, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ended, 0);
    start();
    pressLine(6);
    ASSERT_FALSE(w().titlepic->isHidden());
    QTest::mouseClick(w().titlepic, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("save/flag0.DAT"))));
}

TEST_F(SlotsTest, EndingPictureComesFromEndBmp) {
    writePicture(QStringLiteral("gra/end.bmp"), solid(QSize(640, 480), 0xFF336699));
    open();
    reach(1);
    pressLine(8);
    // The ending picture is drawn from gra/end.bmp, checked at one pixel.
    EXPECT_EQ(w().titlepic->surface().image().pixel(300, 200), 0xFF336699);
}

} // namespace
} // namespace kest::test
