/*
 * Keeps decoded pictures by path together with their file stamp and a use count. find serves a
 * picture only while the stamp still matches, and marks it as used. store replaces any earlier
 * entry, then evicts the least recently used entries until the new picture fits the pixel budget.
 */
#include "core/reading/PictureCache.h"

namespace kest {

std::optional<Image> PictureCache::find(const Path& path, const FileStamp& stamp) {
    const auto it = entries_.find(path);
    if (it == entries_.end() || !(it->second.stamp == stamp))
        return std::nullopt;
    it->second.used = ++clock_;
    return it->second.picture;
}

void PictureCache::store(const Path& path, const FileStamp& stamp, const Image& picture) {
    // A picture larger than the whole budget is never kept, so the loop below never empties the
    // cache in vain.
    if (size(picture) > budget_)
        return;
    if (const auto it = entries_.find(path); it != entries_.end()) {
        pixels_ -= size(it->second.picture);
        entries_.erase(it);
    }
    while (pixels_ + size(picture) > budget_ && !entries_.empty()) {
        auto oldest = entries_.begin();
        // The search is linear over all entries, comparing their use counts.
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        pixels_ -= size(oldest->second.picture);
        entries_.erase(oldest);
    }
    entries_[path] = Entry{stamp, picture, ++clock_};
    pixels_ += size(picture);
}

} // namespace kest
