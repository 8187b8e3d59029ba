#include "core/story/Files.h"

namespace kest {

Path joinPath(const Path& folder, std::u16string_view relative) {
    if (folder.empty())
        return Path(relative);
    Path path = folder;
    if (path.back() != u'/')
        path += u'/';
    path += relative;
    return path;
}

} // namespace kest
