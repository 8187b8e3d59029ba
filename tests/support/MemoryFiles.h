#pragma once

#include "core/story/MemoryFileSystem.h"

namespace kest::test {

// A story folder in memory whose faults a test chooses: a write can be made to fail, and a file
// can be made unreadable.
class MemoryFiles final : public MemoryFileSystem {
public:
    bool exists(const Path& path) override {
        return MemoryFileSystem::exists(path) && unreadable.count(path) == 0;
    }

    FileRead read(const Path& path, std::uint64_t limit) override {
        if (files.count(path) != 0 && unreadable.count(path) != 0) {
            FileRead result;
            result.error = u"Permission denied";
            return result;
        }
        return MemoryFileSystem::read(path, limit);
    }

    FileWrite writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) override {
        ++writes;
        if (failWrites)
            return FileWrite::failure(FileFault::Kind::CannotWrite, u"No space left on device");
        return MemoryFileSystem::writeAtomically(path, bytes, makeFolder);
    }

    std::set<Path> unreadable; // there, but cannot be opened: missing to exists()
    bool failWrites = false;   // every write fails and keeps the old file
    int writes = 0;
};

} // namespace kest::test
