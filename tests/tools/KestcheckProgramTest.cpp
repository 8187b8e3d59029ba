// kestcheck run as an author runs it: a story folder in, a report and an exit status out.
#include "tests/support/EnglishProcess.h"
#include "tests/support/TempDir.h"
#include "tests/tools/CheckStories.h"
#include "tools/kestconv/StoryJson.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace kest {
namespace {

// exitCode stays -1 when the program did not exit normally.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the kestcheck binary with an English locale, so the messages match the English strings
// checked below. It waits up to 60 seconds.
Outcome kestcheck(const QStringList& args) {
    QProcess process;
    test::inEnglish(process);
    process.start(QString::fromUtf8(KESTCHECK_PATH), args);
    process.waitForFinished(60000);
    Outcome run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    // Standard output is kept as bytes, which the tests decode as UTF-8 or parse as JSON. Standard
    // error is decoded as local 8-bit text.
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class KestcheckProgram : public ::testing::Test {
protected:
    QString path(const char* relative) const { return dir.file(QString::fromUtf8(relative)); }
    // A story folder with every picture the story names.
    QString folderWith(const Story& story) {
        const QString folder = path("story");
        EXPECT_TRUE(storyjson::writeFolder(story, folder, false));
        for (const char* file : {"gra/title.bmp", "gra/end.bmp", "gra/bg1.bmp"})
            dir.write(QStringLiteral("story/") + QString::fromLatin1(file), "x");
        return folder;
    }
    // Page 2's choice 0 leads to page 3 but is guarded by flag 1 and value 5. The tests expect the
    // checker to find every choice on page 2 closed.
    static Story lockedStory() {
        Story story = test::linearStory(3);
        test::setChoice(story, 2, 0, 3, {.minFlag = 1, .minValue = 5});
        return story;
    }
    test::TempDir dir;
};

// Exit status 0 means no errors and 1 means at least one error. The report also gives the route
// that reaches the locked page.
TEST_F(KestcheckProgram, ExitStatusSaysWhetherErrorsWereFound) {
    const Outcome clean = kestcheck({folderWith(test::linearStory(3))});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.out.contains("0 error(s), 0 warning(s)")) << clean.out.toStdString();

    const Outcome locked = kestcheck({folderWith(lockedStory())});
    EXPECT_EQ(locked.exitCode, 1);
    const QString text = QString::fromUtf8(locked.out);
    EXPECT_TRUE(text.contains(QStringLiteral("error: page 2: every choice is closed")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("route: 始める → p0 → p1 → p2")))
        << text.toStdString();
}

// With --json the same run prints one JSON object. The soft-lock's route has two entries, and the
// first play reaches only pages 0 to 2.
TEST_F(KestcheckProgram, JsonReportForMachines) {
    const Outcome run = kestcheck({QStringLiteral("--json"), folderWith(lockedStory())});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(root[QStringLiteral("errors")].toInt(), 1);
    EXPECT_TRUE(root[QStringLiteral("exact")].toBool());
    const QJsonObject first = root[QStringLiteral("findings")].toArray()[0].toObject();
    EXPECT_EQ(first[QStringLiteral("kind")].toString(), QStringLiteral("soft-lock"));
    EXPECT_EQ(first[QStringLiteral("page")].toInt(), 2);
    EXPECT_EQ(first[QStringLiteral("route")].toArray().size(), 2);
    EXPECT_EQ(first[QStringLiteral("routeEnds")].toInt(), 2);
    const QJsonArray reached =
        root[QStringLiteral("plays")][QStringLiteral("firstPlay")][QStringLiteral("pagesReached")]
            .toArray();
    EXPECT_EQ(reached, (QJsonArray{0, 1, 2}));
}

// A lone JSON file has no folder beside it, so pictures and music are skipped unless --assets
// names a folder. An empty folder reports the title picture as missing.
TEST_F(KestcheckProgram, JsonStoryFileAndAssetsFolder) {
    const QString json = path("s.json");
    ASSERT_TRUE(storyjson::writeJsonFile(lockedStory(), json));
    const Outcome run = kestcheck({json});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("pictures and music: not checked")) << run.out.toStdString();

    dir.mkdir(QStringLiteral("empty"));
    const Outcome assets = kestcheck({QStringLiteral("--assets"), path("empty"), json});
    EXPECT_TRUE(assets.out.contains("gra/title.bmp is missing")) << assets.out.toStdString();
}

// Each bad input or argument must exit with 2, name the culprit on standard error and print
// nothing on standard output. With no arguments at all, the usage text naming STORY is expected.
TEST_F(KestcheckProgram, BadInputExitsWithTwoAndNamesTheFile) {
    dir.mkdir(QStringLiteral("nothing"));
    dir.write(QStringLiteral("broken.json"), "{");
    const QString story = folderWith(test::linearStory(3));
    struct Case {
        QStringList args;
        QString inError;
    };
    const std::vector<Case> cases{
        {{path("missing")}, path("missing")},
        {{path("nothing")}, path("nothing")},
        {{path("broken.json")}, path("broken.json")},
        {{}, QStringLiteral("STORY")},
        {{QStringLiteral("--max-states"), QStringLiteral("lots"), story}, QStringLiteral("lots")},
        {{QStringLiteral("--map"), path("map.png"), story}, QStringLiteral("map.png")},
        {{QStringLiteral("--map"), path("no/such/dir/map.dot"), story}, QStringLiteral("map.dot")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome run = kestcheck(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.inError)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The rejected .png map must not be created.
    EXPECT_FALSE(QFileInfo::exists(path("map.png")));
}

TEST_F(KestcheckProgram, MapAndRoutes) {
    const QString story = folderWith(lockedStory());
    const Outcome dot = kestcheck({QStringLiteral("--map"), path("map.dot"), story});
    EXPECT_EQ(dot.exitCode, 1);
    // The map format follows the file extension: .dot gives a graph description and .svg gives a
    // picture. The status still reports the story's error.
    EXPECT_TRUE(dir.read(QStringLiteral("map.dot")).startsWith("digraph story {"));
    const Outcome svg = kestcheck({QStringLiteral("--map"), path("map.svg"), story});
    EXPECT_EQ(svg.exitCode, 1) << svg.err.toStdString();
    EXPECT_TRUE(dir.read(QStringLiteral("map.svg")).contains("<svg"));

    const Outcome routes =
        kestcheck({QStringLiteral("--routes"), folderWith(test::linearStory(3))});
    EXPECT_EQ(routes.exitCode, 0);
    EXPECT_TRUE(
        QString::fromUtf8(routes.out)
            .contains(QStringLiteral("route 1 (first play): p3 choice 0 「おわり」 → ending")))
        << routes.out.toStdString();
    const Outcome json = kestcheck(
        {QStringLiteral("--routes"), QStringLiteral("--json"), folderWith(test::linearStory(3))});
    const QJsonArray list =
        QJsonDocument::fromJson(json.out).object()[QStringLiteral("routes")].toArray();
    ASSERT_EQ(list.size(), 1) << json.out.toStdString();
    EXPECT_EQ(list[0][QStringLiteral("ends")].toString(), QStringLiteral("ending"));
    // The single route runs from page 0 to the ending on page 3, which gives four steps.
    EXPECT_EQ(list[0][QStringLiteral("steps")].toArray().size(), 4);

    const Outcome help = kestcheck({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--max-states"));
}

} // namespace
} // namespace kest
