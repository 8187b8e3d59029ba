#pragma once

#include "core/story/Files.h"

#include <map>
#include <set>

namespace kest {

// A story folder in memory: files live in folders that exist, and every write makes a new version
// of its file. The browser's reader keeps its folder this way; tests of the core use it without a
// disk.
class MemoryFileSystem : public FileSystem {
public:
    // A file with its folders.
    void put(const Path& path, Bytes bytes);
    void addFolder(const Path& folder);
    const Bytes* get(const Path& path) const;

    bool exists(const Path& path) override;
    FileRead read(const Path& path, std::uint64_t limit) override;
    FileWrite writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) override;
    std::optional<FileStamp> stamp(const Path& path) override;

    static Path parentOf(const Path& path);

    std::map<Path, Bytes> files;
    std::map<Path, std::int64_t> versions; // raised by every write, as a file's time would be
    std::set<Path> folders;
};

} // namespace kest
