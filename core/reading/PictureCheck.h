#pragma once

#include <cstdint>
#include <string_view>

namespace kest {

// Picture files larger than this are no pictures the player shows.
inline constexpr std::uint64_t kLargestPictureFile = std::uint64_t(256) * 1024 * 1024;

// True when bytes are a BMP file whose header makes sense and whose pixel data lies whole inside
// the file. Decoders leave the rows they could not read as they were; a file cut short is refused
// before decoding, by every front end alike, rather than shown with holes.
bool bmpComplete(std::string_view bytes);

// The file of `size` bytes, of which `bytes` were read, is one the player decodes and shows.
inline bool pictureFileAccepted(std::uint64_t size, std::string_view bytes) {
    return size <= kLargestPictureFile && bmpComplete(bytes);
}

} // namespace kest
