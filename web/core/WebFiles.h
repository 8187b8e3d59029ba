#pragma once

#include "core/story/MemoryFileSystem.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kest::web {

// The story folder of the browser's reader: what the page fetched and what the reader wrote, in
// memory. Every successful write is handed on, so that the page keeps it across visits; each file
// has the time it was written, as a file on a disk has.
class WebFiles final : public MemoryFileSystem {
public:
    using Time = std::int64_t; // milliseconds since the epoch, as the page's clock counts

    std::function<void(const Path& path, std::string_view bytes, Time written)> persist;
    std::function<Time()> now = systemNow;

    // A file the page brings into the folder: one the reader wrote on an earlier visit, with the
    // time it was written, or one that arrives now, as a file copied into a folder.
    void put(const Path& path, Bytes bytes, std::optional<Time> written = std::nullopt);
    FileWrite writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) override;
    // The time is the file's write; every write makes another file, as a rename over the old one
    // does on a disk.
    std::optional<FileStamp> stamp(const Path& path) override;

    static Time systemNow();

private:
    std::map<Path, Time> written_;
};

// The files of save/ that belong to the reader and travel with an export of the saves.
bool isReaderFile(const Path& path);

} // namespace kest::web
