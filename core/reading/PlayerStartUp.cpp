// Start-up and the picture files.
#include "core/reading/AssetNames.h"
#include "core/reading/Layout.h"
#include "core/reading/PictureCheck.h"
#include "core/reading/ReadingEngine.h"
#include "core/story/StoryFiles.h"

namespace kest {

Image ReadingEngine::blackFrame() {
    return Image(layout::kFrameWidth, layout::kFrameHeight);
}

void ReadingEngine::startBlack() {
    const Image black = blackFrame();
    screen.setPicture(black);
    P.setPicture(black);
    Pic1.setPicture(black);
}

ReadingEngine::ReadingEngine(Path folder, ReadingServices services)
    : folder_(std::move(folder)), services_(std::move(services)) {
    startBlack();
    PlayerStartUp();
    settings = readSettingsFile(*services_.files, folder_);
    seen = readSeenPagesFile(*services_.files, folder_);
}

ReadingEngine::ReadingEngine(Path folder, ReadingServices services, Story given)
    : story(std::move(given)), folder_(std::move(folder)), services_(std::move(services)) {
    startBlack();
    bgmStatus = Bytes(16, ' ');
    showTitlePicture();
}

void ReadingEngine::PlayerStartUp() {
    FileSystem& files = *services_.files;
    bgmStatus = Bytes(16, ' ');

    // Each kind of file prefers its protected form. What a damaged file held is used as read;
    // the player reports nothing.
    if (files.exists(protectedTablesPath(folder_)))
        ReadProtectedTables(story, files, folder_);
    else if (files.exists(plainTablesPath(folder_)))
        ReadPlainTables(story, files, folder_);

    // A missing or empty cleared-game file is a story never finished.
    cleared = readClearedFile(files, folder_);
    flags[kClearedFlag] = cleared;

    if (files.exists(protectedTextPath(folder_)))
        ReadProtectedText(story, files, folder_);
    if (!files.exists(protectedTextPath(folder_)) && files.exists(plainTextPath(folder_)))
        ReadPlainText(story, files, folder_);

    showTitlePicture();
}

// The start-up pictures, then the title picture with no page read yet.
void ReadingEngine::showTitlePicture() {
    LoadStartupPictures();
    titlepic.surface.setPicture(loadRequiredPicture(titlePictureFile()));
    ++titleRevision;
    history.fill(kEmptyHistory);
}

Path ReadingEngine::programPath(std::u16string_view relative) const {
    return joinPath(folder_, relative);
}

Image ReadingEngine::loadPicture(const Path& path) {
    const std::optional<FileStamp> stamp = services_.files->stamp(path);
    if (stamp)
        if (std::optional<Image> known = pictureCache_.find(path, *stamp))
            return *known;
    const FileRead file = services_.files->read(path, kLargestPictureFile + 1);
    Image picture;
    if (file.ok && pictureFileAccepted(file.size, file.bytes) && services_.pictures)
        picture = services_.pictures->decode(file.bytes);
    // Only when the file did not change while it was read does its stamp stand for these bytes.
    if (stamp && file.ok && services_.files->stamp(path) == stamp)
        pictureCache_.store(path, *stamp, picture);
    return picture;
}

// Loads an optional picture into `into` when the file is there and reads as a picture; otherwise
// `into` keeps what it held.
void ReadingEngine::loadIfPresent(std::u16string_view relative, Image& into) {
    const Path path = programPath(relative);
    if (!services_.files->exists(path))
        return;
    Image picture = loadPicture(path);
    if (!picture.isNull())
        into = std::move(picture);
}

Image ReadingEngine::loadRequiredPicture(std::u16string_view relative) {
    Image picture = loadPicture(programPath(relative));
    if (picture.isNull())
        picture = Image(layout::kFrameWidth, layout::kFrameHeight);
    return picture;
}

void ReadingEngine::LoadStartupPictures() {
    for (int i = 0; i < 4; ++i)
        loadIfPresent(arrowFile(i), arrowImg[i]);

    Image overlay;
    loadIfPresent(overlayFile(), overlay);
    if (!overlay.isNull())
        Pic2.setPicture(std::move(overlay));

    yazitusi1.picture = 0;
    yazitusi2.picture = 2;
}

void ReadingEngine::LoadPagePictures() {
    for (int slot = 0; slot < 3; ++slot) {
        const int n = story.characters[currentPage][slot];
        loadIfPresent(characterFile(n), chrImg[slot]);
        loadIfPresent(characterMaskFile(n), chrsImg[slot]);
    }

    const int n = story.background[currentPage];
    if (backgroundRequired(n))
        bgImg = loadRequiredPicture(backgroundFile(n));
    else
        loadIfPresent(backgroundFile(n), bgImg);
}

} // namespace kest
