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
    services.endProgram = [this] { ended_ = true; };
    // The page's folder is its own root: paths are relative, as "gra/title.bmp".
    engine_ = std::make_unique<ReadingEngine>(Path(), std::move(services));
}

bool WebReader::pictureWanted(const Path& path) const {
    const Bytes* bytes = files.get(path);
    return bytes && bytes->size() <= kLargestPictureFile && bmpComplete(*bytes) &&
           !pictures.has(*bytes);
}

void WebReader::addDecoded(const Path& path, int width, int height, std::string_view rgba) {
    if (const Bytes* bytes = files.get(path))
        pictures.add(*bytes, fromRgba(width, height, rgba));
}

const std::vector<std::uint8_t>& WebReader::frame() {
    if (!frameMade_ || frameRevision_ != engine_->screenRevision) {
        toRgba(engine_->screen.image(), layout::kWindowHeight, frame_);
        frameRevision_ = engine_->screenRevision;
        frameMade_ = true;
    }
    return frame_;
}

void toRgba(const Image& picture, int rows, std::vector<std::uint8_t>& out) {
    const int height = std::min(rows, picture.height());
    const int width = picture.width();
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(std::max(height, 0)) * 4);
    std::uint8_t* p = out.data();
    for (int y = 0; y < height; ++y) {
        const Pixel* row = picture.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = static_cast<std::uint8_t>(row[x] >> 16);
            p[1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[2] = static_cast<std::uint8_t>(row[x]);
            p[3] = 0xFF;
        }
    }
}

} // namespace kest::web
