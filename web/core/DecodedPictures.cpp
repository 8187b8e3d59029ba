/*
 * Keeps pictures the browser decoded, keyed by the bytes of the file they came from rather than by
 * its path, and answers the engine's synchronous decode from that map. keyOf reduces the bytes to
 * their length and two independent 64-bit hashes. add, has and decode all go through that one key,
 * so the same bytes under two paths share one entry. fromRgba turns the browser's RGBA output into
 * the engine's pixels before the page adds it.
 */
#include "web/core/DecodedPictures.h"

namespace kest::web {

namespace {

// Each byte is xored into the state and the state is then multiplied by a fixed odd constant; an
// empty view returns the starting constant unchanged.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Eight bytes at a time, mixed as splitmix64 does: unrelated to FNV-1a, so that two files would
// have to collide in both at once.
std::uint64_t mixed(std::string_view bytes) {
    // Seeding with the length keeps apart inputs that differ only by trailing zero bytes: "ab" and
    // "ab\0" pack the same tail word, 'b' << 8 | 'a'.
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
    std::size_t i = 0;
    auto mix = [&h](std::uint64_t word) {
        std::uint64_t z = h + word + 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        h = z ^ (z >> 31);
    };
    // Each full word is read little-endian: because b runs from 7 down to 0, byte i ends in the
    // lowest eight bits and byte i + 7 in the highest.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        for (int b = 7; b >= 0; --b)
            word = word << 8 | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(b)]);
        mix(word);
    }
    std::uint64_t tail = 0;
    // The zero to seven leftover bytes are packed the same way, and mix runs even on an empty
    // tail, so 10 bytes mix twice and 16 bytes three times.
    for (std::size_t b = bytes.size(); b > i; --b)
        tail = tail << 8 | static_cast<unsigned char>(bytes[b - 1]);
    mix(tail);
    return h;
}

} // namespace

DecodedPictures::Key DecodedPictures::keyOf(std::string_view bytes) {
    return {bytes.size(), fnv1a(bytes), mixed(bytes)};
}

void DecodedPictures::add(std::string_view bytes, Image picture) {
    // Assignment replaces an earlier picture of the same bytes, so the last add wins; a null
    // picture is stored like any other and makes has true.
    pictures_[keyOf(bytes)] = std::move(picture);
}

bool DecodedPictures::has(std::string_view bytes) const {
    return pictures_.count(keyOf(bytes)) != 0;
}

Image DecodedPictures::decode(std::string_view bytes) {
    const auto it = pictures_.find(keyOf(bytes));
    // Bytes never added give a default Image.
    return it == pictures_.end() ? Image() : it->second;
}

Image fromRgba(int width, int height, std::string_view rgba) {
    // Rejects non-positive sizes and short data, computing the product in size_t; bytes past width
    // * height * 4 are ignored, so a 2 by 3 picture needs at least 24.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    Image picture = Image::toBeWritten(width, height);
    const auto* p = reinterpret_cast<const unsigned char*>(rgba.data());
    for (int y = 0; y < height; ++y) {
        Pixel* row = picture.row(y);
        for (int x = 0; x < width; ++x, p += 4)
            row[x] = kBlack | Pixel(p[0]) << 16 | Pixel(p[1]) << 8 | Pixel(p[2]);
    }
    return picture;
}

} // namespace kest::web
