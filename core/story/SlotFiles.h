#pragma once

#include "core/story/Files.h"
#include "core/story/ReaderState.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kest {

inline constexpr int kSlotCount = 8; // slots 1..8
inline constexpr std::size_t kSlotFileSize = 56;

// What a save slot keeps: the page on screen, the page history and the flags.
struct SlotData {
    PageNo currentPage = 0;
    PageHistory history = emptyHistory();
    FlagTable flags{};
    friend bool operator==(const SlotData&, const SlotData&) = default;
};

// save/flag<n>.DAT and save/flag0.DAT under the program's folder.
Path slotFilePath(const Path& folder, int n);
Path clearedFilePath(const Path& folder);

// 56 bytes, little-endian: currentPage, the 21 history entries, the 12 flags.
Bytes encodeSlot(const SlotData& slot);
// Reads the first 56 bytes; nothing for fewer.
std::optional<SlotData> decodeSlot(std::string_view bytes);

// A slot the player can load: the file exists, holds at least 56 bytes and a page the player can
// show (0..301). Anything else gives nothing, so a damaged slot never changes the reading.
std::optional<SlotData> readSlotFile(FileSystem& files, const Path& folder, int n);
// Replaces the slot in one step, making a missing save folder first; false when it failed, and
// then the old slot is as it was.
bool writeSlotFile(FileSystem& files, const Path& folder, int n, const SlotData& slot);

// The cleared-game byte: 0 when the file is missing or empty.
std::uint8_t readClearedFile(FileSystem& files, const Path& folder);
bool writeClearedFile(FileSystem& files, const Path& folder, std::uint8_t cleared);

} // namespace kest
