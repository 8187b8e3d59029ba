#pragma once

#include "core/reading/Image.h"
#include "core/reading/Services.h"

#include <cstdint>
#include <string_view>

// BMP files for the core's tests, which run without Qt: pictures written as 24-bit BMP files, and
// a decoder that reads the uncompressed 24- and 32-bit BMP files these tests write.
namespace kest::test {

inline void putLe(Bytes& b, std::size_t at, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint32_t getLe(std::string_view b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return v;
}

// A 24-bit BMP file of the picture, rows bottom up as BMP files store them.
inline Bytes bmpOf(const Image& picture) {
    const int w = picture.width(), h = picture.height();
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    Bytes b(54 + stride * static_cast<std::size_t>(h), '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    putLe(b, 10, 54, 4);
    putLe(b, 14, 40, 4);
    putLe(b, 18, static_cast<std::uint32_t>(w), 4);
    putLe(b, 22, static_cast<std::uint32_t>(h), 4);
    putLe(b, 26, 1, 2);
    putLe(b, 28, 24, 2);
    for (int y = 0; y < h; ++y) {
        std::size_t at = 54 + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x, at += 3)
            putLe(b, at, picture.pixel(x, y) & 0xFFFFFF, 3);
    }
    return b;
}

inline Image solid(int width, int height, Pixel colour) {
    return Image(width, height, colour);
}

// Reads uncompressed 24- and 32-bit BMP files; anything else is no picture.
class TestPictureDecoder final : public PictureDecoder {
public:
    Image decode(std::string_view b) override {
        ++decoded;
        if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || getLe(b, 30, 4) != 0)
            return {};
        const auto offset = getLe(b, 10, 4);
        const auto width = static_cast<std::int32_t>(getLe(b, 18, 4));
        auto height = static_cast<std::int32_t>(getLe(b, 22, 4));
        const auto bpp = static_cast<int>(getLe(b, 28, 2));
        if ((bpp != 24 && bpp != 32) || width <= 0 || height == 0)
            return {};
        const bool bottomUp = height > 0;
        height = bottomUp ? height : -height;
        const std::size_t stride = (static_cast<std::size_t>(width) * bpp / 8 + 3) / 4 * 4;
        if (offset + stride * static_cast<std::size_t>(height) > b.size())
            return {};
        Image image(width, height);
        for (int y = 0; y < height; ++y) {
            const std::size_t row =
                offset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y,
                               kBlack | getLe(b, row + static_cast<std::size_t>(x) * (bpp / 8), 3));
        }
        return image;
    }
    int decoded = 0;
};

} // namespace kest::test
