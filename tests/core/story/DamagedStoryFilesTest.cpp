// The four story files of a folder, whole, missing, short, long or damaged, on a folder in memory.
#include "core/story/StoryFiles.h"
#include "tests/core/story/StorySamples.h"
#include "tests/support/MemoryFiles.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace kest {
namespace {

using test::crlfJoined;
using test::crlfLines;
using test::distinctStory;
using test::MemoryFiles;

// Whether a reader's or a writer's error says what the test expects; on failure it shows the
// whole error as UTF-8.
::testing::AssertionResult mentions(const Text& error, std::u16string_view part) {
    // A plain substring search; success needs the part to appear anywhere in the error.
    if (error.find(part) != Text::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << toUtf8(error) << "\" does not mention \"" << toUtf8(part) << "\"";
}

// A story unlike distinctStory() everywhere, to see which parts a reader filled.
Story otherStory() {
    // Starts from the editor defaults and overwrites the title, every line, the comments, the
    // branches (-7) and the music (250); the rules keep the editor defaults.
    Story story = Story::editorDefaults();
    story.title = u"old title";
    for (auto& page : story.lines)
        page.fill(u"old line");
    story.comments.fill(u"old comment");
    for (auto& row : story.branches)
        row.fill(-7);
    story.bgm.fill(250);
    return story;
}

using Reader = std::function<FileResult(Story&, FileSystem&, const Path&)>;
using Writer = std::function<FileResult(const Story&, FileSystem&, const Path&)>;

// One story file: its name under date, the reader and writer for it, and the bytes the writer is
// expected to store for a story.
struct FileKind {
    std::u16string_view file;
    Reader read;
    Writer write;
    std::function<Bytes(const Story&)> bytes; // what the writer writes
};

// Takes the story by value and pads that copy, so the caller's story is unchanged.
Story padded(Story story) {
    PadLines(story);
    return story;
}

// The four files, each with its reader and its writer as the editor calls them.
const FileKind kKinds[] = {
    {u"GAME.DAT2", ReadPlainTables, WritePlainTables, plainTablesBytes},
    {u"SINARIO.DAT2", ReadPlainText, WritePlainText, plainTextBytes},
    {u"GAME.DAT", ReadProtectedTables, WriteProtectedTables, protectedTablesBytes},
    {u"SINARIO.DAT", ReadProtectedText,
     [](const Story& s, FileSystem& files, const Path& folder) {
         // The protected text is written from padded lines and a column table built from those
         // same lines. The bytes function below pads in the same way, so the stored file and the
         // expected bytes agree.
         const Story p = padded(s);
         return WriteProtectedText(p, BuildColumnTable(p), files, folder);
     },
     [](const Story& s) {
         const Story p = padded(s);
         return protectedTextBytes(p, BuildColumnTable(p));
     }},
};

// The name must be one of the four in kKinds; otherwise find_if returns the end, which is then
// dereferenced.
const FileKind& kindOf(std::u16string_view file) {
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [&](const FileKind& k) { return k.file == file; });
}

std::string nameOf(const FileKind& kind) {
    return toUtf8(kind.file);
}

const Path kFolder = u"games/森";

class DamagedStoryFiles : public ::testing::Test {
protected:
    // Every test starts with the date folder present, because writers do not create it (see the
    // test at 1124).
    void SetUp() override { files.addFolder(kFolder + u"/date"); }
    static Path pathOf(std::u16string_view file) { return kFolder + u"/date/" + Text(file); }
    // Gives an empty Bytes when the file is absent. The static empty value keeps the returned
    // reference valid after the call.
    const Bytes& stored(std::u16string_view file) const {
        static const Bytes none;
        const Bytes* bytes = files.get(pathOf(file));
        return bytes ? *bytes : none;
    }
    MemoryFiles files;
};

// Each path is the folder, then "date/", then the file name. A folder ending in "/" gets no second
// slash, and an empty folder gives a relative "date/..." path.
TEST(StoryFilePaths, EachFileLiesUnderDate) {
    struct Case {
        Path folder;
        Path plainTables, plainText, protectedTables, protectedText;
    };
    const Case cases[] = {
        {u"games/森", u"games/森/date/GAME.DAT2", u"games/森/date/SINARIO.DAT2",
         u"games/森/date/GAME.DAT", u"games/森/date/SINARIO.DAT"},
        {u"/games/", u"/games/date/GAME.DAT2", u"/games/date/SINARIO.DAT2", u"/games/date/GAME.DAT",
         u"/games/date/SINARIO.DAT"},
        {u"", u"date/GAME.DAT2", u"date/SINARIO.DAT2", u"date/GAME.DAT", u"date/SINARIO.DAT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainTablesPath(c.folder), c.plainTables);
        EXPECT_EQ(plainTextPath(c.folder), c.plainText);
        EXPECT_EQ(protectedTablesPath(c.folder), c.protectedTables);
        EXPECT_EQ(protectedTextPath(c.folder), c.protectedText);
    }
}

// Each writer must store exactly kind.bytes, and its reader must accept the result. Reading the
// protected pair back gives the padded story, while the plain pair gives the story unchanged.
TEST_F(DamagedStoryFiles, WritersPutTheirBytesAtTheirPathsAndReadersTakeThemBack) {
    for (const FileKind& kind : kKinds) {
        ASSERT_TRUE(kind.write(distinctStory(), files, kFolder)) << nameOf(kind);
        EXPECT_EQ(stored(kind.file), kind.bytes(distinctStory())) << nameOf(kind);
        Story story = otherStory();
        EXPECT_TRUE(kind.read(story, files, kFolder)) << nameOf(kind);
    }
    EXPECT_EQ(files.files.size(), 4u) << "one file each, nothing beside them";

    Story story = Story::empty();
    ASSERT_TRUE(ReadProtectedTables(story, files, kFolder));
    ASSERT_TRUE(ReadProtectedText(story, files, kFolder));
    EXPECT_EQ(story, padded(distinctStory()));
    story = Story::empty();
    ASSERT_TRUE(ReadPlainTables(story, files, kFolder));
    ASSERT_TRUE(ReadPlainText(story, files, kFolder));
    EXPECT_EQ(story, distinctStory());
}

// A reader that fails to open its file must leave the story unchanged. The reasons shown are the
// error texts the memory file system reports for a missing file and for one marked unreadable.
TEST_F(DamagedStoryFiles, MissingOrUnreadableFileLeavesTheStoryUnchanged) {
    for (const FileKind& kind : kKinds) {
        Story story = distinctStory();
        FileResult result = kind.read(story, files, kFolder);
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(mentions(result.error, pathOf(kind.file) + u": cannot open for reading: "));
        EXPECT_TRUE(mentions(result.error, u"No such file or directory"));
        EXPECT_EQ(story, distinctStory()) << nameOf(kind);

        // The file now exists, holding another story, but is marked unreadable, so the story must
        // still equal distinctStory().
        ASSERT_TRUE(kind.write(otherStory(), files, kFolder));
        files.unreadable.insert(pathOf(kind.file));
        result = kind.read(story, files, kFolder);
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(mentions(result.error, pathOf(kind.file) + u": cannot open for reading: "));
        EXPECT_TRUE(mentions(result.error, u"Permission denied"));
        EXPECT_EQ(result.file, pathOf(kind.file));
        ASSERT_EQ(result.faults.size(), 1u);
        EXPECT_EQ(result.faults[0].kind, FileFault::Kind::CannotOpenForReading);
        EXPECT_EQ(result.faults[0].reason, u"Permission denied");
        EXPECT_EQ(story, distinctStory()) << nameOf(kind);
    }
}

// Cuts a table file and checks that the reader took exactly the whole entries before the cut.
TEST_F(DamagedStoryFiles, ShortTableFileFillsTheEntriesItHolds) {
    // A table file must be 10541 bytes. Only whole entries before the cut are taken: cutting at
    // 2000 ends one byte into an integer that began at byte 1999, so 1999 bytes are filled, and
    // likewise 8001 gives 8000.
    struct Case {
        std::u16string_view file;
        std::size_t cut;      // bytes left in the file
        std::size_t filledTo; // bytes whose entries were read: a half integer is not
    };
    const Case cases[] = {
        {u"GAME.DAT2", 0, 0},        {u"GAME.DAT2", 5000, 5000}, // into the second rule plane
        {u"GAME.DAT2", 2000, 1999},                              // through a branch target
        {u"GAME.DAT", 8001, 8000}, // through a branch target, which follows the rules there
        {u"GAME.DAT", 10540, 10540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.file) + " cut at " + std::to_string(c.cut));
        const FileKind& kind = kindOf(c.file);
        const Bytes fullBytes = kind.bytes(distinctStory());
        const Bytes otherBytes = kind.bytes(otherStory());
        files.put(pathOf(c.file), fullBytes.substr(0, c.cut));

        Story story = otherStory();
        const FileResult result = kind.read(story, files, kFolder);
        EXPECT_FALSE(result);
        EXPECT_TRUE(mentions(result.error, pathOf(c.file) + u": file is " + number(c.cut) +
                                               u" bytes, expected 10541"));
        EXPECT_EQ(result.file, pathOf(c.file));
        const std::vector<FileFault> faults{
            {FileFault::Kind::ShortTable, c.cut, 10541, c.filledTo, {}}};
        EXPECT_EQ(result.faults, faults);
        EXPECT_EQ(story.title, otherStory().title) << "texts stay as they were";

        // Encoding the story again shows which bytes were replaced: up to filledTo they match the
        // full file, and after it they still match otherStory's.
        const Bytes mixed = kind.bytes(story);
        EXPECT_EQ(mixed.substr(0, c.filledTo), fullBytes.substr(0, c.filledTo));
        EXPECT_EQ(mixed.substr(c.filledTo), otherBytes.substr(c.filledTo));
    }
}

// 100 extra bytes give 10641. The reader still fills all rules and music but reports the size.
TEST_F(DamagedStoryFiles, OverlongTableFileFillsEverythingAndSaysSo) {
    for (std::u16string_view file : {u"GAME.DAT2", u"GAME.DAT"}) {
        const FileKind& kind = kindOf(file);
        files.put(pathOf(file), kind.bytes(distinctStory()) + Bytes(100, '\x01'));
        Story story = Story::empty();
        const FileResult result = kind.read(story, files, kFolder);
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(mentions(result.error, u"file is 10641 bytes, expected 10541"));
        EXPECT_EQ(story.rules, distinctStory().rules) << nameOf(kind);
        EXPECT_EQ(story.bgm, distinctStory().bgm) << nameOf(kind);
    }
}

// A table reader is given at most one byte more than a table file holds, with the size of the
// whole file: it reports that size.
TEST(TableBytes, ReportTheWholeFileSizeBeyondTheBytesGiven) {
    struct Case {
        FileResult (*read)(Story&, std::string_view, std::uint64_t);
        Bytes (*write)(const Story&);
    };
    for (const Case& c : {Case{readPlainTablesBytes, plainTablesBytes},
                          Case{readProtectedTablesBytes, protectedTablesBytes}}) {
        Story story = Story::empty();
        const FileResult result = c.read(story, c.write(distinctStory()) + "x", 5'000'000'000);
        EXPECT_FALSE(result);
        EXPECT_TRUE(mentions(result.error, u"file is 5000000000 bytes, expected 10541; read the "
                                           u"first 10541, the rest is ignored"));
        EXPECT_EQ(story.branches, distinctStory().branches);
    }
}

TEST_F(DamagedStoryFiles, ShortPlainTextFillsTheLinesItHolds) {
    const std::vector<Bytes> lines = crlfLines(plainTextBytes(distinctStory()));
    files.put(pathOf(u"SINARIO.DAT2"), crlfJoined({lines.begin(), lines.begin() + 100}));

    Story story = otherStory();
    const FileResult result = ReadPlainText(story, files, kFolder);
    EXPECT_FALSE(result);
    EXPECT_TRUE(
        mentions(result.error, pathOf(u"SINARIO.DAT2") + u": file has 100 lines, expected 3011"));
    const std::vector<FileFault> faults{{FileFault::Kind::ShortText, 100, 3011, 0, {}}};
    EXPECT_EQ(result.faults, faults);
    const Story full = distinctStory();
    EXPECT_EQ(story.title, full.title);
    // Lines 2..100 of the file are the first 99 page lines: pages 0..10 whole.
    EXPECT_EQ(story.lines[10], full.lines[10]);
    EXPECT_EQ(story.lines[11][0], u"old line");
    EXPECT_EQ(story.comments, otherStory().comments);
}

// 1 + 301*40 + 10 = 12051 lines of the expected 12643 are kept. Page 9 has all its columns and is
// rebuilt, while page 10 keeps its old lines.
TEST_F(DamagedStoryFiles, ShortProtectedTextRebuildsOnlyPagesWithAllTheirColumns) {
    const Story full = distinctStory();
    const std::vector<Bytes> lines = crlfLines(kindOf(u"SINARIO.DAT").bytes(full));
    // Up to column 40 of page 9.
    files.put(pathOf(u"SINARIO.DAT"),
              crlfJoined({lines.begin(), lines.begin() + 1 + 301 * 40 + 10}));

    Story story = otherStory();
    const FileResult result = ReadProtectedText(story, files, kFolder);
    EXPECT_FALSE(result);
    EXPECT_TRUE(mentions(result.error, pathOf(u"SINARIO.DAT") + u": file has 12051 lines, "
                                                                u"expected 12643"));
    EXPECT_EQ(story.title, full.title);
    EXPECT_EQ(story.lines[9], padded(full).lines[9]);
    EXPECT_EQ(story.lines[10], otherStory().lines[10]);
    EXPECT_EQ(story.comments, otherStory().comments);
}

// One extra line: the reader still fills everything, down to the comments, and reports the
// overlong file.
TEST_F(DamagedStoryFiles, OverlongTextFileFillsEverythingAndSaysSo) {
    for (std::u16string_view file : {u"SINARIO.DAT2", u"SINARIO.DAT"}) {
        const FileKind& kind = kindOf(file);
        files.put(pathOf(file), kind.bytes(distinctStory()) + "one more\r\n");
        Story story = otherStory();
        const FileResult result = kind.read(story, files, kFolder);
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(mentions(result.error, u"more than"));
        EXPECT_EQ(story.comments, distinctStory().comments) << nameOf(kind);
    }
}

// The first line loses its lead byte at the line end, and the last line has a lead byte followed
// by a space. Each bad byte becomes U+FFFD, the space stays, and the line count is unchanged, so
// comment 299 is still read from the right line.
TEST_F(DamagedStoryFiles, UndecodableBytesReadAsReplacementAndShiftNoLine) {
    for (std::u16string_view file : {u"SINARIO.DAT2", u"SINARIO.DAT"}) {
        const FileKind& kind = kindOf(file);
        std::vector<Bytes> lines = crlfLines(kind.bytes(distinctStory()));
        lines.front() = "A\x81"; // a lead byte cut off by the line end
        lines.back() = "\x81\x20"
                       "B"; // a lead byte without its second byte
        files.put(pathOf(file), crlfJoined(lines));

        Story story = Story::empty();
        const FileResult result = kind.read(story, files, kFolder);
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(mentions(result.error, u"line 1 holds bytes that are not code page 932"));
        const std::vector<FileFault> faults{{FileFault::Kind::Undecodable, 1, 0, 0, {}}};
        EXPECT_EQ(result.faults, faults) << "one fault for the first such line";
        EXPECT_EQ(story.title, u"A\uFFFD");
        EXPECT_EQ(story.comments[300], u"\uFFFD B");
        EXPECT_EQ(story.comments[299], distinctStory().comments[299]);
    }
}

TEST_F(DamagedStoryFiles, LinesEndAtCrWithAnOptionalLf) {
    files.put(pathOf(u"SINARIO.DAT2"), "title\r"
                                       "one\ntwo\r\n"
                                       "\nlf first\r\n"
                                       "\r"
                                       "last");
    Story story = otherStory();
    EXPECT_FALSE(ReadPlainText(story, files, kFolder)) << "five lines are not a story";
    EXPECT_EQ(story.title, u"title");
    EXPECT_EQ(story.lines[0][0], u"one\ntwo");
    EXPECT_EQ(story.lines[0][1], u"\nlf first");
    EXPECT_EQ(story.lines[0][2], Text());
    EXPECT_EQ(story.lines[0][3], u"last");
    EXPECT_EQ(story.lines[0][4], u"old line");
}

// Without the date folder each writer fails and names its path. It creates neither the folder nor
// any file.
TEST(StoryFileWriters, NeedTheDateFolderAndDoNotMakeIt) {
    MemoryFiles bare;
    bare.addFolder(kFolder);
    for (const FileKind& kind : kKinds) {
        const FileResult result = kind.write(distinctStory(), bare, kFolder);
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(mentions(result.error, kFolder + u"/date/" + Text(kind.file) + u": "));
    }
    EXPECT_EQ(bare.folders.count(kFolder + u"/date"), 0u);
    EXPECT_TRUE(bare.files.empty());
}

// failWrites is reset before the checks, so the next kind's first write succeeds. A failed write
// must leave the previous file's bytes in place.
TEST_F(DamagedStoryFiles, FailedWriteKeepsThePreviousFileAndNamesIt) {
    for (const FileKind& kind : kKinds) {
        ASSERT_TRUE(kind.write(otherStory(), files, kFolder));
        files.failWrites = true;
        const FileResult result = kind.write(distinctStory(), files, kFolder);
        files.failWrites = false;
        EXPECT_FALSE(result) << nameOf(kind);
        EXPECT_TRUE(
            mentions(result.error, pathOf(kind.file) + u": cannot write: No space left on device"));
        ASSERT_EQ(result.faults.size(), 1u);
        EXPECT_EQ(result.faults[0].kind, FileFault::Kind::CannotWrite);
        EXPECT_EQ(stored(kind.file), kind.bytes(otherStory())) << nameOf(kind);
    }
}

} // namespace
} // namespace kest
