/*
 * Turns story numbers into picture and music paths relative to the game folder. The title and end
 * background numbers map to fixed pictures instead of the numbered pattern.
 */
#include "player/rules/AssetNames.h"

namespace kest {

QString titlePictureFile() {
    return QStringLiteral("gra/title.bmp");
}

QString endPictureFile() {
    return QStringLiteral("gra/end.bmp");
}

QString backgroundFile(int n) {
    if (n == kTitleBackground)
        return titlePictureFile();
    if (n == kEndBackground)
        return endPictureFile();
    // Any other number is formatted in, so 3 gives gra/bg3.bmp.
    return QStringLiteral("gra/bg%1.bmp").arg(n);
}

bool backgroundRequired(int n) {
    return n == kTitleBackground || n == kEndBackground;
}

QString characterFile(int n) {
    return QStringLiteral("gra/ch%1.bmp").arg(n);
}

QString characterMaskFile(int n) {
    return QStringLiteral("gra/ch%1s.bmp").arg(n);
}

QString musicFile(int n) {
    return QStringLiteral("bgm/bgm%1.mid").arg(n);
}

} // namespace kest
