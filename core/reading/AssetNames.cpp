/*
 * Builds the relative names of a page's picture and music files, each a fixed folder and stem plus
 * a decimal number; backgroundFile sends the two special background numbers to the title and
 * ending pictures.
 */
#include "core/reading/AssetNames.h"

#include "core/text/TextUtil.h"

namespace kest {

Text titlePictureFile() {
    return u"gra/title.bmp";
}

Text endPictureFile() {
    return u"gra/end.bmp";
}

Text overlayFile() {
    return u"gra/amikake.bmp";
}

Text arrowFile(int i) {
    // The index counts from 0 and the file names from 1, so arrow 0 is gra/yazirus1.bmp.
    return u"gra/yazirus" + number(i + 1) + u".bmp";
}

Text backgroundFile(int n) {
    if (n == kTitleBackground)
        return titlePictureFile();
    if (n == kEndBackground)
        return endPictureFile();
    return u"gra/bg" + number(n) + u".bmp";
}

bool backgroundRequired(int n) {
    return n == kTitleBackground || n == kEndBackground;
}

Text characterFile(int n) {
    return u"gra/ch" + number(n) + u".bmp";
}

Text characterMaskFile(int n) {
    return u"gra/ch" + number(n) + u"s.bmp";
}

Text musicFile(int n) {
    return u"bgm/bgm" + number(n) + u".mid";
}

} // namespace kest
