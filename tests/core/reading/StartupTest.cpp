/*
 * Checks what the reading engine does when it opens a game folder: which story files it reads, how
 * the cleared-game file sets flag 11, the state left on the title screen, and what the continue
 * label and a click on the title picture do. Each table-driven test points the fixture's folder at
 * a new "/caseN" path per case, so files written for one case are not in the folder the next case
 * opens. openAsItIs is called only after the files a case needs are written, so the engine sees
 * exactly those files.
 */
#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

using StartupTest = BareFolderTest;

// Which story files start-up reads: each kind prefers its protected file on its own.
TEST_F(StartupTest, ChoosesEachKindOfStoryFileOnItsOwn) {
    // Which of the four story files a case writes, and the title and bgm[1] the engine must end up
    // with.
    struct FileChoice {
        const char* name;
        bool plainTables, plainText, protectedTables, protectedText;
        std::u16string_view title; // and the first line, which comes from the same file
        int bgm1; // 11 from the plain tables, 22 from the protected ones, 0 from none
    };
    // Tables and text are chosen apart: protected tables give 22 over plain ones' 11, and
    // protected text wins over plain text. So "protected tables, plain text" has the plain title
    // with 22, and with no tables at all bgm[1] stays 0.
    const FileChoice cases[] = {
        {"plain pair only", true, true, false, false, u"平文の題", 11},
        {"both pairs", true, true, true, true, u"保護の題", 22},
        {"protected tables, plain text", false, true, true, false, u"平文の題", 22},
        {"protected text only", false, false, false, true, u"保護の題", 0},
        {"protected text beside plain text", false, true, false, true, u"保護の題", 0},
        {"no story files", false, false, false, false, u"", 0},
    };
    Story plain = Story::empty();
    plain.title = u"平文の題";
    plain.lines[0][0] = u"平文の一行目";
    plain.bgm[1] = 11;
    Story hidden = Story::empty();
    hidden.title = u"保護の題";
    hidden.lines[0][0] = u"保護の一行目";
    hidden.bgm[1] = 22;
    // The protected text writer is given padded lines, as the editor gives it; the check at 568
    // looks only at the first six characters, so any padding does not matter.
    Story padded = hidden;
    PadLines(padded);

    int n = 0;
    for (const FileChoice& c : cases) {
        SCOPED_TRACE(c.name);
        folder = u"/case" + number(n++);
        // The writers need the date folder to exist before they write into it.
        files.addFolder(file(u"date"));
        if (c.plainTables) {
            ASSERT_TRUE(WritePlainTables(plain, files, folder));
        }
        if (c.plainText) {
            ASSERT_TRUE(WritePlainText(plain, files, folder));
        }
        if (c.protectedTables) {
            ASSERT_TRUE(WriteProtectedTables(hidden, files, folder));
        }
        if (c.protectedText) {
            ASSERT_TRUE(WriteProtectedText(padded, BuildColumnTable(padded), files, folder));
        }

        openAsItIs();
        EXPECT_EQ(e().story.title, c.title);
        EXPECT_EQ(e().story.bgm[1], c.bgm1);
        const Text& firstLine = e().story.lines[0][0];
        if (c.title.empty()) {
            EXPECT_TRUE(firstLine.empty()) << toUtf8(firstLine);
        } else {
            // The first two characters of the title plus the four of "の一行目" make the six-character
            // start of that story's first line, so the line is seen to come from the same file as
            // the title.
            EXPECT_EQ(firstLine.substr(0, 6), Text(c.title.substr(0, 2)) + u"の一行目")
                << toUtf8(firstLine);
        }
        // Start-up is silent: no music command, no page change.
        EXPECT_TRUE(mci.take().empty());
        EXPECT_FALSE(e().transitionPending());
    }
}

// Only the file's first byte counts: missing or empty gives 0, and "\x07\x01" gives 7. The value
// lands in both cleared and flag 11, while flags 0 to 10 stay 0.
TEST_F(StartupTest, ClearedGameFileGivesFlagEleven) {
    struct Case {
        const char* name;
        bool present;
        Bytes bytes;
        int expected;
    };
    const Case cases[] = {
        {"missing", false, {}, 0},
        {"empty", true, {}, 0},
        {"byte 0", true, Bytes(1, '\0'), 0},
        {"byte 1", true, Bytes(1, '\1'), 1},
        {"byte 7 and more", true, Bytes("\x07\x01", 2), 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder = u"/case" + number(n++);
        if (c.present)
            writeFile(u"save/flag0.DAT", c.bytes);
        openAsItIs();
        EXPECT_EQ(e().cleared, c.expected);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(e().flags[i], 0) << "flag " << i;
        EXPECT_EQ(e().flags[11], c.expected);
    }
}

// On start-up every history entry holds 301, the title screen's entry. The music status is 16
// blanks, and the screen is black until the first page, while the title picture comes from
// title.bmp.
TEST_F(StartupTest, LeavesTheTitleScreenUpWithFreshState) {
    writePicture(u"gra/title.bmp", solid(640, 480, 0xFF336699));
    openAsItIs();
    for (PageNo entry : e().history)
        EXPECT_EQ(entry, 301);
    EXPECT_EQ(e().bgmStatus, Bytes(16, ' '));
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(e().f, 0);
    EXPECT_EQ(e().current[0], 0);
    EXPECT_EQ(e().current[1], 0);
    EXPECT_FALSE(e().bgmTimer);
    EXPECT_EQ(e().screen.image(), Image(640, 480)) << "black until the first page";

    EXPECT_EQ(e().titlepic.surface.width(), 640);
    EXPECT_EQ(e().titlepic.surface.height(), 480);
    EXPECT_EQ(e().titlepic.surface.image().pixel(10, 10), 0xFF336699u);
    EXPECT_TRUE(e().titlepic.shown);
    EXPECT_TRUE(e().startlabel.shown);
    EXPECT_TRUE(e().rl.shown);
    EXPECT_FALSE(e().Lll.shown);
    for (const LabelShown& label : e().ls)
        EXPECT_FALSE(label.shown);
    EXPECT_FALSE(e().yazitusi2.shown);
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
}

// The mask is white in the top half and black from row 240 down. After continue, the title keeps
// its colour at (5,5) and turns black at (5,300), where the mask is black.
TEST_F(StartupTest, ContinueLabelDarkensTheTitleAndShowsTheSlotList) {
    writePicture(u"gra/title.bmp", solid(640, 480, 0xFF80C0F0));
    Image mask = solid(640, 480, 0xFFFFFFFF);
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            mask.setPixel(x, y, 0xFF000000);
    writePicture(u"gra/amikake.bmp", mask);
    openAsItIs();
    const auto revision = e().titleRevision;

    continueFromTitle();
    EXPECT_FALSE(e().rl.shown);
    EXPECT_FALSE(e().startlabel.shown);
    EXPECT_TRUE(e().Lll.shown);
    for (const LabelShown& label : e().ls)
        EXPECT_TRUE(label.shown);
    const Image& title = e().titlepic.surface.image();
    EXPECT_EQ(title.pixel(5, 5), 0xFF80C0F0u);
    EXPECT_EQ(title.pixel(5, 300), 0xFF000000u);
    EXPECT_GT(e().titleRevision, revision) << "a front end copies the darkened picture";
}

// The click on the picture is judged by the page, not by what the picture shows: the slot list
// over the title finishes the story as an ending does once the page is not 0.
TEST_F(StartupTest, TitlePictureFinishesTheStoryAwayFromPageZero) {
    // The save folder lets the cleared file be written. The first click is on page 0 and ends
    // nothing; the second comes with the page set straight to 5, ends the program and writes byte
    // 1.
    files.addFolder(file(u"save"));
    openAsItIs();
    continueFromTitle();
    clickTitlePicture();
    EXPECT_EQ(ended, 0);
    e().currentPage = 5;
    clickTitlePicture();
    EXPECT_EQ(ended, 1);
    ASSERT_NE(readFile(u"save/flag0.DAT"), nullptr);
    EXPECT_EQ(*readFile(u"save/flag0.DAT"), Bytes(1, '\1'));
}

} // namespace
} // namespace kest::test
