/*
 * Checks that a BMP's header is consistent and that its pixel data fits inside the bytes read. The
 * header is read in its short core form or its longer info form to find the sizes and the palette.
 * Plain rows are then measured by their padded stride, and run-length pictures are walked code by
 * code.
 */
#include "core/reading/PictureCheck.h"

#include <algorithm>

namespace kest {

namespace {

using Wide = std::int64_t;

// Little-endian reads with no bounds test of their own; bmpComplete checks the size before it
// reads at each offset.
std::uint32_t u32(std::string_view b, Wide at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t u16(std::string_view b, Wide at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Walks a run-length stream to its end-of-picture mark (or the end of its last row) and tells
// whether every code and its data lie inside the file.
bool runLengthComplete(std::string_view b, Wide at, Wide rows, bool fourBit) {
    const auto size = static_cast<Wide>(b.size());
    Wide rowsDone = 0;
    for (;;) {
        if (at + 2 > size)
            return false;
        const auto count = static_cast<unsigned char>(b[static_cast<std::size_t>(at)]);
        const auto code = static_cast<unsigned char>(b[static_cast<std::size_t>(at + 1)]);
        at += 2;
        // A non-zero count is an encoded run whose pixel value sits in the code byte, so no
        // further data follows it.
        if (count != 0)
            continue;
        // Code 0 ends a row, 1 ends the picture, 2 is a delta followed by two offset bytes, and
        // larger codes start an absolute run of that many pixels, padded to an even byte count. In
        // 4-bit form code 5 takes 3 bytes plus 1 byte of padding.
        if (code == 0) {
            if (++rowsDone >= rows)
                return true;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            at += 2;
        } else {
            const Wide bytes = fourBit ? (code + 1) / 2 : code;
            at += bytes + (bytes & 1);
            if (at > size)
                return false;
        }
    }
}

} // namespace

bool bmpComplete(std::string_view b) {
    const auto size = static_cast<Wide>(b.size());
    if (size < 18 || b[0] != 'B' || b[1] != 'M')
        return false;
    const Wide offset = u32(b, 10);
    const Wide infoSize = u32(b, 14);
    Wide width = 0, height = 0, bpp = 0, compression = 0, colours = 0, entry = 4;
    if (infoSize == 12 && size >= 26) {
        width = u16(b, 18);
        height = u16(b, 20);
        bpp = u16(b, 24);
        entry = 3;
    } else if (infoSize >= 40 && size >= 14 + 40) {
        width = static_cast<std::int32_t>(u32(b, 18));
        height = static_cast<std::int32_t>(u32(b, 22));
        bpp = u16(b, 28);
        compression = u32(b, 30);
        colours = u32(b, 46);
    } else {
        return false;
    }
    // A negative height marks a top-down picture; only its magnitude counts for the size.
    height = height < 0 ? -height : height;
    // Far beyond any picture the player shows, and it keeps the arithmetic below in range.
    constexpr Wide kLargestSide = 1 << 16;
    if (width <= 0 || height == 0 || width > kLargestSide || height > kLargestSide || bpp <= 0 ||
        bpp > 32)
        return false;
    // A palette of 8 bits or fewer defaults to 1 << bpp entries when the header gives 0; at 8 bpp
    // that is 256 entries of 4 bytes, or 3 bytes in the core form.
    if (bpp <= 8)
        colours = colours != 0 ? colours : (Wide(1) << bpp);
    else
        colours = 0;
    // The pixel data starts at the header's offset, but never before the end of the header and
    // palette.
    const Wide start = std::max(offset, 14 + infoSize + entry * colours);
    switch (compression) {
    case 0: // plain rows
    case 3: // plain rows with channel masks
        // Rows are padded to 4 bytes: 640 pixels at 24 bpp give (15360 + 31) / 32 * 4 = 1920 bytes
        // per row.
        return start + ((width * bpp + 31) / 32) * 4 * height <= size;
    case 1:
        return runLengthComplete(b, start, height, false);
    case 2:
        return runLengthComplete(b, start, height, true);
    default:
        return true; // the decoder decides
    }
}

} // namespace kest
