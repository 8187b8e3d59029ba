/*
 * Drives the four story file readers and writers through damaged or missing files and folders.
 * Each case writes a file from one story, damages it on disk, reads it into a different story, and
 * then checks both the error text and which parts of the story the reader replaced. Partial reads
 * are located by writing the half-filled story back out and comparing its bytes with the files of
 * the two source stories. The writer cases check that a write never creates the date folder and
 * that the previous file stays whole when the disk fills.
 */
#include "story/StoryFiles.h"
#include "tests/story/StorySamples.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace kest {
namespace {

using test::crlfLines;
using test::distinctStory;

// A story unlike distinctStory() everywhere, to see which parts a reader filled.
Story otherStory() {
    // Only the title, page lines, comments, branches and music are changed from the editor
    // defaults.
    Story story = Story::editorDefaults();
    story.title = QStringLiteral("old title");
    for (auto& page : story.lines)
        page.fill(QStringLiteral("old line"));
    story.comments.fill(QStringLiteral("old comment"));
    for (auto& row : story.branches)
        row.fill(-7);
    story.bgm.fill(250);
    return story;
}

using Reader = std::function<FileResult(Story&, const QString&)>;
using Writer = std::function<FileResult(const Story&, const QString&)>;

// Tests also pick entries from kKinds by position: 0 and 2 are the table files, 1 and 3 the text
// files.
struct FileKind {
    const char* file;
    Reader read;
    Writer write;
};

// The four files, each with its reader and its writer as the editor calls them.
const FileKind kKinds[] = {
    {"GAME.DAT2", ReadPlainTables, WritePlainTables},
    {"SINARIO.DAT2", ReadPlainText, WritePlainText},
    {"GAME.DAT", ReadProtectedTables, WriteProtectedTables},
    {"SINARIO.DAT", ReadProtectedText,
     [](const Story& s, const QString& folder) {
         // Pads a copy, so the caller's story is untouched, and builds the column table from the
         // padded lines before writing.
         Story padded = s;
         PadLines(padded);
         return WriteProtectedText(padded, BuildColumnTable(padded), folder);
     }},
};

class DamagedStoryFiles : public ::testing::Test {
protected:
    // Writers need date/ to exist, so every test starts with it made; the one test that needs it
    // missing uses a folder of its own.
    void SetUp() override { dir.mkdir(QStringLiteral("date")); }
    // Path of a story file relative to the temporary folder, e.g. rel("GAME.DAT") gives
    // date/GAME.DAT.
    QString rel(const char* file) const { return QStringLiteral("date/") + QLatin1String(file); }
    test::TempDir dir;
};

TEST_F(DamagedStoryFiles, MissingFileLeavesTheStoryUnchanged) {
    for (const FileKind& kind : kKinds) {
        Story story = distinctStory();
        const FileResult result = kind.read(story, dir.path());
        EXPECT_FALSE(result) << kind.file;
        // The error names the full path of the missing file inside the date folder.
        EXPECT_TRUE(result.error.contains(dir.file(rel(kind.file)))) << result.error.toStdString();
        // A failed open must change nothing, so every field still equals a fresh distinctStory().
        EXPECT_EQ(story, distinctStory()) << kind.file;
    }
}

TEST_F(DamagedStoryFiles, FolderInPlaceOfTheFileReadsAsMissing) {
    for (const FileKind& kind : kKinds) {
        // The four file names differ, so the folders made in earlier rounds do not affect later
        // ones.
        dir.mkdir(rel(kind.file));
        Story story = distinctStory();
        EXPECT_FALSE(kind.read(story, dir.path())) << kind.file;
        EXPECT_EQ(story, distinctStory()) << kind.file;
    }
}

// Cuts a table file and checks that the reader took exactly the whole entries before the cut.
TEST_F(DamagedStoryFiles, ShortTableFileFillsTheEntriesItHolds) {
    struct Case {
        const char* file;
        qsizetype cut;      // bytes left in the file
        qsizetype filledTo; // bytes whose entries were read: a half integer is not
    };
    // Branches are two-byte entries starting at 1505. A cut at 2000 leaves 495 bytes of them, an
    // odd count, so the entry at 1999 is only half there and is skipped. A cut at 5000 lies in the
    // second rule plane (3317 + 903 = 4220 onwards), whose entries are single bytes, so every byte
    // before the cut counts. A cut of 0 fills nothing.
    const Case cases[] = {
        {"GAME.DAT2", 0, 0},        {"GAME.DAT2", 5000, 5000}, // into the second rule plane
        {"GAME.DAT2", 2000, 1999},                             // through a branch target
        {"GAME.DAT", 8001, 8000}, // through a branch target, which follows the rules there
        {"GAME.DAT", 10540, 10540},
    };
    const Story full = distinctStory();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cut at " + std::to_string(c.cut));
        // Every case names a table file present in kKinds, so the search always finds one.
        const FileKind& kind = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                             [&](auto& k) { return qstrcmp(k.file, c.file) == 0; });
        // Each story is written once to learn its exact bytes; the second write is then
        // overwritten by the cut copy of the first.
        ASSERT_TRUE(kind.write(full, dir.path()));
        const QByteArray fullBytes = dir.read(rel(c.file));
        ASSERT_TRUE(kind.write(otherStory(), dir.path()));
        const QByteArray otherBytes = dir.read(rel(c.file));
        dir.write(rel(c.file), fullBytes.left(c.cut));

        Story story = otherStory();
        const FileResult result = kind.read(story, dir.path());
        EXPECT_FALSE(result);
        // Whatever the cut, the error reports the short size against the 10541 bytes of a whole
        // table file.
        EXPECT_TRUE(
            result.error.contains(QStringLiteral("file is %1 bytes, expected 10541").arg(c.cut)))
            << result.error.toStdString();
        // Table readers leave texts alone, so the title keeps its old value.
        EXPECT_EQ(story.title, otherStory().title) << "texts stay as they were";

        // Writing the half-filled story back shows what the reader filled: bytes before filledTo
        // must come from the full story, the rest unchanged from otherStory().
        ASSERT_TRUE(kind.write(story, dir.path()));
        const QByteArray mixed = dir.read(rel(c.file));
        EXPECT_EQ(mixed.left(c.filledTo), fullBytes.left(c.filledTo));
        EXPECT_EQ(mixed.mid(c.filledTo), otherBytes.mid(c.filledTo));
    }
}

TEST_F(DamagedStoryFiles, OverlongTableFileFillsEverythingAndSaysSo) {
    for (const char* file : {"GAME.DAT2", "GAME.DAT"}) {
        // kKinds[0] is the plain table file and kKinds[2] the protected one.
        const FileKind& kind = qstrcmp(file, "GAME.DAT2") == 0 ? kKinds[0] : kKinds[2];
        ASSERT_TRUE(kind.write(distinctStory(), dir.path()));
        // 100 extra bytes make 10641, which the reader reports, yet it still reads every entry of
        // the first 10541.
        dir.write(rel(file), dir.read(rel(file)) + QByteArray(100, '\x01'));
        // Starting from Story::empty() means the rules and music compared afterwards can only have
        // come from the file.
        Story story = Story::empty();
        const FileResult result = kind.read(story, dir.path());
        EXPECT_FALSE(result) << file;
        EXPECT_TRUE(result.error.contains(QStringLiteral("file is 10641 bytes, expected 10541")))
            << result.error.toStdString();
        EXPECT_EQ(story.rules, distinctStory().rules) << file;
        EXPECT_EQ(story.bgm, distinctStory().bgm) << file;
    }
}

TEST_F(DamagedStoryFiles, ShortPlainTextFillsTheLinesItHolds) {
    ASSERT_TRUE(WritePlainText(distinctStory(), dir.path()));
    const QList<QByteArray> lines = crlfLines(dir.read(rel("SINARIO.DAT2")));
    // Keeps the first 100 lines and ends them with CRLF, as a whole file ends.
    dir.write(rel("SINARIO.DAT2"), lines.mid(0, 100).join("\r\n") + "\r\n");

    Story story = otherStory();
    const FileResult result = ReadPlainText(story, dir.path());
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains(QStringLiteral("file has 100 lines, expected 3011")))
        << result.error.toStdString();
    const Story full = distinctStory();
    EXPECT_EQ(story.title, full.title);
    // Lines 2..100 of the file are the first 99 page lines: pages 0..10 whole.
    EXPECT_EQ(story.lines[10], full.lines[10]);
    EXPECT_EQ(story.lines[11][0], QStringLiteral("old line"));
    // Comments follow all page lines, so none of them was reached.
    EXPECT_EQ(story.comments, otherStory().comments);
}

TEST_F(DamagedStoryFiles, ShortProtectedTextRebuildsOnlyPagesWithAllTheirColumns) {
    const Story full = distinctStory();
    ASSERT_TRUE(kKinds[3].write(full, dir.path()));
    const QList<QByteArray> lines = crlfLines(dir.read(rel("SINARIO.DAT")));
    // Up to column 40 of page 9.
    dir.write(rel("SINARIO.DAT"), lines.mid(0, 1 + 301 * 40 + 10).join("\r\n") + "\r\n");

    // The protected text runs column by column, 301 lines per column after the title, so 1 + 301 ×
    // 40 + 10 lines end with column 40 of pages 0..9.
    Story story = otherStory();
    const FileResult result = ReadProtectedText(story, dir.path());
    EXPECT_FALSE(result);
    // A whole file has 12643 lines, that is 1 + 301 × 42.
    EXPECT_TRUE(result.error.contains(QStringLiteral("expected 12643")))
        << result.error.toStdString();
    EXPECT_EQ(story.title, full.title);
    Story padded = full;
    PadLines(padded);
    // Page 9 got its last column and matches the padded lines the writer stored; page 10 lacked
    // that column and stays as it was.
    EXPECT_EQ(story.lines[9], padded.lines[9]);
    EXPECT_EQ(story.lines[10], otherStory().lines[10]);
    EXPECT_EQ(story.comments, otherStory().comments);
}

TEST_F(DamagedStoryFiles, OverlongTextFileFillsEverythingAndSaysSo) {
    // kKinds[1] and kKinds[3] are the two text files.
    for (int k : {1, 3}) {
        const FileKind& kind = kKinds[k];
        ASSERT_TRUE(kind.write(distinctStory(), dir.path()));
        // With one line past the end, the reader still fills everything down to the last comment
        // and reports the excess.
        dir.write(rel(kind.file), dir.read(rel(kind.file)) + "one more\r\n");
        Story story = otherStory();
        const FileResult result = kind.read(story, dir.path());
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(result.error.contains(QStringLiteral("more than")))
            << result.error.toStdString();
        EXPECT_EQ(story.comments, distinctStory().comments) << kind.file;
    }
}

TEST_F(DamagedStoryFiles, UndecodableBytesReadAsReplacementAndShiftNoLine) {
    for (int k : {1, 3}) {
        const FileKind& kind = kKinds[k];
        ASSERT_TRUE(kind.write(distinctStory(), dir.path()));
        QList<QByteArray> lines = crlfLines(dir.read(rel(kind.file)));
        lines[0] = QByteArray("A\x81"); // a lead byte cut off by the line end
        lines.last() = QByteArray("\x81\x20"
                                  "B"); // a lead byte without its second byte
        dir.write(rel(kind.file), lines.join("\r\n") + "\r\n");

        Story story = Story::empty();
        const FileResult result = kind.read(story, dir.path());
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(
            result.error.contains(QStringLiteral("line 1 holds bytes that are not code page 932")))
            << result.error.toStdString();
        // The cut lead byte becomes one U+FFFD and the A before it is kept.
        EXPECT_EQ(story.title, QStringLiteral("A\uFFFD"));
        // The stray lead byte becomes U+FFFD without swallowing the space after it, and comment
        // 299 is intact, so no line shifted.
        EXPECT_EQ(story.comments[300], QStringLiteral("\uFFFD B"));
        EXPECT_EQ(story.comments[299], distinctStory().comments[299]);
    }
}

TEST_F(DamagedStoryFiles, LinesEndAtCrWithAnOptionalLf) {
    // A CR ends a line, and an LF right after it belongs to that ending; a lone LF stays inside
    // the line, and the unterminated last line still counts.
    dir.write(rel("SINARIO.DAT2"), QByteArray("title\r"
                                              "one\ntwo\r\n"
                                              "\nlf first\r\n"
                                              "\r"
                                              "last"));
    Story story = otherStory();
    // Five lines fall far short of 3011, so the reader fails but still fills what it got.
    EXPECT_FALSE(ReadPlainText(story, dir.path())) << "five lines are not a story";
    EXPECT_EQ(story.title, QStringLiteral("title"));
    EXPECT_EQ(story.lines[0][0], QStringLiteral("one\ntwo"));
    EXPECT_EQ(story.lines[0][1], QStringLiteral("\nlf first"));
    EXPECT_EQ(story.lines[0][2], QString());
    EXPECT_EQ(story.lines[0][3], QStringLiteral("last"));
    // Only four page lines followed the title, so the fifth keeps its old text.
    EXPECT_EQ(story.lines[0][4], QStringLiteral("old line"));
}

TEST_F(DamagedStoryFiles, WritersNeedTheDateFolderAndDoNotMakeIt) {
    // A fresh temporary folder without date/, unlike the fixture's.
    test::TempDir bare;
    for (const FileKind& kind : kKinds) {
        const FileResult result = kind.write(distinctStory(), bare.path());
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(result.error.contains(bare.path() + QStringLiteral("/date/") +
                                          QLatin1String(kind.file)))
            << result.error.toStdString();
    }
    // None of the four writers created date/ when it failed.
    EXPECT_FALSE(QDir(bare.file(QStringLiteral("date"))).exists());

    // A plain file named date blocks the folder; the writers fail and leave its contents alone.
    bare.write(QStringLiteral("date"), "a file, not a folder");
    for (const FileKind& kind : kKinds)
        EXPECT_FALSE(kind.write(distinctStory(), bare.path())) << kind.file;
    EXPECT_EQ(bare.read(QStringLiteral("date")), QByteArray("a file, not a folder"));
}

TEST_F(DamagedStoryFiles, WriterFailsOnAFolderInPlaceOfTheFile) {
    for (const FileKind& kind : kKinds) {
        // The writer must not remove or replace a folder standing where its file goes.
        dir.mkdir(rel(kind.file));
        EXPECT_FALSE(kind.write(distinctStory(), dir.path())) << kind.file;
        EXPECT_TRUE(QDir(dir.file(rel(kind.file))).exists()) << kind.file;
    }
}

// Lowers the file size limit of the process, so that writes beyond it fail as on a full disk.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // limit back.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Without this, SIGXFSZ would end the process when a write passes the limit; ignored, the
        // write fails with an error the writer can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(DamagedStoryFiles, FailedWriteLeavesThePreviousFileWhole) {
    for (const FileKind& kind : kKinds) {
        // An earlier, different file that the failed write must leave intact byte for byte.
        ASSERT_TRUE(kind.write(otherStory(), dir.path()));
        const QByteArray before = dir.read(rel(kind.file));
        FileResult result;
        {
            // 1000 bytes is below every story file size, e.g. a table file's 10541, so each write
            // is cut short. The limit is lifted at the closing brace, before anything is read or
            // written again.
            FileSizeLimit limit(1000);
            result = kind.write(distinctStory(), dir.path());
        }
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(result.error.contains(QLatin1String(kind.file))) << result.error.toStdString();
        EXPECT_EQ(dir.read(rel(kind.file)), before) << kind.file;
        // The count of one holds only because the previous round's file was removed at the end of
        // its loop.
        EXPECT_EQ(QDir(dir.file(QStringLiteral("date"))).entryList(QDir::Files).size(), 1)
            << "no temporary file is left behind";
        // Removes this kind's file so the next round's count is not thrown off.
        QFile::remove(dir.file(rel(kind.file)));
    }
}

} // namespace
} // namespace kest
