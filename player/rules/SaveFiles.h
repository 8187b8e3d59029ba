#pragma once

#include "player/rules/FlagRules.h"
#include "player/rules/PageHistory.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace kest {

inline constexpr int kSlotCount = 8; // slots 1..8
inline constexpr qsizetype kSlotFileSize = 56;

// What a save slot keeps: the page on screen, the page history and the flags.
struct SlotData {
    PageNo currentPage = 0;
    PageHistory history = emptyHistory();
    FlagTable flags{};
    friend bool operator==(const SlotData&, const SlotData&) = default;
};

// save/flag<n>.DAT and save/flag0.DAT under the program's folder.
QString slotFilePath(const QString& folder, int n);
QString clearedFilePath(const QString& folder);

// 56 bytes, little-endian: currentPage, the 21 history entries, the 12 flags.
QByteArray encodeSlot(const SlotData& slot);
// Reads the first 56 bytes; nothing for a shorter buffer.
std::optional<SlotData> decodeSlot(const QByteArray& bytes);

// A slot the player can load: the file exists, holds at least 56 bytes and a page the player can
// show (0..301). Anything else gives nothing, so a damaged slot never changes the reading.
std::optional<SlotData> readSlotFile(const QString& folder, int n);
bool writeSlotFile(const QString& folder, int n, const SlotData& slot);

// The cleared-game byte: 0 when the file is missing or empty.
std::uint8_t readClearedFile(const QString& folder);
bool writeClearedFile(const QString& folder, std::uint8_t cleared);

// Writes through a temporary file renamed over the old one, creating a missing parent folder
// first; on failure the old file is left as it was.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace kest
