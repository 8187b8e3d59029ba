#include "platform/FileProbe.h"
#include "player/PlayerWindow.h"
#include "player/SurfaceBox.h"
#include "story/StoryFiles.h"

#include <QFile>

namespace kest {

namespace {

// The first byte of the cleared-game file; a missing or empty file is a story never finished.
std::uint8_t readCleared(const QString& path) {
    QFile file(path);
    char byte = 0;
    if (!file.open(QIODevice::ReadOnly) || file.read(&byte, 1) != 1)
        return 0;
    return static_cast<std::uint8_t>(byte);
}

} // namespace

void PlayerWindow::PlayerStartUp() {
    const QString& folder = env_.folder;
    bgmStatus = QByteArray(16, ' ');

    // Each kind of file prefers its protected form. What a damaged file held is used as read;
    // the player reports nothing.
    if (FileExists(protectedTablesPath(folder)))
        ReadProtectedTables(story, folder);
    else if (FileExists(plainTablesPath(folder)))
        ReadPlainTables(story, folder);

    cleared = readCleared(programPath(QStringLiteral("save/flag0.DAT")));
    flags[11] = cleared;

    if (FileExists(protectedTextPath(folder)))
        ReadProtectedText(story, folder);
    if (!FileExists(protectedTextPath(folder)) && FileExists(plainTextPath(folder)))
        ReadPlainText(story, folder);

    setWindowTitle(story.title);
    LoadStartupPictures();
    titlepic->setPicture(loadRequiredPicture(QStringLiteral("gra/title.bmp")));
    history.fill(kEmptyHistory);
}

} // namespace kest
