#include "web/core/WebFiles.h"

#include "core/reading/ReaderSettings.h"
#include "core/story/SeenPages.h"

namespace kest::web {

FileWrite WebFiles::writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) {
    FileWrite result = MemoryFileSystem::writeAtomically(path, bytes, makeFolder);
    if (result.ok && persist)
        persist(path, bytes);
    return result;
}

bool isReaderFile(const Path& path) {
    // The pages seen and the reader's settings, as the desktop keeps them beside the slots.
    if (path == seenPagesFilePath({}) || path == settingsFilePath({}))
        return true;
    // save/flag0.DAT (the cleared-game file) and the slots save/flag1.DAT .. save/flag8.DAT.
    constexpr std::u16string_view prefix = u"save/flag";
    constexpr std::u16string_view suffix = u".DAT";
    return path.size() == prefix.size() + 1 + suffix.size() && path.starts_with(prefix) &&
           path.ends_with(suffix) && path[prefix.size()] >= u'0' && path[prefix.size()] <= u'8';
}

} // namespace kest::web
