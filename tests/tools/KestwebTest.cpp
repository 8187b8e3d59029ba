// kestweb run as an author runs it, and its export with a part missing: a game folder in, a web
// folder (or zip file) out, or nothing at all.
#include "core/story/Story.h"
#include "tests/support/EnglishProcess.h"
#include "tests/support/TempDir.h"
#include "tools/kestconv/StoryJson.h"
#include "tools/kestweb/WebExport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace kest {
namespace {

struct Outcome {
    // stdout is kept as well, since help text and unzip's listing are read from it.
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome run(const QString& program, const QStringList& args) {
    QProcess process;
    test::inEnglish(process);
    process.start(program, args);
    // The wait is generous, five minutes, for an export that subsets fonts and builds a zip.
    process.waitForFinished(300000);
    Outcome result;
    // -1 stands for a crash or kill rather than an exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

Outcome kestweb(const QStringList& args) {
    return run(QString::fromUtf8(KESTWEB_PATH), args);
}

// The characters a font file maps, read with Debian's fonttools.
QString charactersOfFont(const QString& font) {
    // A short Python script with fontTools prints every code point in the font's best character
    // map as UTF-8. The exit code is only expected, so the output is returned even on failure.
    const Outcome read = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import sys\nfrom fontTools.ttLib import TTFont\n"
                                             "sys.stdout.buffer.write(''.join(chr(c) for c in "
                                             "TTFont(sys.argv[1]).getBestCmap()).encode('utf-8'))"),
                              font});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    return read.out;
}

class Kestweb : public ::testing::Test {
protected:
    // Each test starts from a game folder with both file pairs, a picture, a text file, a music
    // file and a save. The contents are markers only; tests check presence and non-zero size.
    Kestweb() {
        Story story = Story::editorDefaults();
        story.title = u"鴎の森";
        story.lines[0][0] = u"鴎が鳴いた。";
        story.comments[0] = u"栞";
        // Both pairs: the page gets the protected files, which the player reads.
        EXPECT_TRUE(storyjson::writeFolder(story, game(), false));
        EXPECT_TRUE(storyjson::writeFolder(story, game(), true));
        dir.write(QStringLiteral("game/gra/title.bmp"), "BM");
        dir.write(QStringLiteral("game/gra/notes.txt"), "not for the page");
        dir.write(QStringLiteral("game/bgm/bgm1.mid"), "MThd");
        dir.write(QStringLiteral("game/save/flag1.DAT"), QByteArray(56, '\0'));
    }
    QString game() const { return dir.file(QStringLiteral("game")); }
    QString out() const { return dir.file(QStringLiteral("web")); }
    // What lies in the temporary folder besides the game folder.
    QStringList leftovers() const {
        // Hidden entries are listed too, so a leftover temporary file or folder from an export
        // shows up.
        QStringList names =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("game"));
        return names;
    }
    QJsonObject manifest() const {
        QFile file(QDir(out()).filePath(QStringLiteral("story.json")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // A missing or unreadable manifest gives an empty object, so the later checks fail instead
        // of crashing.
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    test::TempDir dir;
};

TEST_F(Kestweb, WritesAWebFolderWithTheStoryItsFilesAndFontsForItsCharacters) {
    const Outcome done = kestweb({game(), out()});
    ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_TRUE(done.err.isEmpty()) << done.err.toStdString();
    for (const char* file :
         {"index.html", "reader.js", "synth.js", "reader.css", "kestcore.js", "kestcore.wasm",
          "music/libfluidsynth.js", "music/js-synthesizer.worklet.js", "music/default-GM.sf2",
          "fonts/mincho.woff2", "fonts/gothic.woff2", "fonts/LICENSE.txt", "date/GAME.DAT",
          "date/SINARIO.DAT", "gra/title.bmp", "bgm/bgm1.mid"})
        EXPECT_TRUE(QFileInfo(QDir(out()).filePath(QString::fromLatin1(file))).size() > 0) << file;
    // The reader's saves stay the reader's; files the player never opens stay behind.
    for (const char* file :
         {"save", "gra/notes.txt", "reader-texts.txt", "date/GAME.DAT2", "date/SINARIO.DAT2"})
        EXPECT_FALSE(QFileInfo::exists(QDir(out()).filePath(QString::fromLatin1(file)))) << file;

    const QJsonObject m = manifest();
    EXPECT_EQ(m.value(QStringLiteral("title")).toString(), QStringLiteral("鴎の森"));
    EXPECT_EQ(m.value(QStringLiteral("folder")).toString(), QStringLiteral("game"));
    // The manifest lists only the files the page loads, in this order: data files, then picture,
    // then music.
    EXPECT_EQ(m.value(QStringLiteral("files")).toArray(),
              QJsonArray::fromStringList(
                  {QStringLiteral("date/GAME.DAT"), QStringLiteral("date/SINARIO.DAT"),
                   QStringLiteral("gra/title.bmp"), QStringLiteral("bgm/bgm1.mid")}));
    QFile page(QDir(out()).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(page.readAll()).contains(QStringLiteral("<title>鴎の森</title>")));

    // Both faces hold the story's characters and the reader's own, and nothing else of the
    // thousands the full faces have.
    for (const char* font : {"fonts/mincho.woff2", "fonts/gothic.woff2"}) {
        const QString mapped = charactersOfFont(QDir(out()).filePath(QString::fromLatin1(font)));
        // The string mixes the story's own characters with ones from the reader's interface texts,
        // all of which must be in both subset fonts.
        for (const QChar c : QStringLiteral("鴎栞森鳴始める続きからセーブ本当に終了しますか？１"))
            EXPECT_TRUE(mapped.contains(c)) << font << " lacks " << QString(c).toStdString();
        // A character used nowhere must be absent, and fewer than 400 characters show the fonts
        // were cut down.
        EXPECT_FALSE(mapped.contains(u'鬱')) << font;
        EXPECT_LT(mapped.size(), 400) << font;
    }
}

TEST_F(Kestweb, ReplacesAWebFolderItMadeAndNothingElse) {
    ASSERT_EQ(kestweb({game(), out()}).exitCode, 0);
    dir.write(QStringLiteral("web/stale.txt"), "from before");
    // A second export over its own folder replaces it whole: the stale file goes and no temporary
    // entries remain.
    const Outcome again = kestweb({game(), out()});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(out()).filePath(QStringLiteral("stale.txt"))));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("web")});

    dir.write(QStringLiteral("mine/notes.txt"), "an author's own folder");
    // A folder without kestweb's own output is refused with exit 2 and its contents stay
    // untouched.
    const Outcome refused = kestweb({game(), dir.file(QStringLiteral("mine"))});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("no web folder made by kestweb")))
        << refused.err.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("mine/notes.txt")), "an author's own folder");
}

TEST_F(Kestweb, WritesOneZipFileOfTheWebFolder) {
    const QString zip = dir.file(QStringLiteral("web.zip"));
    // An existing zip at the target is replaced by the new one.
    dir.write(QStringLiteral("web.zip"), "an older zip");
    const Outcome done = kestweb({QStringLiteral("--zip"), game(), zip});
    ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
    // unzip -Z1 prints one entry name per line.
    const Outcome listed = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList entries = listed.out.split(u'\n', Qt::SkipEmptyParts);
    for (const char* entry : {"index.html", "story.json", "kestcore.wasm", "date/GAME.DAT",
                              "fonts/mincho.woff2", "music/default-GM.sf2"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(entry))) << entry;
    // Only the zip remains: no web folder or temporary files sit beside it.
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("web.zip")});
}

TEST_F(Kestweb, RefusesWhatItCannotUseAndLeavesNothingBehind) {
    dir.mkdir(QStringLiteral("empty/date"));
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{dir.file(QStringLiteral("empty")), out()}, 2, "no story"},
        {{dir.file(QStringLiteral("none")), out()}, 2, "no such folder"},
        {{game(), dir.file(QStringLiteral("no/such/web"))}, 2, "no such folder"},
        {{game()}, 2, "give GAMEFOLDER and OUT"},
        {{QStringLiteral("--zip"), game(), dir.file(QStringLiteral("empty"))}, 2, "is a folder"},
    };
    // Every refusal exits with 2 and must leave no web folder behind.
    for (const auto& c : cases) {
        const Outcome refused = kestweb(c.args);
        EXPECT_EQ(refused.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(refused.err.contains(QString::fromLatin1(c.message)))
            << refused.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out()));
    }
    const Outcome help = kestweb({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Help exits 0 and tells the author how to serve the output.
    EXPECT_TRUE(help.out.contains(QStringLiteral("python3 -m http.server -d OUT")));
}

TEST_F(Kestweb, APartThatCannotBeHadFailsTheWholeExport) {
    using webexport::Sources;
    // Each Sources value points one part at a path that does not exist, so that part cannot be
    // had.
    Sources noSoundfont;
    noSoundfont.soundfont = dir.file(QStringLiteral("none.sf2"));
    Sources noSubsetter;
    noSubsetter.subsetter = dir.file(QStringLiteral("no-pyftsubset"));
    Sources noZip;
    noZip.zip = dir.file(QStringLiteral("no-zip"));
    const struct {
        Sources sources;
        bool zip;
        const char* message;
    } cases[] = {
        {noSoundfont, false, "none.sf2: no such soundfont"},
        {noSubsetter, false, "cannot run"},
        {noZip, true, "cannot run"},
    };
    for (const auto& c : cases) {
        // exportWeb is called in-process here rather than through the program.
        const auto outcome = webexport::exportWeb(game(), out(), c.zip, c.sources);
        EXPECT_EQ(outcome.status, webexport::Outcome::Failed) << c.message;
        EXPECT_TRUE(outcome.error.contains(QString::fromLatin1(c.message)))
            << outcome.error.toStdString();
        // A failed export leaves nothing beside the game folder, not even a partial web folder or
        // zip.
        EXPECT_EQ(leftovers(), QStringList()) << c.message;
    }
}

} // namespace
} // namespace kest
