#pragma once

#include "core/story/Files.h"

#include <algorithm>
#include <map>
#include <set>

namespace kest::test {

// A story folder in memory, for tests of the core that run without a disk (and under Node). Files
// live in folders that exist; a write can be made to fail, and a file can be made unreadable.
class MemoryFiles final : public FileSystem {
public:
    // A file with its folders.
    void put(const Path& path, Bytes bytes) {
        addFolder(parentOf(path));
        files[path] = std::move(bytes);
        ++versions[path];
    }
    void addFolder(const Path& folder) {
        for (Path f = folder; !f.empty(); f = parentOf(f))
            folders.insert(f);
    }
    const Bytes* get(const Path& path) const {
        const auto it = files.find(path);
        return it == files.end() ? nullptr : &it->second;
    }

    bool exists(const Path& path) override {
        return files.count(path) != 0 && unreadable.count(path) == 0;
    }

    FileRead read(const Path& path, std::uint64_t limit) override {
        FileRead result;
        const auto it = files.find(path);
        if (it == files.end() || unreadable.count(path) != 0) {
            result.error = it == files.end() ? u"No such file or directory" : u"Permission denied";
            return result;
        }
        result.ok = true;
        result.size = it->second.size();
        result.bytes = it->second.substr(
            0, static_cast<std::size_t>(std::min<std::uint64_t>(limit, it->second.size())));
        return result;
    }

    FileWrite writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) override {
        ++writes;
        if (failWrites)
            return FileWrite::failure(FileFault::Kind::CannotWrite, u"No space left on device");
        if (makeFolder)
            addFolder(parentOf(path));
        else if (folders.count(parentOf(path)) == 0)
            return FileWrite::failure(FileFault::Kind::CannotOpenForWriting,
                                      u"No such file or directory");
        files[path] = Bytes(bytes);
        ++versions[path];
        return FileWrite::success();
    }

    std::optional<FileStamp> stamp(const Path& path) override {
        const auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return FileStamp{it->second.size(), versions[path], 0};
    }

    static Path parentOf(const Path& path) {
        const auto slash = path.rfind(u'/');
        return slash == Path::npos || slash == 0 ? Path() : path.substr(0, slash);
    }

    std::map<Path, Bytes> files;
    std::map<Path, std::int64_t> versions; // raised by every write, as a file's time would be
    std::set<Path> folders;
    std::set<Path> unreadable; // there, but cannot be opened: missing to exists()
    bool failWrites = false;   // every write fails and keeps the old file
    int writes = 0;
};

} // namespace kest::test
