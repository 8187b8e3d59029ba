/*
 * Adds a write time per path to the in-memory folder, so that stamps carry a modification time and
 * a per-path version, and hands each successful atomic write to persist. put keeps a time the page
 * supplies or takes one from now. writeAtomically records now() only after the base write
 * succeeds, then calls persist if it is set. isReaderFile picks out the save files that belong to
 * the reader.
 */
#include "web/core/WebFiles.h"

#include "core/reading/ReaderSettings.h"
#include "core/story/SeenPages.h"
#include "core/story/SlotFiles.h"

#include <chrono>

namespace kest::web {

namespace {

// stamp multiplies the millisecond write times by this before storing them in modified.
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

} // namespace

WebFiles::Time WebFiles::systemNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WebFiles::put(const Path& path, Bytes bytes, std::optional<Time> written) {
    MemoryFileSystem::put(path, std::move(bytes));
    // A time the page supplies is kept as given, so a file restored from an earlier visit keeps
    // the time of its first write.
    written_[path] = written ? *written : now();
}

FileWrite WebFiles::writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) {
    FileWrite result = MemoryFileSystem::writeAtomically(path, bytes, makeFolder);
    if (!result.ok)
        return result;
    // The time is read once, so the map and persist receive the same value.
    const Time written = now();
    written_[path] = written;
    if (persist)
        persist(path, bytes, written);
    return result;
}

std::optional<FileStamp> WebFiles::stamp(const Path& path) {
    std::optional<FileStamp> stamp = MemoryFileSystem::stamp(path);
    if (!stamp)
        return stamp;
    const auto written = written_.find(path);
    stamp->identity = static_cast<std::uint64_t>(versions[path]);
    // A path with no recorded write time stamps as 0; a write at 1500 ms gives 1,500,000,000.
    stamp->modified = written == written_.end() ? 0 : written->second * kNanosecondsPerMillisecond;
    return stamp;
}

bool isReaderFile(const Path& path) {
    // The pages seen and the reader's settings, as the desktop keeps them beside the slots.
    if (path == seenPagesFilePath({}) || path == settingsFilePath({}))
        return true;
    // The cleared-game file save/flag0.DAT and the slots save/flag1.DAT .. save/flag8.DAT.
    for (int n = 0; n <= kSlotCount; ++n)
        if (path == slotFilePath({}, n))
            return true;
    return false;
}

} // namespace kest::web
