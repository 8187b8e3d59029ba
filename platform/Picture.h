#pragma once

#include <QImage>
#include <QString>

namespace kest {

// Loads a BMP picture file (1, 4, 8, 16, 24 or 32 bits per pixel, RLE included) as 32-bit RGB.
// A file that is missing or holds no readable picture gives a null image.
QImage loadPicture(const QString& path);

} // namespace kest
