/*
 * Keeps a whole file tree in three maps: files holds each path's bytes, versions counts the writes
 * to each path, and folders holds every known folder. put and addFolder build the tree directly,
 * while read, writeAtomically and stamp answer the FileSystem calls from the same maps. Every
 * write through put or writeAtomically raises the file's version, and stamp reports that count
 * where a disk would report a modification time.
 */
#include "core/story/MemoryFileSystem.h"

#include <algorithm>

namespace kest {

void MemoryFileSystem::put(const Path& path, Bytes bytes) {
    // The parent folders are made first, so a file placed with put always sits in a known folder.
    addFolder(parentOf(path));
    files[path] = std::move(bytes);
    ++versions[path];
}

void MemoryFileSystem::addFolder(const Path& folder) {
    // Walks up through the parents until the path is empty; for example, "a/b/c" inserts "a/b/c",
    // then "a/b", then "a".
    for (Path f = folder; !f.empty(); f = parentOf(f))
        folders.insert(f);
}

const Bytes* MemoryFileSystem::get(const Path& path) const {
    const auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
}

bool MemoryFileSystem::exists(const Path& path) {
    return files.count(path) != 0;
}

FileRead MemoryFileSystem::read(const Path& path, std::uint64_t limit) {
    FileRead result;
    const auto it = files.find(path);
    if (it == files.end()) {
        result.error = u"No such file or directory";
        return result;
    }
    result.ok = true;
    result.size = it->second.size();
    // The size is the full length while the bytes are cut at limit, so a caller that asks for one
    // byte more than it expects can still spot an over-long file.
    result.bytes = it->second.substr(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(limit, it->second.size())));
    return result;
}

FileWrite MemoryFileSystem::writeAtomically(const Path& path, std::string_view bytes,
                                            bool makeFolder) {
    if (makeFolder)
        addFolder(parentOf(path));
    else if (const Path parent = parentOf(path); !parent.empty() && folders.count(parent) == 0)
        return FileWrite::failure(FileFault::Kind::CannotOpenForWriting,
                                  u"No such file or directory");
    files[path] = Bytes(bytes);
    ++versions[path];
    return FileWrite::success();
}

std::optional<FileStamp> MemoryFileSystem::stamp(const Path& path) {
    const auto it = files.find(path);
    if (it == files.end())
        return std::nullopt;
    return FileStamp{it->second.size(), versions[path], 0};
}

Path MemoryFileSystem::parentOf(const Path& path) {
    const auto slash = path.rfind(u'/');
    // A slash at position 0, as in "/a", gives an empty parent just as a missing slash does, so
    // the root is never stored as a folder.
    return slash == Path::npos || slash == 0 ? Path() : path.substr(0, slash);
}

} // namespace kest
