#include "platform/Blit.h"

#include <algorithm>

namespace kest {

Surface::Surface(QSize size, QRgb fill) : image_(size, QImage::Format_RGB32) { image_.fill(fill); }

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

    // Clip the rectangle so that both its source and its destination pixels exist.
    int left = std::max({0, -x, -sx});
    int top = std::max({0, -y, -sy});
    int right = std::min({w, dst.width() - x, source.width() - sx});
    int bottom = std::min({h, dst.height() - y, source.height() - sy});
    if (left >= right || top >= bottom)
        return;

    // The alpha byte of RGB32 is always 0xFF; only the colour bits take part in the operation.
    constexpr QRgb kColour = 0x00FFFFFF;
    for (int row = top; row < bottom; ++row) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y + row)) + x;
        const auto* s = reinterpret_cast<const QRgb*>(source.constScanLine(sy + row)) + sx;
        switch (op) {
        case RasterOp::SRCCOPY:
            std::copy(s + left, s + right, d + left);
            break;
        case RasterOp::SRCAND:
            for (int col = left; col < right; ++col)
                d[col] = 0xFF000000 | ((d[col] & s[col]) & kColour);
            break;
        case RasterOp::SRCPAINT:
            for (int col = left; col < right; ++col)
                d[col] = 0xFF000000 | ((d[col] | s[col]) & kColour);
            break;
        }
    }
}

} // namespace kest
