#pragma once

#include <cstdint>
#include <span>

// The code page as data, written by tools/gencp932 into Cp932Tables.cpp. Code page 932 keeps no
// shift state, so one lookup per character is the whole conversion.
namespace kest::cp932::tables {

// In the decoding tables: these bytes are no character of the code page.
inline constexpr char16_t kNone = 0xFFFF;

// The character of each byte that stands alone, or kNone.
extern const char16_t kSingle[256];
// For a lead byte, 1 + the index of its row in kPairs; 0 for any other byte.
extern const std::uint8_t kLeadRow[256];
// For each lead byte, the character of each second byte, or kNone.
extern const char16_t kPairs[][256];

struct Code {
    char16_t unit;
    // One byte (below 0x100) or two, the first in the high half.
    std::uint16_t bytes;
};
// Every UTF-16 unit the code page holds, sorted by unit.
extern const std::span<const Code> kEncode;

} // namespace kest::cp932::tables
