/*
 * Checks the byte layout of the plain table file and the line layout of the plain text file, and
 * that both come back unchanged through their readers. The table file is a fixed 10541 bytes with
 * each table at a fixed offset. The text file is CRLF lines of code page 932: the title, nine
 * lines per page, then one comment per page. Each reader is also checked to touch only its own
 * part of the story.
 */
#include "platform/Cp932.h"
#include "story/StoryFiles.h"
#include "tests/story/StorySamples.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

using test::crlfLines;
using test::distinctStory;

class PlainStoryFiles : public ::testing::Test {
protected:
    void SetUp() override { dir.mkdir(QStringLiteral("date")); }
    test::TempDir dir;
};

// QByteArray::at gives a signed char; the cast lets values above 127 compare equal with the
// story's unsigned bytes.
std::uint8_t byteAt(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint8_t>(bytes.at(offset));
}

TEST_F(PlainStoryFiles, TableFileHoldsEveryEntryAtItsOffset) {
    const Story story = distinctStory();
    ASSERT_TRUE(WritePlainTables(story, dir.path()));
    const QByteArray bytes = dir.read(QStringLiteral("date/GAME.DAT2"));
    ASSERT_EQ(bytes.size(), 10541);

    // For page 2, music is at byte 2, characters at 307..309, the background at 1206 and rule
    // plane 1 at 4226..4228.
    for (int p = 0; p < kPages; ++p) {
        EXPECT_EQ(byteAt(bytes, p), story.bgm[p]);
        EXPECT_EQ(byteAt(bytes, 1204 + p), story.background[p]);
        for (int s = 0; s < kChoices; ++s)
            EXPECT_EQ(byteAt(bytes, 301 + 3 * p + s), story.characters[p][s]);
        for (int k = 0; k < kRuleBytes; ++k)
            for (int c = 0; c < kChoices; ++c)
                EXPECT_EQ(byteAt(bytes, 3317 + 903 * k + 3 * p + c), story.rules[k][p][c]);
    }
    for (int r = 0; r < kBranchRows; ++r)
        for (int c = 0; c < kChoices; ++c) {
            // Each branch takes two bytes, low byte first, six per row; for example, row 1 choice
            // 2 starts at 1505 + 2 × 5 = 1515.
            const qsizetype at = 1505 + 2 * (3 * r + c);
            // The cast through PageNo lets a stored target compare with a negative value in the
            // story.
            const auto stored = static_cast<PageNo>(byteAt(bytes, at) | byteAt(bytes, at + 1) << 8);
            EXPECT_EQ(stored, story.branches[r][c]) << "row " << r << " choice " << c;
        }
}

TEST_F(PlainStoryFiles, RowThreeHundredOneAndNegativeBranchesTakeTheLastSixBytes) {
    Story story = Story::editorDefaults();
    // Row 301 is the last row, at 1505 + 6 × 301 = 3311, right before the rules; 301 is stored as
    // 2d 01 and -32768 as 00 80.
    story.branches[301] = {-1, 301, -32768};
    story.branches[0][0] = -2;
    ASSERT_TRUE(WritePlainTables(story, dir.path()));
    const QByteArray bytes = dir.read(QStringLiteral("date/GAME.DAT2"));
    EXPECT_EQ(bytes.mid(3311, 6), QByteArray::fromHex("ffff2d010080"));
    EXPECT_EQ(bytes.mid(1505, 2), QByteArray::fromHex("feff"));

    Story back = Story::empty();
    ASSERT_TRUE(ReadPlainTables(back, dir.path()));
    EXPECT_EQ(back.branches, story.branches);
}

TEST_F(PlainStoryFiles, TablesComeBackUnchanged) {
    const Story story = distinctStory();
    ASSERT_TRUE(WritePlainTables(story, dir.path()));
    Story back = Story::empty();
    ASSERT_TRUE(ReadPlainTables(back, dir.path()));
    EXPECT_EQ(back.bgm, story.bgm);
    EXPECT_EQ(back.background, story.background);
    EXPECT_EQ(back.characters, story.characters);
    EXPECT_EQ(back.branches, story.branches);
    EXPECT_EQ(back.rules, story.rules);
    // Story::empty() has an empty title, so any text here would have come from the table reader.
    EXPECT_TRUE(back.title.isEmpty()) << "the table reader touches no text";
}

TEST_F(PlainStoryFiles, TextFileHoldsTitleLinesAndCommentsInOrder) {
    const Story story = distinctStory();
    ASSERT_TRUE(WritePlainText(story, dir.path()));
    const QByteArray bytes = dir.read(QStringLiteral("date/SINARIO.DAT2"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = crlfLines(bytes);
    // 3011 lines are the title, 301 pages of 9 lines (2709) and 301 comments.
    ASSERT_EQ(lines.size(), 3011);
    // File lines counted from 1, as the format is described.
    auto line = [&](int n) { return lines[n - 1]; };
    EXPECT_EQ(line(1), cp932::encode(story.title));
    for (int p = 0; p < kPages; ++p) {
        for (int l = 0; l < kLinesPerPage; ++l)
            EXPECT_EQ(line(2 + 9 * p + l), cp932::encode(story.lines[p][l]));
        // Comments start after the last page line, at 2 + 9 × 301 = 2711.
        EXPECT_EQ(line(2711 + p), cp932::encode(story.comments[p]));
    }
}

TEST_F(PlainStoryFiles, TextsComeBackExactly) {
    Story story = distinctStory();
    // Empty strings, spaces at both ends, and the last line and last comment must all survive
    // exactly.
    story.title.clear();
    story.lines[0][0] = QString();
    story.lines[0][1] = QStringLiteral("  前後に空白  ");
    story.lines[0][2] = QString(45, QChar(u'字'));     // longer than the protected text keeps
    story.lines[0][3] = QStringLiteral("～①ⅰ＼∥－￢"); // where code page 932 differs from JIS
    story.lines[0][4] = QStringLiteral("\t半角ｶﾅ and ASCII \\ ~");
    story.lines[300][8] = QString();
    story.comments[0] = QString();
    story.comments[300] = QStringLiteral(" ");
    ASSERT_TRUE(WritePlainText(story, dir.path()));

    Story back = Story::empty();
    ASSERT_TRUE(ReadPlainText(back, dir.path()));
    EXPECT_EQ(back.title, story.title);
    EXPECT_EQ(back.lines, story.lines);
    EXPECT_EQ(back.comments, story.comments);
    EXPECT_EQ(back.bgm, Story::empty().bgm) << "the text reader touches no table";
}

TEST_F(PlainStoryFiles, CodePageCharactersAreStoredAsWindowsStoresThem) {
    Story story = Story::editorDefaults();
    story.lines[0][0] = QStringLiteral("～①ⅰ＼");
    story.lines[0][1] = QStringLiteral("é😀"); // not in the code page
    ASSERT_TRUE(WritePlainText(story, dir.path()));
    const QList<QByteArray> lines = crlfLines(dir.read(QStringLiteral("date/SINARIO.DAT2")));
    ASSERT_EQ(lines.size(), 3011);
    EXPECT_EQ(lines[1], QByteArray::fromHex("81608740fa40815f"));
    // Each character outside the code page becomes one '?', the emoji too, although it is two
    // UTF-16 units.
    EXPECT_EQ(lines[2], QByteArray("??"));
}

TEST_F(PlainStoryFiles, WritersReplaceALongerOldFileWhole) {
    // Old files far longer than the new ones must be cut down, not overwritten from the start with
    // their tails left over.
    dir.write(QStringLiteral("date/GAME.DAT2"), QByteArray(20000, 'x'));
    dir.write(QStringLiteral("date/SINARIO.DAT2"), QByteArray(100000, 'x'));
    const Story story = Story::editorDefaults();
    ASSERT_TRUE(WritePlainTables(story, dir.path()));
    ASSERT_TRUE(WritePlainText(story, dir.path()));
    EXPECT_EQ(dir.read(QStringLiteral("date/GAME.DAT2")).size(), 10541);
    EXPECT_EQ(crlfLines(dir.read(QStringLiteral("date/SINARIO.DAT2"))).size(), 3011);
}

} // namespace
} // namespace kest
