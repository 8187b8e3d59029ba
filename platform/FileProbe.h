#pragma once

#include <QString>

namespace kest {

// True when the file at path exists and can be opened for reading. A folder, a file that may not
// be read and a file locked against reading all count as missing. Never reports an error.
bool FileExists(const QString& path);

} // namespace kest
