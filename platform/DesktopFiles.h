#pragma once

#include "core/story/Files.h"

namespace kest {

// The core's files on the desktop's file system. Writes go through QSaveFile: a temporary file in
// the same folder, renamed over the old one only once it is whole.
class DesktopFileSystem final : public FileSystem {
public:
    bool exists(const Path& path) override;
    FileRead read(const Path& path, std::uint64_t limit) override;
    FileWrite writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) override;
    std::optional<FileStamp> stamp(const Path& path) override;
};

// One shared instance; it holds no state.
FileSystem& desktopFiles();

} // namespace kest
