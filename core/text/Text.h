#pragma once

#include <string>

namespace kest {

// Text as the programs hold it: UTF-16, as the system's strings were.
using Text = std::u16string;
// Raw bytes, as they lie in a file.
using Bytes = std::string;

} // namespace kest
