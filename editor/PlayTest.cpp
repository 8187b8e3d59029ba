#include "editor/PlayTest.h"

#include "platform/DesktopFiles.h"
#include "platform/FileMessages.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kest {

namespace {

// What the author is told when a play-test cannot be laid out.
namespace texts {
const char* const kNoFolder = QT_TRANSLATE_NOOP("PlayTest", "Cannot make the folder: %1");
const char* const kNoCopy = QT_TRANSLATE_NOOP("PlayTest", "Cannot copy: %1");
const char* const kNoScratch = QT_TRANSLATE_NOOP("PlayTest", "Cannot make the scratch folder: %1");
const char* const kNoSaveFolder = QT_TRANSLATE_NOOP("PlayTest", "Cannot make the save folder: %1");
} // namespace texts

// A text of this window in the editor's language.
QString said(const char* text) {
    return QCoreApplication::translate("PlayTest", text);
}

constexpr int kEndWait = 2000; // milliseconds a player gets to end before it is killed

// Copies the plain files of from into to; false with the file named when one fails.
bool copyFiles(const QString& from, const QString& to, QString* error) {
    if (!QDir().mkpath(to)) {
        *error = said(texts::kNoFolder).arg(QDir::toNativeSeparators(to));
        return false;
    }
    const QDir source(from);
    if (!source.exists())
        return true; // a story may have no pictures or no music yet
    for (const QFileInfo& file : source.entryInfoList(QDir::Files | QDir::Readable)) {
        const QString target = QDir(to).filePath(file.fileName());
        if (!QFile::copy(file.absoluteFilePath(), target)) {
            *error = said(texts::kNoCopy).arg(QDir::toNativeSeparators(file.absoluteFilePath()));
            return false;
        }
    }
    return true;
}

} // namespace

ProcessLauncher::ProcessLauncher() = default;

ProcessLauncher::~ProcessLauncher() {
    endAll();
}

void ProcessLauncher::endAll() {
    for (const auto& player : players_) {
        if (player->state() == QProcess::NotRunning)
            continue;
        player->terminate();
        if (!player->waitForFinished(kEndWait))
            player->kill();
        player->waitForFinished(kEndWait);
    }
    players_.clear();
}

bool ProcessLauncher::start(const QString& program, const QStringList& arguments, QString* error) {
    // One play-test at a time: the earlier one's folder makes way for the new one.
    endAll();
    auto player = std::make_unique<QProcess>();
    player->setProgram(program);
    player->setArguments(arguments);
    player->setProcessChannelMode(QProcess::ForwardedChannels);
    player->start();
    if (!player->waitForStarted()) {
        *error = player->errorString();
        return false;
    }
    players_.push_back(std::move(player));
    return true;
}

QStringList playerArguments(const QString& folder, int page, const FlagTable& flags) {
    QStringList values;
    for (int f = 1; f < kFlagCount; ++f)
        values << QString::number(flags[f]);
    return {QStringLiteral("--folder"), folder,
            QStringLiteral("--page"),   QString::number(page),
            QStringLiteral("--flags"),  values.join(QLatin1Char(','))};
}

ScratchFolder::ScratchFolder() : root_(QDir::temp().filePath(QStringLiteral("kestedit-XXXXXX"))) {}

ScratchFolder::~ScratchFolder() = default;

QString ScratchFolder::make(const Story& story, const QString& authorFolder, std::uint8_t cleared,
                            QString* error) {
    if (!root_.isValid()) {
        *error = said(texts::kNoScratch).arg(root_.errorString());
        return {};
    }
    // The earlier play folder makes way (its player has been ended).
    if (made_ > 0)
        QDir(QDir(root_.path()).filePath(QStringLiteral("play%1").arg(made_))).removeRecursively();
    const QString folder = QDir(root_.path()).filePath(QStringLiteral("play%1").arg(++made_));
    const auto fail = [&](const QString& why) {
        *error = why;
        QDir(folder).removeRecursively();
        return QString();
    };
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("date"))))
        return fail(said(texts::kNoFolder).arg(QDir::toNativeSeparators(folder)));
    if (const FileResult result = WritePlainTables(story, folder); !result)
        return fail(fileMessage(result));
    if (const FileResult result = WritePlainText(story, folder); !result)
        return fail(fileMessage(result));
    for (const QString& sub : {QStringLiteral("gra"), QStringLiteral("bgm")}) {
        QString why;
        if (!copyFiles(QDir(authorFolder).filePath(sub), QDir(folder).filePath(sub), &why))
            return fail(why);
    }
    if (!writeClearedFile(desktopFiles(), toText(folder), cleared))
        return fail(
            said(texts::kNoSaveFolder)
                .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("save")))));
    return folder;
}

} // namespace kest
