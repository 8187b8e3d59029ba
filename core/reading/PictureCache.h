#pragma once

#include "core/reading/Image.h"
#include "core/story/Files.h"

#include <cstdint>
#include <map>
#include <optional>

namespace kest {

// Pictures as decoded from files, each kept with the stamp its file had, so that a page change
// decodes only what changed on disk since it was last decoded. Bounded: the pictures used least
// recently go first.
class PictureCache {
public:
    explicit PictureCache(std::size_t budgetPixels = kDefaultBudget) : budget_(budgetPixels) {}

    // The picture last decoded from path when the file still has that stamp.
    std::optional<Image> find(const Path& path, const FileStamp& stamp);
    void store(const Path& path, const FileStamp& stamp, const Image& picture);

    std::size_t pixels() const { return pixels_; }

    // Twenty-four full-screen pictures, some 30 MB.
    static constexpr std::size_t kDefaultBudget = 24 * 640 * 480;

private:
    struct Entry {
        FileStamp stamp;
        Image picture; // null: the file holds no picture
        std::uint64_t used = 0;
    };
    static std::size_t size(const Image& picture) {
        return static_cast<std::size_t>(picture.width()) *
               static_cast<std::size_t>(picture.height());
    }

    std::map<Path, Entry> entries_;
    std::size_t budget_;
    std::size_t pixels_ = 0;
    std::uint64_t clock_ = 0;
};

} // namespace kest
