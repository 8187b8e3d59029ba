#pragma once

#include "core/story/Story.h"

#include <array>
#include <cstdint>

namespace kest {

// What a reader's progress is made of: the story flags and the pages left most recently. The save
// files keep both; the reading engine changes them.

inline constexpr int kFlagCount = 12; // flags 0..11; flag 11 carries the cleared-game value
inline constexpr int kClearedFlag = 11;
using FlagTable = std::array<std::uint8_t, kFlagCount>;

inline constexpr int kHistoryLength = 21;
inline constexpr PageNo kHistoryEmpty = 301;
// The pages left most recently, entry 0 the newest; 301 marks an empty entry.
using PageHistory = std::array<PageNo, kHistoryLength>;

inline PageHistory emptyHistory() {
    PageHistory history;
    history.fill(kHistoryEmpty);
    return history;
}

} // namespace kest
