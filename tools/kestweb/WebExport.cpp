/*
 * Builds a folder that plays a game folder's story in a browser. exportWeb checks its inputs, then
 * makes a hidden temporary folder beside out, and layOut fills its "web" sub-folder with the
 * reader's files, the page with the title put in, the story files, the pictures and music, the
 * subset fonts, the soundfont and story.json. Then moveInto renames that folder to out, or zipInto
 * packs it and renames the archive to out, so out changes in one rename. The "generator" field of
 * story.json is what madeByKestweb checks before an earlier export may be replaced. Every helper
 * reports a failure as a translated message naming the file.
 */
#include "tools/kestweb/WebExport.h"

#include "core/reading/ReadingEngine.h"
#include "platform/DesktopFiles.h"
#include "platform/QtText.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <set>
#include <utility>

namespace kest::webexport {

namespace {

// Both are written into story.json by layOut and read back by madeByKestweb; if either changes,
// earlier exports are no longer recognised and are refused rather than replaced.
const QString kManifest = QStringLiteral("story.json");
const QString kGenerator = QStringLiteral("kestweb");

// A message for the author in the program's language.
QString said(const char* text) {
    // Translates under the context "WebExport", the same context the QT_TRANSLATE_NOOP marks name;
    // those marks only flag texts, and the lookup happens here.
    return QCoreApplication::translate("WebExport", text);
}

// Gives status Failed, which kestweb's main turns into exit status 1.
Outcome failed(const QString& error) {
    return {Outcome::Failed, error};
}

// QSaveFile writes to a temporary file and commit() replaces path only when every byte was
// written, so a short write or a failed commit leaves any earlier file at path as it was.
bool writeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot write: %2"))
                    .arg(path, file.errorString());
        return false;
    }
    return true;
}

// Reads the whole source into memory, and makes the target's parent folders first, so date/, gra/,
// bgm/, music/ and the reader's sub-folders appear as files arrive.
bool copyFile(const QString& from, const QString& to, QString& error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot read: %2"))
                    .arg(from, source.errorString());
        return false;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    return writeFile(to, source.readAll(), error);
}

// The story as the player reads it: each kind of file preferring its protected form.
Story readStory(const QString& game) {
    // Builds a ReadingEngine over the game folder with desktop file access and keeps only its
    // story.
    ReadingServices services;
    services.files = &desktopFiles();
    return ReadingEngine(toText(game), services).story;
}

// One of the four files being a regular file is enough; whether it can be read as a story is not
// checked here.
bool hasStory(const QString& game) {
    for (const char* name :
         {"date/GAME.DAT", "date/GAME.DAT2", "date/SINARIO.DAT", "date/SINARIO.DAT2"})
        if (QFileInfo(QDir(game).filePath(QString::fromLatin1(name))).isFile())
            return true;
    return false;
}

// Every character the page shows: the story's texts, the reader's own and printable ASCII.
QString charactersOf(const Story& story, const QByteArray& readerTexts) {
    // The set keeps each code point once, in the order it is first met, and codes below 0x20 such
    // as line breaks are dropped. For "ああA" followed by the ASCII range, the result starts "あA",
    // and 'A' is not added again later.
    std::set<char32_t> seen;
    QString all = toQString(story.title) + QString::fromUtf8(readerTexts);
    for (const auto& page : story.lines)
        for (const Text& line : page)
            all += toQString(line);
    for (const Text& comment : story.comments)
        all += toQString(comment);
    // Appends 0x20 through 0x7E, so both fonts always keep printable ASCII whatever the story
    // holds.
    for (char c = ' '; c <= '~'; ++c)
        all += QLatin1Char(c);
    QString out;
    for (const char32_t c : all.toUcs4())
        if (c >= 0x20 && seen.insert(c).second)
            out += QString::fromUcs4(&c, 1);
    return out;
}

// Waits at most 300000 ms, five minutes, for the program to end. A program that cannot start, runs
// out of time, crashes or exits non-zero fails, and its trimmed standard error goes into the
// message.
bool run(const QString& program, const QStringList& args, const QString& workingDir,
         const QString& what, QString& error) {
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, args);
    if (!process.waitForStarted()) {
        error = said(QT_TRANSLATE_NOOP("WebExport", "cannot run %1 to %2 (is it installed?)"))
                    .arg(program, what);
        return false;
    }
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = said(QT_TRANSLATE_NOOP("WebExport", "%1 failed to %2: %3"))
                    .arg(program, what,
                         QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

// The files of a game folder's sub-folder that the player opens: regular files with the ending,
// in the case the player names them.
QStringList filesOf(const QString& game, const QString& folder, const QString& ending) {
    // endsWith is case-sensitive, so with ".bmp" a file named "A.BMP" is left out. The names are
    // sorted and relative to the game folder, as in "gra/a.bmp". A missing sub-folder gives an
    // empty list.
    QStringList names;
    const QDir dir(QDir(game).filePath(folder));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
        if (info.fileName().endsWith(ending))
            names << folder + u'/' + info.fileName();
    return names;
}

QString htmlEscaped(const QString& text) {
    // Escapes &, <, > and quotes, so a title such as "A & B" becomes "A &amp; B" and cannot break
    // the page's markup.
    return text.toHtmlEscaped();
}

// True when path is a folder that kestweb made: its manifest names kestweb.
bool madeByKestweb(const QString& path) {
    // A missing or unreadable manifest gives false, and so does text that is not a JSON object,
    // because its "generator" value is then undefined and never equals kGenerator.
    QFile manifest(QDir(path).filePath(kManifest));
    if (!manifest.open(QIODevice::ReadOnly))
        return false;
    return QJsonDocument::fromJson(manifest.readAll())
               .object()
               .value(QStringLiteral("generator")) == kGenerator;
}

// dir is the staging folder that is published and work is the scratch folder beside it. Files go
// in this order: reader files, page, story files, pictures and music, fonts, soundfont, and
// story.json last. The first failure returns at once, and an empty Outcome means Done.
Outcome layOut(const QString& game, const QString& dir, const QString& work,
               const Sources& sources) {
    QString error;
    // The reader's own files, as built into the program.
    QDirIterator reader(sources.reader, QDir::Files, QDirIterator::Subdirectories);
    // Walks the reader's built-in tree. reader-texts.txt is only read, for the font subset, and
    // index.html is written later with its title, so neither is copied as it stands.
    QByteArray readerTexts;
    while (reader.hasNext()) {
        const QString from = reader.next();
        const QString relative = QDir(sources.reader).relativeFilePath(from);
        if (relative == QStringLiteral("reader-texts.txt")) {
            QFile texts(from);
            // If reader-texts.txt cannot be opened, its characters are simply missing from the
            // subset, without an error.
            if (texts.open(QIODevice::ReadOnly))
                readerTexts = texts.readAll();
            continue;
        }
        if (relative == QStringLiteral("index.html"))
            continue;
        if (!copyFile(from, QDir(dir).filePath(relative), error))
            return failed(error);
    }

    const Story story = readStory(game);
    // The cleaned absolute path drops a trailing slash, so "/games/tale/" gives "tale". It becomes
    // the title when the story has none, and it goes into the manifest.
    const QString folderName = QFileInfo(QDir(game).absolutePath()).fileName();
    const QString title = story.title.empty() ? folderName : toQString(story.title);

    QFile page(QDir(sources.reader).filePath(QStringLiteral("index.html")));
    if (!page.open(QIODevice::ReadOnly))
        return failed(said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot read: %2"))
                          .arg(page.fileName(), page.errorString()));
    // Replaces every "@TITLE@" in the page with the escaped title in UTF-8.
    const QByteArray html = page.readAll().replace("@TITLE@", htmlEscaped(title).toUtf8());
    if (!writeFile(QDir(dir).filePath(QStringLiteral("index.html")), html, error))
        return failed(error);

    // The story files the player reads (each kind preferring its protected file), and the
    // pictures and music as the player finds them.
    QStringList files;
    // For each kind, the first of the protected and plain names that exists is taken, and break
    // stops there. With only GAME.DAT2 and SINARIO.DAT present, the list is date/GAME.DAT2 and
    // date/SINARIO.DAT. A kind with neither file is skipped.
    const std::pair<const char*, const char*> kinds[] = {{"date/GAME.DAT", "date/GAME.DAT2"},
                                                         {"date/SINARIO.DAT", "date/SINARIO.DAT2"}};
    for (const auto& [preferred, fallback] : kinds) {
        for (const char* name : {preferred, fallback}) {
            const QString relative = QString::fromLatin1(name);
            if (QFileInfo(QDir(game).filePath(relative)).isFile()) {
                files << relative;
                break;
            }
        }
    }
    files << filesOf(game, QStringLiteral("gra"), QStringLiteral(".bmp"))
          << filesOf(game, QStringLiteral("bgm"), QStringLiteral(".mid"));
    // The same list later becomes the manifest's "files", so it names exactly the story, picture
    // and music files copied here.
    for (const QString& relative : files)
        if (!copyFile(QDir(game).filePath(relative), QDir(dir).filePath(relative), error))
            return failed(error);

    // The faces of the desktop, subset to what the page shows.
    const QString characters = QDir(work).filePath(QStringLiteral("characters.txt"));
    // characters.txt goes into work, not dir, so it is used by the subsetter but never published.
    if (!writeFile(characters, charactersOf(story, readerTexts).toUtf8(), error))
        return failed(error);
    QDir(dir).mkpath(QStringLiteral("fonts"));
    // The entries refer to sources' strings, which outlive this loop.
    const struct {
        const QString& face;
        const char* name;
    } fonts[] = {{sources.mincho, "fonts/mincho.woff2"}, {sources.gothic, "fonts/gothic.woff2"}};
    for (const auto& font : fonts) {
        // Checking the font first gives a message that names its package, instead of a subsetter
        // error.
        if (!QFileInfo(font.face).isFile())
            return failed(said(QT_TRANSLATE_NOOP("WebExport",
                                                 "%1: no such font (Debian package fonts-ipafont)"))
                              .arg(font.face));
        const QString output = QDir(dir).filePath(QString::fromLatin1(font.name));
        // Runs the subsetter in work; each face is cut down to the characters in characters.txt
        // and written as woff2 into dir's fonts/ folder.
        if (!run(sources.subsetter,
                 {font.face, QStringLiteral("--text-file=") + characters,
                  QStringLiteral("--output-file=") + output, QStringLiteral("--flavor=woff2"),
                  QStringLiteral("--no-hinting"), QStringLiteral("--desubroutinize")},
                 work, said(QT_TRANSLATE_NOOP("WebExport", "subset %1")).arg(font.face), error))
            return failed(error);
    }
    if (!copyFile(sources.fontLicense, QDir(dir).filePath(QStringLiteral("fonts/LICENSE.txt")),
                  error))
        return failed(error);

    // The soundfont is checked, then copied as music/default-GM.sf2, and copyFile creates music/
    // if it is not there.
    if (!QFileInfo(sources.soundfont).isFile())
        return failed(
            said(QT_TRANSLATE_NOOP("WebExport",
                                   "%1: no such soundfont (Debian package timgm6mb-soundfont)"))
                .arg(sources.soundfont));
    if (!copyFile(sources.soundfont, QDir(dir).filePath(QStringLiteral("music/default-GM.sf2")),
                  error))
        return failed(error);

    // Written last, with the "generator" value that madeByKestweb looks for in a later export.
    QJsonObject manifest;
    manifest[QStringLiteral("format")] = 1;
    manifest[QStringLiteral("generator")] = kGenerator;
    manifest[QStringLiteral("folder")] = folderName;
    manifest[QStringLiteral("title")] = title;
    manifest[QStringLiteral("files")] = QJsonArray::fromStringList(files);
    if (!writeFile(QDir(dir).filePath(kManifest), QJsonDocument(manifest).toJson(), error))
        return failed(error);
    return {};
}

// Puts the finished folder at out, replacing a folder that kestweb made there before.
Outcome moveInto(const QString& staged, const QString& out, const QString& work) {
    // The target is checked again here, as well as in exportWeb. An old folder is renamed into
    // work as "previous" so that it can be put back if the next rename fails; on success it is
    // removed. Because work is beside out, both renames stay in one parent folder.
    const QFileInfo target(out);
    QString old;
    if (target.exists()) {
        if (!target.isDir() || !madeByKestweb(out))
            return {Outcome::BadInput,
                    said(QT_TRANSLATE_NOOP(
                             "WebExport", "%1: exists and is no web folder made by kestweb; choose "
                                          "another place or remove it"))
                        .arg(out)};
        old = QDir(work).filePath(QStringLiteral("previous"));
        if (!QDir().rename(out, old))
            return failed(
                said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot replace the folder")).arg(out));
    }
    if (!QDir().rename(staged, out)) {
        // The result of putting the old folder back is not checked; the failure is reported in
        // either case.
        if (!old.isEmpty())
            QDir().rename(old, out);
        return failed(said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot write the folder")).arg(out));
    }
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return {};
}

Outcome zipInto(const QString& staged, const QString& out, const QString& work,
                const Sources& sources) {
    // zip runs inside staged with ".", so the archive's paths begin at the folder's contents and
    // not at "web/". -r recurses, -X leaves out extra file attributes, -D stores no folder entries
    // and -q keeps zip quiet.
    const QString zipped = QDir(work).filePath(QStringLiteral("web.zip"));
    QString error;
    if (!run(sources.zip,
             {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-X"),
              QStringLiteral("-D"), zipped, QStringLiteral(".")},
             staged, said(QT_TRANSLATE_NOOP("WebExport", "write the zip file")), error))
        return failed(error);
    // A ".kestweb-old" left from an earlier run is removed first, since QFile::rename does not
    // overwrite. Then an existing out is moved aside, the archive is renamed in, and the old file
    // is either put back on failure or removed on success.
    QFile::remove(out + QStringLiteral(".kestweb-old"));
    const bool replacing = QFileInfo::exists(out);
    if (replacing && !QFile::rename(out, out + QStringLiteral(".kestweb-old")))
        return failed(said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot replace the file")).arg(out));
    if (!QFile::rename(zipped, out)) {
        if (replacing)
            QFile::rename(out + QStringLiteral(".kestweb-old"), out);
        return failed(
            said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot write the zip file")).arg(out));
    }
    if (replacing)
        QFile::remove(out + QStringLiteral(".kestweb-old"));
    return {};
}

} // namespace

// The checks run in order: game is a folder, it holds a story, out's parent exists, an existing
// out is a kestweb folder (without zip) or is not a folder (with zip). Each one gives BadInput,
// which ends as exit status 2.
Outcome exportWeb(const QString& game, const QString& out, bool zip, const Sources& sources) {
    if (!QFileInfo(game).isDir())
        return {Outcome::BadInput,
                said(QT_TRANSLATE_NOOP("WebExport", "%1: no such folder")).arg(game)};
    if (!hasStory(game))
        return {Outcome::BadInput,
                said(QT_TRANSLATE_NOOP("WebExport",
                                       "%1: no story: none of date/SINARIO.DAT, date/SINARIO.DAT2, "
                                       "date/GAME.DAT and date/GAME.DAT2 is there"))
                    .arg(game)};
    const QFileInfo target(out);
    const QString parent = target.absolutePath();
    if (!QFileInfo(parent).isDir())
        return {Outcome::BadInput,
                said(QT_TRANSLATE_NOOP("WebExport", "%1: no such folder")).arg(parent)};
    // Without zip, an existing file or a foreign folder at out is refused. With zip, any existing
    // file at out is replaced.
    if (target.exists() && !zip && !(target.isDir() && madeByKestweb(out)))
        return {Outcome::BadInput,
                said(QT_TRANSLATE_NOOP("WebExport",
                                       "%1: exists and is no web folder made by kestweb; choose "
                                       "another place or remove it"))
                    .arg(out)};
    if (zip && target.isDir())
        return {Outcome::BadInput,
                said(QT_TRANSLATE_NOOP("WebExport", "%1: is a folder; give a zip file's name"))
                    .arg(out)};

    // Everything is written beside out first, so that out changes in one step or not at all.
    QTemporaryDir work(QDir(parent).filePath(QStringLiteral(".%1-XXXXXX").arg(target.fileName())));
    // A template such as "/srv/.tale-XXXXXX" for out "/srv/tale" keeps the staging hidden and on
    // out's file system. The folder and whatever is left in it are removed when work goes out of
    // scope.
    if (!work.isValid())
        return failed(said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot write here: %2"))
                          .arg(parent, work.errorString()));
    // layOut writes here. moveInto renames it away, so the cleanup of work does not delete the
    // result.
    const QString staged = work.filePath(QStringLiteral("web"));
    if (!QDir().mkpath(staged))
        return failed(said(QT_TRANSLATE_NOOP("WebExport", "%1: cannot write here")).arg(parent));
    // A failure from layOut is returned as it stands, with its own status and message.
    if (Outcome laid = layOut(game, staged, work.path(), sources); laid.status != Outcome::Done)
        return laid;
    return zip ? zipInto(staged, out, work.path(), sources) : moveInto(staged, out, work.path());
}

} // namespace kest::webexport
