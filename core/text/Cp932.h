#pragma once

#include "core/text/Text.h"

#include <string_view>

// The one door between text and bytes: code page 932 as Windows defines it (NEC and IBM
// extensions, 0x8160 = U+FF5E). Neither direction fails: a character the code page cannot hold is
// written as '?', and a byte sequence that is not valid code page 932 reads as U+FFFD.
namespace kest::cp932 {

// A surrogate pair, or a surrogate alone, is one character outside the code page: one '?'.
Bytes encode(std::u16string_view text);
// The same, appended to out.
void encodeInto(Bytes& out, std::u16string_view text);
// A broken sequence is one U+FFFD, and reading goes on at its second byte.
Text decode(std::string_view bytes);

} // namespace kest::cp932
