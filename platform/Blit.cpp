#include "platform/Blit.h"

#include <algorithm>

namespace kest {

Surface::Surface(QSize size, QRgb fill) : image_(size, QImage::Format_RGB32) {
    image_.fill(fill);
}

void Surface::setPicture(const QImage& picture) {
    image_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

void blit(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, RasterOp op) {
    if (dst.isNull() || src.isNull() || w <= 0 || h <= 0)
        return;
    if (dst.format() != QImage::Format_RGB32)
        dst = dst.convertToFormat(QImage::Format_RGB32);
    const QImage source =
        src.format() == QImage::Format_RGB32 ? src : src.convertToFormat(QImage::Format_RGB32);

    // Clip the rectangle so that both its source and its destination pixels exist; in 64 bits,
    // so that no place or size, however far out, overflows.
    const qint64 left64 = std::max({qint64(0), -qint64(x), -qint64(sx)});
    const qint64 top64 = std::max({qint64(0), -qint64(y), -qint64(sy)});
    const qint64 right64 =
        std::min({qint64(w), qint64(dst.width()) - x, qint64(source.width()) - sx});
    const qint64 bottom64 =
        std::min({qint64(h), qint64(dst.height()) - y, qint64(source.height()) - sy});
    if (left64 >= right64 || top64 >= bottom64)
        return;
    // From here on every coordinate lies inside both pictures.
    const int dx = int(x + left64), dy = int(y + top64);
    const int fromX = int(sx + left64), fromY = int(sy + top64);
    const int columns = int(right64 - left64), rows = int(bottom64 - top64);

    // The alpha byte of RGB32 is always 0xFF; only the colour bits take part in the operation.
    constexpr QRgb kColour = 0x00FFFFFF;
    for (int row = 0; row < rows; ++row) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(dy + row)) + dx;
        const auto* s = reinterpret_cast<const QRgb*>(source.constScanLine(fromY + row)) + fromX;
        switch (op) {
        case RasterOp::SRCCOPY:
            std::copy(s, s + columns, d);
            break;
        case RasterOp::SRCAND:
            for (int col = 0; col < columns; ++col)
                d[col] = 0xFF000000 | ((d[col] & s[col]) & kColour);
            break;
        case RasterOp::SRCPAINT:
            for (int col = 0; col < columns; ++col)
                d[col] = 0xFF000000 | ((d[col] | s[col]) & kColour);
            break;
        }
    }
}

} // namespace kest
