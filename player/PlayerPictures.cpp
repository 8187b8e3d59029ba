#include "platform/FileProbe.h"
#include "platform/Picture.h"
#include "player/PlayerWindow.h"
#include "player/SurfaceBox.h"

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
    for (int i = 0; i < 4; ++i)
        loadIfPresent(programPath(QStringLiteral("gra/yazirus%1.bmp").arg(i + 1)), arrowImg[i]);

    QImage overlay;
    loadIfPresent(programPath(QStringLiteral("gra/amikake.bmp")), overlay);
    if (!overlay.isNull())
        Pic2.setPicture(overlay);

    yazitusi1->setPicture(arrowImg[0]);
    yazitusi2->setPicture(arrowImg[2]);
}

void PlayerWindow::LoadPagePictures() {
    for (int slot = 0; slot < 3; ++slot) {
        const int n = story.characters[currentPage][slot];
        const QString base = programPath(QStringLiteral("gra/ch%1").arg(n));
        loadIfPresent(base + QStringLiteral(".bmp"), chrImg[slot]);
        loadIfPresent(base + QStringLiteral("s.bmp"), chrsImg[slot]);
    }

    const int n = story.background[currentPage];
    if (n == 0)
        bgImg = loadRequiredPicture(QStringLiteral("gra/title.bmp"));
    else if (n == 31)
        bgImg = loadRequiredPicture(QStringLiteral("gra/end.bmp"));
    else
        loadIfPresent(programPath(QStringLiteral("gra/bg%1.bmp").arg(n)), bgImg);
}

} // namespace kest
