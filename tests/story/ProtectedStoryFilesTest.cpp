/*
 * Tests the protected story save. PadLines widens lines in place, and BuildColumnTable turns each
 * page's lines into columns holding one character per line. WriteProtectedText stores the title,
 * the columns and the comments as CP932 text with CR LF line ends, and ReadProtectedText turns the
 * columns back into 40-character lines. WriteProtectedTables and ReadProtectedTables store the
 * tables as one file whose blocks are those of the plain table file in another order. Each test
 * gets a fresh temporary folder and checks either the written bytes or the story read back.
 */
#include "platform/Cp932.h"
#include "story/StoryFiles.h"
#include "tests/story/StorySamples.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kest {
namespace {

using test::crlfLines;
using test::distinctStory;

// One space; blanks(n) is the padding that PadLines and BuildColumnTable are expected to add.
const QString kBlank = QStringLiteral(" ");

QString blanks(qsizetype n) {
    return kBlank.repeated(n);
}

class ProtectedStoryFiles : public ::testing::Test {
protected:
    // The protected files are read back from date/ inside the temporary folder, so that folder is
    // made before each test.
    void SetUp() override { dir.mkdir(QStringLiteral("date")); }

    // The editor's protected save: pad in place, build the columns, write tables then text.
    void protectedSave(Story& story) {
        PadLines(story);
        ASSERT_TRUE(WriteProtectedTables(story, dir.path()));
        ASSERT_TRUE(WriteProtectedText(story, BuildColumnTable(story), dir.path()));
    }

    test::TempDir dir;
};

// Lengths are counted in characters, not CP932 bytes or UTF-16 units. Twenty kanji get 20 blanks,
// and "a😀b" is three characters, so it gets 37. Lines of 40 or more characters are left as they
// are.
TEST(PadLines, CountsCharactersNotBytesAndCutsNothing) {
    Story story = Story::editorDefaults();
    story.lines[0][0] = QString(20, QChar(u'漢'));
    story.lines[0][1] = QString(40, QChar(u'x'));
    story.lines[0][2] = QString(45, QChar(u'y'));
    story.lines[0][3] = QStringLiteral("AB");
    story.lines[0][4] = QStringLiteral("a😀b"); // one character in two UTF-16 units
    PadLines(story);
    EXPECT_EQ(story.lines[0][0], QString(20, QChar(u'漢')) + blanks(20));
    EXPECT_EQ(story.lines[0][1], QString(40, QChar(u'x')));
    EXPECT_EQ(story.lines[0][2], QString(45, QChar(u'y')));
    EXPECT_EQ(story.lines[0][3], QStringLiteral("AB") + blanks(38));
    EXPECT_EQ(story.lines[0][4], QStringLiteral("a😀b") + blanks(37));
    EXPECT_EQ(story.lines[300][8], blanks(40));
}

// Column 0 is always empty. Column c holds the (c-1)th character of each of the page's lines, so
// "AB" gives "A" and "B", each followed by eight blanks for the other lines.
TEST(ColumnTable, WorkedExampleOfTwoLetters) {
    Story story = Story::editorDefaults();
    story.lines[7][0] = QStringLiteral("AB");
    PadLines(story);
    const ColumnTable columns = BuildColumnTable(story);
    EXPECT_EQ(columns[7][0], QString());
    EXPECT_EQ(columns[7][1], QStringLiteral("A") + blanks(8));
    EXPECT_EQ(columns[7][2], QStringLiteral("B") + blanks(8));
    for (int c = 3; c < kColumns; ++c)
        EXPECT_EQ(columns[7][c], blanks(9)) << "column " << c;
}

// The story is not padded here, so BuildColumnTable must itself drop characters past the 40th
// ("cut") and put blanks where a line is short.
TEST(ColumnTable, ColumnCHoldsTheCthCharacterOfEachLineInLineOrder) {
    Story story = Story::editorDefaults();
    for (int l = 0; l < kLinesPerPage; ++l)
        story.lines[3][l] = QString(40, QChar(u'0' + l)) + QStringLiteral("cut");
    story.lines[3][4][9] = QChar(u'＊');
    story.lines[3][8] = QStringLiteral("😀x"); // shorter than 40: the columns after it get blanks
    const ColumnTable columns = BuildColumnTable(story);
    EXPECT_EQ(columns[3][1], QStringLiteral("01234567😀"));
    EXPECT_EQ(columns[3][2], QStringLiteral("01234567x"));
    EXPECT_EQ(columns[3][3], QStringLiteral("01234567 "));
    EXPECT_EQ(columns[3][10], QStringLiteral("0123＊567 "));
    EXPECT_EQ(columns[3][40], QStringLiteral("01234567 "));
}

TEST_F(ProtectedStoryFiles, TextFileHoldsTitleColumnsAndComments) {
    Story story = distinctStory();
    story.lines[5][0] = QStringLiteral("AB");
    for (int l = 1; l < kLinesPerPage; ++l)
        story.lines[5][l].clear();
    protectedSave(story);

    const QByteArray bytes = dir.read(QStringLiteral("date/SINARIO.DAT"));
    // Every line ends with CR LF, including the last one, so crlfLines returns no stray trailing
    // piece.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = crlfLines(bytes);
    // The file has 1 title line, then 41 columns times 301 pages, then 301 comments: 1 + 12341 +
    // 301 = 12643.
    ASSERT_EQ(lines.size(), 12643);
    auto line = [&](int n) { return cp932::decode(lines[n - 1]); }; // numbered from 1
    EXPECT_EQ(line(1), story.title);
    for (int n = 2; n <= 302; ++n)
        ASSERT_TRUE(lines[n - 1].isEmpty()) << "line " << n;
    const ColumnTable columns = BuildColumnTable(story);
    for (int c = 1; c < kColumns; ++c)
        for (int p = 0; p < kPages; ++p)
            ASSERT_EQ(line(2 + 301 * c + p), columns[p][c]) << "column " << c << " page " << p;
    EXPECT_EQ(line(2 + 301 * 1 + 5), QStringLiteral("A") + blanks(8));
    EXPECT_EQ(line(2 + 301 * 2 + 5), QStringLiteral("B") + blanks(8));
    EXPECT_EQ(line(2 + 301 * 3 + 5), blanks(9));
    for (int p = 0; p < kPages; ++p)
        EXPECT_EQ(line(12343 + p), story.comments[p]);
}

TEST_F(ProtectedStoryFiles, LinesComeBackFortyCharactersLong) {
    Story story = Story::editorDefaults();
    // The spaces around the title check that the title comes back unchanged, spaces included.
    story.title = QStringLiteral("  題 ");
    story.lines[0][0] = QStringLiteral("AB");
    story.lines[1][0] = QString(40, QChar(u'四'));
    story.lines[1][1] = QString(40, QChar(u'a')) + QStringLiteral("12345");
    story.lines[1][2] = QStringLiteral("～①ⅰ＼") + QString(16, QChar(u'全'));
    story.lines[300][8] = QStringLiteral(" x ");
    story.comments[2] = QString();
    // protectedSave pads in place, so it works on a copy, and story keeps the unpadded values the
    // checks compare against.
    Story saved = story;
    protectedSave(saved);

    Story back = Story::empty();
    ASSERT_TRUE(ReadProtectedText(back, dir.path()));
    EXPECT_EQ(back.title, story.title);
    EXPECT_EQ(back.comments, story.comments);
    EXPECT_EQ(back.lines[0][0], QStringLiteral("AB") + blanks(38));
    EXPECT_EQ(back.lines[0][1], blanks(40));
    EXPECT_EQ(back.lines[1][0], story.lines[1][0]);
    // Characters after the 40th are never written to the columns, so a 45-character line comes
    // back cut to 40.
    EXPECT_EQ(back.lines[1][1], QString(40, QChar(u'a')));
    EXPECT_EQ(back.lines[1][2], story.lines[1][2] + blanks(20));
    EXPECT_EQ(back.lines[300][8], QStringLiteral(" x ") + blanks(37));
    // back started as Story::empty(), so an unchanged bgm table shows the text reader wrote only
    // the title, the lines and the comments.
    EXPECT_EQ(back.bgm, Story::empty().bgm) << "the text reader touches no table";
}

TEST_F(ProtectedStoryFiles, EditorKeepsTheWholeLongLineForTheNextPlainSave) {
    Story story = Story::editorDefaults();
    const QString longLine = QString(45, QChar(u'長'));
    story.lines[9][4] = longLine;
    protectedSave(story);
    // PadLines never cuts, so the 45-character line stays whole in memory after the protected
    // save.
    EXPECT_EQ(story.lines[9][4], longLine);
    ASSERT_TRUE(WritePlainText(story, dir.path()));
    Story plain = Story::empty();
    ASSERT_TRUE(ReadPlainText(plain, dir.path()));
    // The plain text keeps all 45 characters, while the protected text gives back only the first
    // 40.
    EXPECT_EQ(plain.lines[9][4], longLine);
    Story prot = Story::empty();
    ASSERT_TRUE(ReadProtectedText(prot, dir.path()));
    EXPECT_EQ(prot.lines[9][4], longLine.left(40));
}

TEST_F(ProtectedStoryFiles, UnpaddedLinesStillComeBackInTheirPlaces) {
    // Building the columns from a story that was not padded must not shift characters from one
    // line into another.
    Story story = Story::editorDefaults();
    story.lines[0][0] = QStringLiteral("short");
    story.lines[0][1] = QStringLiteral("second");
    ASSERT_TRUE(WriteProtectedText(story, BuildColumnTable(story), dir.path()));
    Story back = Story::empty();
    ASSERT_TRUE(ReadProtectedText(back, dir.path()));
    EXPECT_EQ(back.lines[0][0], QStringLiteral("short") + blanks(35));
    EXPECT_EQ(back.lines[0][1], QStringLiteral("second") + blanks(34));
}

TEST_F(ProtectedStoryFiles, TableFileHoldsThePlainBlocksInAnotherOrder) {
    const Story story = distinctStory();
    ASSERT_TRUE(WriteProtectedTables(story, dir.path()));
    ASSERT_TRUE(WritePlainTables(story, dir.path()));
    const QByteArray prot = dir.read(QStringLiteral("date/GAME.DAT"));
    const QByteArray plain = dir.read(QStringLiteral("date/GAME.DAT2"));
    // 10541 is the sum of the five plain block sizes below, so the protected table file holds
    // nothing else.
    ASSERT_EQ(prot.size(), 10541);
    EXPECT_NE(prot, plain);

    // Each plain block, with its inner layout, lies whole somewhere in the protected file, and
    // the five places tile the file.
    struct PlainBlock {
        const char* name;
        qsizetype offset, size;
    };
    // Offsets and sizes of the blocks in the plain file GAME.DAT2; each block starts where the
    // previous one ends.
    const PlainBlock blocks[] = {{"bgm", 0, 301},
                                 {"characters", 301, 903},
                                 {"background", 1204, 301},
                                 {"branches", 1505, 1812},
                                 {"rules", 3317, 7224}};
    QList<std::pair<qsizetype, int>> places; // offset in the protected file, plain block index
    for (int i = 0; i < 5; ++i) {
        // indexOf returns the first place where the plain block's bytes match, or -1 when they
        // appear nowhere.
        const qsizetype at = prot.indexOf(plain.mid(blocks[i].offset, blocks[i].size));
        ASSERT_GE(at, 0) << blocks[i].name;
        places.append({at, i});
    }
    // Sorted by position, the blocks must follow each other with no gap, starting at 0.
    std::sort(places.begin(), places.end());
    qsizetype next = 0;
    QList<int> order;
    for (auto [at, i] : places) {
        EXPECT_EQ(at, next) << blocks[i].name;
        next = at + blocks[i].size;
        order.append(i);
    }
    // The blocks must not be stored in the plain file's order.
    EXPECT_NE(order, QList<int>({0, 1, 2, 3, 4}));

    Story back = Story::empty();
    ASSERT_TRUE(ReadProtectedTables(back, dir.path()));
    // ReadProtectedTables fills only the tables, so the text fields are copied over. The
    // whole-Story comparison then checks only the tables.
    back.title = story.title;
    back.lines = story.lines;
    back.comments = story.comments;
    EXPECT_EQ(back, story);
}

} // namespace
} // namespace kest
