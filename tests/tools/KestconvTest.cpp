/*
 * Tests run the kestconv program at KESTCONV_PATH as a child process with English messages. They
 * convert story folders to JSON and back, then compare the data files byte for byte with ones the
 * plain and protected writers produce directly. The Kestconv fixture owns a temporary folder;
 * convert requires a zero exit and nothing on stderr. Failure cases check a non-zero exit, the
 * wording of the error, and that no output is created or overwritten.
 */
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "tests/core/story/StorySamples.h"
#include "tests/support/EnglishProcess.h"
#include "tests/support/TempDir.h"
#include "tools/kestconv/StoryJson.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace kest {
namespace {

using test::distinctStory;

struct Outcome {
    // -1 marks a run that crashed or was killed, never a real exit code.
    int exitCode = -1;
    QString err;
};

Outcome kestconv(const QStringList& args) {
    QProcess process;
    test::inEnglish(process);
    process.start(QString::fromUtf8(KESTCONV_PATH), args);
    // Waits up to 60 seconds; stderr is decoded with the local 8-bit encoding.
    process.waitForFinished(60000);
    Outcome run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class Kestconv : public ::testing::Test {
protected:
    QString path(const char* relative) const { return dir.file(QString::fromUtf8(relative)); }
    QByteArray bytes(const char* relative) const { return dir.read(QString::fromUtf8(relative)); }
    // Any stderr text, even a warning, fails the conversion here, so conversions expected to warn
    // must call kestconv directly.
    void convert(const QStringList& args) {
        const Outcome run = kestconv(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    test::TempDir dir;
};

// A story whose texts test the conversion: blanks, empty texts, long lines, code page 932.
Story sampleStory() {
    Story story = distinctStory();
    // Spaces around the title check that blanks at both ends are kept.
    story.title = u" 題 ";
    story.lines[0][0].clear();
    story.lines[0][1] = u"～①ⅰ＼ ";
    // 45 copies of one wide character make a long line.
    story.lines[0][2] = toText(QString(45, QChar(u'長')));
    story.comments[1].clear();
    return story;
}

TEST_F(Kestconv, PlainPairSurvivesAJsonRoundTripByteForByte) {
    dir.mkdir(QStringLiteral("a/date"));
    const Story story = sampleStory();
    ASSERT_TRUE(WritePlainTables(story, path("a")));
    ASSERT_TRUE(WritePlainText(story, path("a")));
    convert({path("a"), path("s.json")});
    convert({path("s.json"), path("b")});
    EXPECT_EQ(bytes("b/date/GAME.DAT2"), bytes("a/date/GAME.DAT2"));
    EXPECT_EQ(bytes("b/date/SINARIO.DAT2"), bytes("a/date/SINARIO.DAT2"));
    // By default a plain folder converts back to the plain pair only.
    EXPECT_FALSE(QFileInfo::exists(path("b/date/GAME.DAT"))) << "only the plain pair is written";
}

TEST_F(Kestconv, ProtectedPairSurvivesAJsonRoundTripByteForByte) {
    dir.mkdir(QStringLiteral("a/date"));
    Story story = sampleStory();
    // The protected writers are fed a padded story, as the editor's protected save is.
    PadLines(story);
    ASSERT_TRUE(WriteProtectedTables(story, path("a")));
    ASSERT_TRUE(WriteProtectedText(story, BuildColumnTable(story), path("a")));
    convert({path("a"), path("s.json")});
    convert({QStringLiteral("--protected"), path("s.json"), path("b")});
    EXPECT_EQ(bytes("b/date/GAME.DAT"), bytes("a/date/GAME.DAT"));
    EXPECT_EQ(bytes("b/date/SINARIO.DAT"), bytes("a/date/SINARIO.DAT"));
}

TEST_F(Kestconv, ProtectedOutputIsWhatTheEditorsProtectedSaveWrites) {
    dir.mkdir(QStringLiteral("a/date"));
    const Story story = sampleStory();
    ASSERT_TRUE(WritePlainTables(story, path("a")));
    ASSERT_TRUE(WritePlainText(story, path("a")));
    // The converter pads on its own: its protected output equals padding and writing directly.
    convert({QStringLiteral("--protected"), path("a"), path("b")});

    dir.mkdir(QStringLiteral("c/date"));
    Story padded = story;
    PadLines(padded);
    ASSERT_TRUE(WriteProtectedTables(padded, path("c")));
    ASSERT_TRUE(WriteProtectedText(padded, BuildColumnTable(padded), path("c")));
    EXPECT_EQ(bytes("b/date/GAME.DAT"), bytes("c/date/GAME.DAT"));
    EXPECT_EQ(bytes("b/date/SINARIO.DAT"), bytes("c/date/SINARIO.DAT"));
}

TEST_F(Kestconv, FolderIsReadAsThePlayerReadsIt) {
    // Protected tables of one story beside the plain pair of another, no protected text.
    dir.mkdir(QStringLiteral("a/date"));
    Story protectedStory = Story::editorDefaults();
    protectedStory.bgm.fill(9);
    const Story plainStory = sampleStory();
    ASSERT_TRUE(WriteProtectedTables(protectedStory, path("a")));
    ASSERT_TRUE(WritePlainTables(plainStory, path("a")));
    ASSERT_TRUE(WritePlainText(plainStory, path("a")));

    // The reading order shows in the result: tables come from the protected file, while the text
    // comes from the plain pair because no protected text exists.
    convert({path("a"), path("b")});
    Story story = Story::empty();
    ASSERT_TRUE(ReadPlainTables(story, path("b")));
    ASSERT_TRUE(ReadPlainText(story, path("b")));
    EXPECT_EQ(story.bgm, protectedStory.bgm) << "protected tables first";
    EXPECT_EQ(story.lines, plainStory.lines) << "plain text when there is no protected one";

    // --plain reads only the plain pair, so its tables come through unchanged.
    convert({QStringLiteral("--plain"), path("a"), path("c")});
    EXPECT_EQ(bytes("c/date/GAME.DAT2"), bytes("a/date/GAME.DAT2"));

    // A kind with no file at all stays empty.
    dir.mkdir(QStringLiteral("d/date"));
    ASSERT_TRUE(WritePlainText(plainStory, path("d")));
    convert({path("d"), path("e")});
    Story tables = plainStory;
    ASSERT_TRUE(ReadPlainTables(tables, path("e")));
    // With no tables file, the read tables match an empty story's rules.
    EXPECT_EQ(tables.rules, Story::empty().rules);
}

TEST_F(Kestconv, FailuresExitNonZeroNameTheFaultAndWriteNothing) {
    dir.mkdir(QStringLiteral("short/date"));
    // A 5000-byte file is too short, so reading fails with a size error that names the file.
    dir.write(QStringLiteral("short/date/GAME.DAT2"), QByteArray(5000, '\0'));
    dir.write(QStringLiteral("bad.json"), "{ \"title\": ");
    dir.mkdir(QStringLiteral("empty"));
    // keep.json and afile must come through failed runs unchanged.
    dir.write(QStringLiteral("keep.json"), "previous");
    dir.write(QStringLiteral("afile"), "not a folder");
    ASSERT_TRUE(storyjson::writeJsonFile(Story::editorDefaults(), path("good.json")));

    struct Case {
        QStringList args;
        QString inError;
    };
    const Case cases[] = {
        {{}, QStringLiteral("expected FROM and TO")},
        {{path("short")}, QStringLiteral("expected FROM and TO")},
        {{QStringLiteral("--bogus"), path("short"), path("out.json")}, QStringLiteral("bogus")},
        {{path("missing"), path("out.json")}, path("missing") + QStringLiteral(": no such folder")},
        {{path("empty"), path("out.json")}, QStringLiteral("no story files")},
        {{path("short"), path("out.json")},
         path("short/date/GAME.DAT2") + QStringLiteral(": file is 5000 bytes, expected 10541")},
        {{path("bad.json"), path("out")}, path("bad.json") + QStringLiteral(": line 1, column")},
        {{path("nothere.json"), path("out")},
         path("nothere.json") + QStringLiteral(": cannot open")},
        {{QStringLiteral("--plain"), path("bad.json"), path("out")}, QStringLiteral("--plain")},
        {{QStringLiteral("--protected"), path("short"), path("out.json")},
         QStringLiteral("--protected")},
        {{path("short"), path("keep.json")}, path("short/date/GAME.DAT2")},
        {{path("good.json"), path("afile")}, path("afile")},
    };
    for (const Case& c : cases) {
        const QString shown = c.args.join(u' ');
        const Outcome run = kestconv(c.args);
        EXPECT_NE(run.exitCode, 0) << shown.toStdString();
        EXPECT_TRUE(run.err.contains(c.inError))
            << shown.toStdString() << " said: " << run.err.toStdString();
    }
    // No failed run may leave output behind.
    EXPECT_FALSE(QFileInfo::exists(path("out.json")));
    EXPECT_FALSE(QFileInfo::exists(path("out")));
    EXPECT_EQ(bytes("keep.json"), QByteArray("previous"));
    EXPECT_EQ(bytes("afile"), QByteArray("not a folder"));
}

TEST_F(Kestconv, TextsTheCodePageCannotHoldAreWrittenAsQuestionMarksWithAWarning) {
    Story story = Story::editorDefaults();
    // The é cannot be held in code page 932: the run still exits 0, but warns with the JSON path
    // of the text and writes a question mark in its place.
    story.lines[3][2] = u"café";
    ASSERT_TRUE(storyjson::writeJsonFile(story, path("s.json")));
    const Outcome run = kestconv({path("s.json"), path("out")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("warning: ") + path("s.json") +
                                 QStringLiteral(": pages[3].lines[2]: code page 932 cannot hold")))
        << run.err.toStdString();
    Story back = Story::empty();
    ASSERT_TRUE(ReadPlainText(back, path("out")));
    EXPECT_EQ(toQString(back.lines[3][2]), QStringLiteral("caf?"));
}

TEST_F(Kestconv, HelpExitsCleanly) {
    QProcess process;
    // --help exits 0 and prints its usage, naming --protected, on stdout.
    process.start(QString::fromUtf8(KESTCONV_PATH), {QStringLiteral("--help")});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().contains("--protected"));
}

} // namespace
} // namespace kest
