/*
 * Loads the player's pictures from the story folder: the arrows and the overlay once at startup,
 * and on each page the three character pictures with their masks and the background. Optional
 * files that are missing or unreadable leave the image that was held before. A background the
 * rules mark as required goes through loadRequiredPicture instead.
 */
#include "platform/FileProbe.h"
#include "platform/Picture.h"
#include "player/PlayerWindow.h"
#include "player/SurfaceBox.h"
#include "player/rules/AssetNames.h"

namespace kest {

namespace {

// Loads an optional picture into `into` when the file is there and reads as a picture; otherwise
// `into` keeps what it held.
void loadIfPresent(const QString& path, QImage& into) {
    if (!FileExists(path))
        return;
    QImage picture = loadPicture(path);
    if (!picture.isNull())
        into = std::move(picture);
}

} // namespace

void PlayerWindow::LoadStartupPictures() {
    // File numbers start at 1, so arrowImg[0] comes from yazirus1.bmp.
    for (int i = 0; i < 4; ++i)
        loadIfPresent(programPath(QStringLiteral("gra/yazirus%1.bmp").arg(i + 1)), arrowImg[i]);

    QImage overlay;
    loadIfPresent(programPath(QStringLiteral("gra/amikake.bmp")), overlay);
    // Without the overlay file, Pic2 keeps what it already held.
    if (!overlay.isNull())
        Pic2.setPicture(overlay);

    // Images 0 and 2 are the two arrows' resting pictures.
    yazitusi1->setPicture(arrowImg[0]);
    yazitusi2->setPicture(arrowImg[2]);
}

void PlayerWindow::LoadPagePictures() {
    for (int slot = 0; slot < 3; ++slot) {
        const int n = story.characters[currentPage][slot];
        // A missing file leaves the picture from an earlier page in that slot.
        loadIfPresent(programPath(characterFile(n)), chrImg[slot]);
        loadIfPresent(programPath(characterMaskFile(n)), chrsImg[slot]);
    }

    const int n = story.background[currentPage];
    if (backgroundRequired(n))
        bgImg = loadRequiredPicture(backgroundFile(n));
    else
        loadIfPresent(programPath(backgroundFile(n)), bgImg);
}

} // namespace kest
