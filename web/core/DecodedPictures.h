#pragma once

#include "core/reading/Services.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>

namespace kest::web {

// The browser decodes pictures ahead, asynchronously; the engine asks for them synchronously. This
// decoder answers from what the page decoded, keyed by the file's bytes: the engine hands over only
// the bytes it read and checked, so the answer is the picture of exactly those bytes, whichever
// path they came from, and the same picture under two names is decoded once.
class DecodedPictures final : public PictureDecoder {
public:
    // The picture the browser decoded from bytes; a null picture records bytes it could not read.
    void add(std::string_view bytes, Image picture);
    bool has(std::string_view bytes) const;
    Image decode(std::string_view bytes) override;

private:
    // The size and two independent 64-bit hashes of the bytes.
    using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;
    static Key keyOf(std::string_view bytes);

    std::map<Key, Image> pictures_;
};

// A picture from the browser's RGBA bytes (rows top to bottom, 4 bytes a pixel): 32-bit RGB.
Image fromRgba(int width, int height, std::string_view rgba);

} // namespace kest::web
