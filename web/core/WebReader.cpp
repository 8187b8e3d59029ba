/*
 * Joins the engine to the page. start builds the engine over the in-memory folder, the
 * decoded-picture map and the page's MCI, and it must run before keyPress, engine or frame, which
 * dereference engine_. The page asks pictureWanted which files to decode and hands each result
 * back through addDecoded, keyed by the file's bytes. frame converts the engine's screen to RGBA
 * only when its revision changes.
 */
#include "web/core/WebReader.h"

#include "core/reading/Layout.h"
#include "core/reading/PictureCheck.h"

#include <algorithm>

namespace kest::web {

void WebReader::start() {
    ReadingServices services;
    services.files = &files;
    services.pictures = &pictures;
    services.mci = &mci_;
    // The callback only sets a flag; the page reads it through ended().
    services.endProgram = [this] { ended_ = true; };
    // The page's folder is its own root: paths are relative, as "gra/title.bmp".
    engine_ = std::make_unique<ReadingEngine>(Path(), std::move(services));
}

void WebReader::keyPress(Key key, KeyModifiers modifiers, bool repeat) {
    // A repeat of a key that keyRepeats rejects is dropped; the first press always passes.
    if (repeat && !keyRepeats(key))
        return;
    engine_->KeyPress(key, modifiers);
}

bool WebReader::pictureWanted(const Path& path) const {
    const Bytes* bytes = files.get(path);
    // Files that fail the BMP check, or whose bytes are already decoded, are not asked for, so a
    // picture under two paths is decoded once.
    return bytes && pictureFileAccepted(bytes->size(), *bytes) && !pictures.has(*bytes);
}

void WebReader::addDecoded(const Path& path, int width, int height, std::string_view rgba) {
    // An unknown path is ignored; a width of 0 makes fromRgba return a null picture, which is
    // still recorded, so pictureWanted stops asking for that file.
    if (const Bytes* bytes = files.get(path))
        pictures.add(*bytes, fromRgba(width, height, rgba));
}

const std::vector<std::uint8_t>& WebReader::frame() {
    // frameMade_ forces the first conversion even when the revision equals the initial 0.
    if (!frameMade_ || frameRevision_ != engine_->screenRevision) {
        toRgba(engine_->screen.image(), layout::kWindowHeight, frame_);
        frameRevision_ = engine_->screenRevision;
        frameMade_ = true;
    }
    return frame_;
}

void toRgba(const Image& picture, int rows, std::vector<std::uint8_t>& out) {
    // Rows are clamped to the picture's height and to zero: 480 rows of a 600-row picture give
    // 480, and negative rows give empty output.
    const int height = std::max(std::min(rows, picture.height()), 0);
    const auto width = static_cast<std::size_t>(picture.width());
    out.resize(width * static_cast<std::size_t>(height) * 4);
    // A word at a time: 0xAARRGGBB becomes the bytes R, G, B, A, i.e. the little-endian word
    // 0xAABBGGRR, with red and blue swapped and the alpha set.
    for (int y = 0; y < height; ++y) {
        const Pixel* row = picture.row(y);
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * width * 4;
        for (std::size_t x = 0; x < width; ++x) {
            const Pixel p = row[x];
            // For p = 0x00112233 this gives 0xFF332211, written as 0x11, 0x22, 0x33, 0xFF; the
            // source's top byte is ignored.
            const std::uint32_t rgba =
                0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
            // Bytes are stored lowest first by shifting, so the layout does not depend on the
            // host's byte order.
            to[4 * x] = static_cast<std::uint8_t>(rgba);
            to[4 * x + 1] = static_cast<std::uint8_t>(rgba >> 8);
            to[4 * x + 2] = static_cast<std::uint8_t>(rgba >> 16);
            to[4 * x + 3] = static_cast<std::uint8_t>(rgba >> 24);
        }
    }
}

} // namespace kest::web
