#pragma once

#include "core/text/Text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kest {

// Characters as a reader counts them: a surrogate pair is one, a lone surrogate is one too.
std::size_t characterCount(std::u16string_view text);

// A lone surrogate, which UTF-8 cannot hold, is written as U+FFFD.
std::string toUtf8(std::u16string_view text);

// Each ill-formed part of the input (the longest start of a sequence that could still have been
// valid, or else one byte) reads as one U+FFFD.
Text fromUtf8(std::string_view bytes);

// Plain decimal, '-' before a negative number.
Text number(long long value);

} // namespace kest
