#pragma once

#include "core/reading/Image.h"
#include "core/reading/Services.h"

#include <QImage>
#include <QString>

namespace kest {

// Loads a BMP picture file (1, 4, 8, 16, 24 or 32 bits per pixel, RLE included) as 32-bit RGB.
// A file that is missing, cut short (bmpComplete) or holds no readable picture gives a null image.
QImage loadPicture(const QString& path);

// Qt's BMP reader behind the engine's decoder interface. It keeps no state: any thread may use it.
class QtPictureDecoder final : public PictureDecoder {
public:
    Image decode(std::string_view bytes) override;
};

// One shared instance.
PictureDecoder& desktopPictures();

// Between the core's pictures and Qt's, both 32-bit RGB.
Image toImage(const QImage& picture);
QImage toQImage(const Image& picture);
// A view of the core's picture as a QImage without copying; valid while the picture is unchanged.
QImage viewOf(const Image& picture);

} // namespace kest
