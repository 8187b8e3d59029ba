/*
 * Checks the plain story pair byte by byte. plainTablesBytes lays out the bgm, characters,
 * background, branches and rules tables at fixed offsets in one file, and plainTextBytes writes
 * the title, nine lines per page and one comment per page as CR LF lines in code page 932. Each
 * writer is paired with its reader, readPlainTablesBytes or readPlainTextBytes, to show that a
 * round trip gives the story back and that each reader leaves the other half of the Story
 * untouched.
 */
#include "core/story/StoryFiles.h"
#include "core/text/Cp932.h"
#include "tests/core/story/StorySamples.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

using test::crlfLines;
using test::distinctStory;
using test::hex;

std::uint8_t byteAt(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::uint8_t>(bytes.at(offset));
}

TEST(PlainStoryFiles, TableFileHoldsEveryEntryAtItsOffset) {
    const Story story = distinctStory();
    const Bytes bytes = plainTablesBytes(story);
    // The offsets below give 10541 as 301 bgm + 903 characters + 301 background + 1812 branches +
    // 7224 rules.
    ASSERT_EQ(bytes.size(), 10541u);

    for (std::size_t p = 0; p < kPages; ++p) {
        EXPECT_EQ(byteAt(bytes, p), story.bgm[p]);
        EXPECT_EQ(byteAt(bytes, 1204 + p), story.background[p]);
        // Three characters per page, page after page, so page 2's choice 1 sits at 301 + 6 + 1 =
        // 308.
        for (std::size_t s = 0; s < kChoices; ++s)
            EXPECT_EQ(byteAt(bytes, 301 + 3 * p + s), story.characters[p][s]);
        // Each rule byte k has its own 903-byte plane of pages times choices, so k = 1, page 0,
        // choice 2 sits at 3317 + 903 + 2 = 4222.
        for (std::size_t k = 0; k < kRuleBytes; ++k)
            for (std::size_t c = 0; c < kChoices; ++c)
                EXPECT_EQ(byteAt(bytes, 3317 + 903 * k + 3 * p + c), story.rules[k][p][c]);
    }
    for (std::size_t r = 0; r < kBranchRows; ++r)
        for (std::size_t c = 0; c < kChoices; ++c) {
            // Branch entries take two bytes each, row by row over three choices, so row 1's choice
            // 2 starts at 1505 + 2 × 5 = 1515.
            const std::size_t at = 1505 + 2 * (3 * r + c);
            // Low byte first; the cast to PageNo makes the pair fe ff read as -2.
            const auto stored = static_cast<PageNo>(byteAt(bytes, at) | byteAt(bytes, at + 1) << 8);
            EXPECT_EQ(stored, story.branches[r][c]) << "row " << r << " choice " << c;
        }
}

TEST(PlainStoryFiles, RowThreeHundredOneAndNegativeBranchesTakeTheLastSixBytes) {
    Story story = Story::editorDefaults();
    // Row 301 is the last branch row, so its entries fill bytes 3311 to 3316, just before the
    // rules at 3317.
    story.branches[301] = {-1, 301, -32768};
    story.branches[0][0] = -2;
    const Bytes bytes = plainTablesBytes(story);
    // -1 gives ff ff, 301 gives 0x012d low byte first, and -32768 gives 00 80.
    EXPECT_EQ(hex(bytes.substr(3311, 6)), "ff ff 2d 01 00 80");
    EXPECT_EQ(hex(bytes.substr(1505, 2)), "fe ff");

    Story back = Story::empty();
    ASSERT_TRUE(readPlainTablesBytes(back, bytes, bytes.size()));
    EXPECT_EQ(back.branches, story.branches);
}

TEST(PlainStoryFiles, TablesComeBackUnchanged) {
    const Story story = distinctStory();
    const Bytes bytes = plainTablesBytes(story);
    Story back = Story::empty();
    ASSERT_TRUE(readPlainTablesBytes(back, bytes, bytes.size()));
    EXPECT_EQ(back.bgm, story.bgm);
    EXPECT_EQ(back.background, story.background);
    EXPECT_EQ(back.characters, story.characters);
    EXPECT_EQ(back.branches, story.branches);
    EXPECT_EQ(back.rules, story.rules);
    EXPECT_TRUE(back.title.empty()) << "the table reader touches no text";
}

TEST(PlainStoryFiles, TextFileHoldsTitleLinesAndCommentsInOrder) {
    const Story story = distinctStory();
    const Bytes bytes = plainTextBytes(story);
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    const std::vector<Bytes> lines = crlfLines(bytes);
    // 3011 = 1 title + 301 pages × 9 lines + 301 comments.
    ASSERT_EQ(lines.size(), 3011u);
    // File lines counted from 1, as the format is described.
    auto line = [&](std::size_t n) { return lines[n - 1]; };
    EXPECT_EQ(line(1), cp932::encode(story.title));
    for (std::size_t p = 0; p < kPages; ++p) {
        for (std::size_t l = 0; l < kLinesPerPage; ++l)
            EXPECT_EQ(line(2 + 9 * p + l), cp932::encode(story.lines[p][l]));
        // The comments follow all the page lines, and 2 + 9 × 301 = 2711 is the first comment's
        // line.
        EXPECT_EQ(line(2711 + p), cp932::encode(story.comments[p]));
    }
}

TEST(PlainStoryFiles, TextsComeBackExactly) {
    Story story = distinctStory();
    // An empty title, blank lines, edge blanks and a 45-character line all come back as written:
    // the plain text neither trims nor cuts.
    story.title.clear();
    story.lines[0][0] = Text();
    story.lines[0][1] = u"  前後に空白  ";
    story.lines[0][2] = Text(45, u'字'); // longer than the protected text keeps
    story.lines[0][3] = u"～①ⅰ＼∥－￢";  // where code page 932 differs from JIS
    story.lines[0][4] = u"\t半角ｶﾅ and ASCII \\ ~";
    story.lines[300][8] = Text();
    story.comments[0] = Text();
    story.comments[300] = u" ";

    Story back = Story::empty();
    ASSERT_TRUE(readPlainTextBytes(back, plainTextBytes(story)));
    EXPECT_EQ(back.title, story.title);
    EXPECT_EQ(back.lines, story.lines);
    EXPECT_EQ(back.comments, story.comments);
    EXPECT_EQ(back.bgm, Story::empty().bgm) << "the text reader touches no table";
}

TEST(PlainStoryFiles, CodePageCharactersAreStoredAsWindowsStoresThem) {
    Story story = Story::editorDefaults();
    story.lines[0][0] = u"～①ⅰ＼";
    story.lines[0][1] = u"é😀"; // not in the code page
    const std::vector<Bytes> lines = crlfLines(plainTextBytes(story));
    ASSERT_EQ(lines.size(), 3011u);
    EXPECT_EQ(hex(lines[1]), "81 60 87 40 fa 40 81 5f");
    // Each character outside the code page becomes one '?', even the emoji that takes two UTF-16
    // units.
    EXPECT_EQ(lines[2], "??");
}

} // namespace
} // namespace kest
