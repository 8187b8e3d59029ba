#include "platform/FileProbe.h"
#include "player/PlayerWindow.h"
#include "player/SurfaceBox.h"
#include "player/rules/AssetNames.h"
#include "player/rules/SaveFiles.h"
#include "story/StoryFiles.h"

namespace kest {

void PlayerWindow::PlayerStartUp() {
    const QString& folder = env_.folder;
    bgmStatus = QByteArray(16, ' ');

    // Each kind of file prefers its protected form. What a damaged file held is used as read;
    // the player reports nothing.
    if (FileExists(protectedTablesPath(folder)))
        ReadProtectedTables(story, folder);
    else if (FileExists(plainTablesPath(folder)))
        ReadPlainTables(story, folder);

    // A missing or empty cleared-game file is a story never finished.
    cleared = readClearedFile(folder);
    flags[11] = cleared;

    if (FileExists(protectedTextPath(folder)))
        ReadProtectedText(story, folder);
    if (!FileExists(protectedTextPath(folder)) && FileExists(plainTextPath(folder)))
        ReadPlainText(story, folder);

    setWindowTitle(story.title);
    LoadStartupPictures();
    titlepic->setPicture(loadRequiredPicture(titlePictureFile()));
    history.fill(kEmptyHistory);
}

} // namespace kest
