#include "core/reading/Image.h"

#include <algorithm>
#include <cstdint>

namespace kest {

Image Image::toBeWritten(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0)
        return image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_.reset(new Pixel[image.count()]);
    return image;
}

Image::Image(int width, int height, Pixel fill) : Image(toBeWritten(width, height)) {
    if (pixels_)
        std::fill(pixels_.get(), pixels_.get() + count(), fill);
}

Pixel* Image::bits() {
    if (pixels_ && pixels_.use_count() > 1) {
        std::shared_ptr<Pixel[]> own(new Pixel[count()]);
        std::copy(pixels_.get(), pixels_.get() + count(), own.get());
        pixels_ = std::move(own);
    }
    return pixels_.get();
}

void Image::fill(Pixel value) {
    if (pixels_)
        std::fill(bits(), bits() + count(), value);
}

bool operator==(const Image& a, const Image& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_)
        return false;
    return a.pixels_ == b.pixels_ ||
           (a.pixels_ && b.pixels_ && std::equal(a.bits(), a.bits() + a.count(), b.bits()));
}

void blit(Image& dst, int x, int y, int w, int h, const Image& src, int sx, int sy, RasterOp op) {
    if (dst.isNull() || src.isNull() || w <= 0 || h <= 0)
        return;
    // Clip the rectangle so that both its source and its destination pixels exist; in 64 bits,
    // so that no place or size, however far out, overflows.
    using Wide = std::int64_t;
    const Wide left = std::max({Wide(0), -Wide(x), -Wide(sx)});
    const Wide top = std::max({Wide(0), -Wide(y), -Wide(sy)});
    const Wide right = std::min({Wide(w), Wide(dst.width()) - x, Wide(src.width()) - sx});
    const Wide bottom = std::min({Wide(h), Wide(dst.height()) - y, Wide(src.height()) - sy});
    if (left >= right || top >= bottom)
        return;
    // From here on every coordinate lies inside both pictures.
    const int dx = int(x + left), dy = int(y + top);
    const int fromX = int(sx + left), fromY = int(sy + top);
    const int columns = int(right - left), rows = int(bottom - top);

    // The alpha byte is always 0xFF; only the colour bits take part in the operation.
    constexpr Pixel kColour = 0x00FFFFFF;
    for (int r = 0; r < rows; ++r) {
        Pixel* d = dst.row(dy + r) + dx;
        const Pixel* s = src.row(fromY + r) + fromX;
        switch (op) {
        case RasterOp::SRCCOPY:
            std::copy(s, s + columns, d);
            break;
        case RasterOp::SRCAND:
            for (int c = 0; c < columns; ++c)
                d[c] = kBlack | ((d[c] & s[c]) & kColour);
            break;
        case RasterOp::SRCPAINT:
            for (int c = 0; c < columns; ++c)
                d[c] = kBlack | ((d[c] | s[c]) & kColour);
            break;
        }
    }
}

} // namespace kest
