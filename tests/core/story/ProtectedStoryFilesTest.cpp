/*
 * Checks the editor's protected save. PadLines widens each story line to 40 characters in place,
 * BuildColumnTable regroups each page's nine lines so that column c holds character c of every
 * line, and protectedTextBytes writes the title, the columns and the comments.
 * protectedTablesBytes writes the plain table blocks whole but in another order. Reading the text
 * back gives lines exactly 40 characters long, so text past character 40 is lost in this file
 * while the editor's Story keeps it.
 */
#include "core/story/StoryFiles.h"
#include "core/text/Cp932.h"
#include "tests/core/story/StorySamples.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kest {
namespace {

using test::crlfLines;
using test::distinctStory;

Text blanks(std::size_t n) {
    return Text(n, u' ');
}

// The editor's protected save as bytes: pad in place, build the columns, tables then text.
struct ProtectedPair {
    Bytes tables;
    Bytes text;
};
// Takes the story by reference because PadLines changes it; a caller that wants the unpadded lines
// keeps a copy first.
ProtectedPair protectedSave(Story& story) {
    PadLines(story);
    return {protectedTablesBytes(story), protectedTextBytes(story, BuildColumnTable(story))};
}

TEST(PadLines, CountsCharactersNotBytesAndCutsNothing) {
    Story story = Story::editorDefaults();
    // Twenty wide characters count as 20 characters, not as their bytes, so they get 20 blanks.
    story.lines[0][0] = Text(20, u'漢');
    story.lines[0][1] = Text(40, u'x');
    // A line over 40 characters stays whole; only reading the protected text back cuts it.
    story.lines[0][2] = Text(45, u'y');
    story.lines[0][3] = u"AB";
    story.lines[0][4] = u"a😀b"; // one character in two UTF-16 units
    PadLines(story);
    EXPECT_EQ(story.lines[0][0], Text(20, u'漢') + blanks(20));
    EXPECT_EQ(story.lines[0][1], Text(40, u'x'));
    EXPECT_EQ(story.lines[0][2], Text(45, u'y'));
    EXPECT_EQ(story.lines[0][3], u"AB" + blanks(38));
    // a😀b is three characters, so 37 blanks make 40.
    EXPECT_EQ(story.lines[0][4], u"a😀b" + blanks(37));
    EXPECT_EQ(story.lines[300][8], blanks(40));
}

TEST(ColumnTable, WorkedExampleOfTwoLetters) {
    Story story = Story::editorDefaults();
    story.lines[7][0] = u"AB";
    PadLines(story);
    const ColumnTable columns = BuildColumnTable(story);
    // Column 0 holds nothing; the characters go into columns 1 to 40.
    EXPECT_EQ(columns[7][0], Text());
    EXPECT_EQ(columns[7][1], u"A" + blanks(8));
    EXPECT_EQ(columns[7][2], u"B" + blanks(8));
    for (int c = 3; c < kColumns; ++c)
        EXPECT_EQ(columns[7][c], blanks(9)) << "column " << c;
}

TEST(ColumnTable, ColumnCHoldsTheCthCharacterOfEachLineInLineOrder) {
    Story story = Story::editorDefaults();
    for (int l = 0; l < kLinesPerPage; ++l)
        story.lines[3][l] = Text(40, static_cast<char16_t>(u'0' + l)) + u"cut";
    story.lines[3][4][9] = u'＊';
    story.lines[3][8] = u"😀x"; // shorter than 40: the columns after it get blanks
    const ColumnTable columns = BuildColumnTable(story);
    EXPECT_EQ(columns[3][1], u"01234567😀");
    EXPECT_EQ(columns[3][2], u"01234567x");
    EXPECT_EQ(columns[3][3], u"01234567 ");
    EXPECT_EQ(columns[3][10], u"0123＊567 ");
    // Column 40 takes the last of the 40 characters, and "cut" lies in no column.
    EXPECT_EQ(columns[3][40], u"01234567 ");
}

TEST(ProtectedStoryFiles, TextFileHoldsTitleColumnsAndComments) {
    Story story = distinctStory();
    story.lines[5][0] = u"AB";
    for (int l = 1; l < kLinesPerPage; ++l)
        story.lines[5][l].clear();
    const Bytes bytes = protectedSave(story).text;

    ASSERT_TRUE(bytes.ends_with("\r\n"));
    const std::vector<Bytes> lines = crlfLines(bytes);
    // 12643 = 1 title + 41 columns × 301 pages + 301 comments; column 0's lines, 2 to 302, are
    // empty.
    ASSERT_EQ(lines.size(), 12643u);
    auto line = [&](int n) { return cp932::decode(lines[static_cast<std::size_t>(n - 1)]); };
    EXPECT_EQ(line(1), story.title);
    for (int n = 2; n <= 302; ++n)
        ASSERT_TRUE(lines[static_cast<std::size_t>(n - 1)].empty()) << "line " << n;
    const ColumnTable columns = BuildColumnTable(story);
    for (int c = 1; c < kColumns; ++c)
        for (int p = 0; p < kPages; ++p)
            ASSERT_EQ(line(2 + 301 * c + p), columns[p][c]) << "column " << c << " page " << p;
    EXPECT_EQ(line(2 + 301 * 1 + 5), u"A" + blanks(8));
    EXPECT_EQ(line(2 + 301 * 2 + 5), u"B" + blanks(8));
    EXPECT_EQ(line(2 + 301 * 3 + 5), blanks(9));
    // The comments start at 2 + 301 × 41 = 12343.
    for (int p = 0; p < kPages; ++p)
        EXPECT_EQ(line(12343 + p), story.comments[p]);
}

TEST(ProtectedStoryFiles, LinesComeBackFortyCharactersLong) {
    Story story = Story::editorDefaults();
    // The blanks around the title survive the round trip, unlike the length of the lines.
    story.title = u"  題 ";
    story.lines[0][0] = u"AB";
    story.lines[1][0] = Text(40, u'四');
    story.lines[1][1] = Text(40, u'a') + u"12345";
    story.lines[1][2] = u"～①ⅰ＼" + Text(16, u'全');
    story.lines[300][8] = u" x ";
    story.comments[2] = Text();
    // protectedSave pads saved, while story keeps the unpadded lines for the comparisons below.
    Story saved = story;
    const Bytes text = protectedSave(saved).text;

    Story back = Story::empty();
    ASSERT_TRUE(readProtectedTextBytes(back, text));
    EXPECT_EQ(back.title, story.title);
    EXPECT_EQ(back.comments, story.comments);
    EXPECT_EQ(back.lines[0][0], u"AB" + blanks(38));
    EXPECT_EQ(back.lines[0][1], blanks(40));
    EXPECT_EQ(back.lines[1][0], story.lines[1][0]);
    // The 45-character line loses its last five characters.
    EXPECT_EQ(back.lines[1][1], Text(40, u'a'));
    // Four code-page characters and 16 wide ones make 20, and padding adds 20 blanks.
    EXPECT_EQ(back.lines[1][2], story.lines[1][2] + blanks(20));
    EXPECT_EQ(back.lines[300][8], u" x " + blanks(37));
    EXPECT_EQ(back.bgm, Story::empty().bgm) << "the text reader touches no table";
}

TEST(ProtectedStoryFiles, EditorKeepsTheWholeLongLineForTheNextPlainSave) {
    Story story = Story::editorDefaults();
    const Text longLine(45, u'長');
    story.lines[9][4] = longLine;
    const Bytes protectedText = protectedSave(story).text;
    // PadLines leaves all 45 characters in the Story, so a following plain save still writes them
    // all.
    EXPECT_EQ(story.lines[9][4], longLine);

    Story plain = Story::empty();
    ASSERT_TRUE(readPlainTextBytes(plain, plainTextBytes(story)));
    EXPECT_EQ(plain.lines[9][4], longLine);
    Story prot = Story::empty();
    ASSERT_TRUE(readProtectedTextBytes(prot, protectedText));
    // Only the first 40 come back from the protected text.
    EXPECT_EQ(prot.lines[9][4], longLine.substr(0, 40));
}

TEST(ProtectedStoryFiles, UnpaddedLinesStillComeBackInTheirPlaces) {
    // Building the columns from a story that was not padded must not shift characters from one
    // line into another.
    Story story = Story::editorDefaults();
    story.lines[0][0] = u"short";
    story.lines[0][1] = u"second";
    Story back = Story::empty();
    // The columns here come straight from unpadded lines, with no PadLines call.
    ASSERT_TRUE(readProtectedTextBytes(back, protectedTextBytes(story, BuildColumnTable(story))));
    EXPECT_EQ(back.lines[0][0], u"short" + blanks(35));
    EXPECT_EQ(back.lines[0][1], u"second" + blanks(34));
}

TEST(ProtectedStoryFiles, TableFileHoldsThePlainBlocksInAnotherOrder) {
    const Story story = distinctStory();
    const Bytes prot = protectedTablesBytes(story);
    const Bytes plain = plainTablesBytes(story);
    ASSERT_EQ(prot.size(), 10541u);
    EXPECT_NE(prot, plain);

    // Each plain block, with its inner layout, lies whole somewhere in the protected file, and
    // the five places tile the file.
    struct PlainBlock {
        const char* name;
        std::size_t offset, size;
    };
    // The plain offsets and sizes, which add up to the 10541 bytes of each table file.
    const PlainBlock blocks[] = {{"bgm", 0, 301},
                                 {"characters", 301, 903},
                                 {"background", 1204, 301},
                                 {"branches", 1505, 1812},
                                 {"rules", 3317, 7224}};
    std::vector<std::pair<std::size_t, int>> places; // offset in the protected file, plain block
    for (int i = 0; i < 5; ++i) {
        const std::size_t at = prot.find(plain.substr(blocks[i].offset, blocks[i].size));
        ASSERT_NE(at, Bytes::npos) << blocks[i].name;
        places.emplace_back(at, i);
    }
    // Sorting by protected offset and requiring each block to start where the last one ended shows
    // that the blocks tile the file with no gap or overlap.
    std::sort(places.begin(), places.end());
    std::size_t next = 0;
    std::vector<int> order;
    for (auto [at, i] : places) {
        EXPECT_EQ(at, next) << blocks[i].name;
        next = at + blocks[i].size;
        order.push_back(i);
    }
    EXPECT_NE(order, std::vector<int>({0, 1, 2, 3, 4}));

    Story back = Story::empty();
    ASSERT_TRUE(readProtectedTablesBytes(back, prot, prot.size()));
    // The table reader leaves the text alone, so the text is copied in before the whole stories
    // are compared.
    back.title = story.title;
    back.lines = story.lines;
    back.comments = story.comments;
    EXPECT_EQ(back, story);
}

} // namespace
} // namespace kest
