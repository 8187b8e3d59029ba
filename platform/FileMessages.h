#pragma once

#include "core/story/StoryFiles.h"

#include <QString>

namespace kest {

// What went wrong with a story or save file, in the language the program speaks: the file, then
// each fault. A result told in words alone (by a reader of another format) is shown as it is.
QString fileMessage(const FileResult& result);
QString fileMessage(const FileFault& fault);

} // namespace kest
