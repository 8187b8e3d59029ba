/*
 * Encodes save slots as 56 little-endian bytes and the cleared-game value as a single byte, both
 * under save/. The readers go through FileSystem::read and give nothing, or 0, for anything they
 * cannot use. The writers replace the file through writeAtomically and make the save folder first
 * when it is missing.
 */
#include "core/story/SlotFiles.h"

#include "core/text/TextUtil.h"

namespace kest {

namespace {

void putInt16(Bytes& out, PageNo value) {
    // A negative page is stored in two's complement; -1, for example, becomes FF FF.
    const auto bits = static_cast<std::uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

PageNo getInt16(std::string_view in, std::size_t at) {
    const auto lo = static_cast<std::uint8_t>(in[at]);
    const auto hi = static_cast<std::uint8_t>(in[at + 1]);
    // Going through uint16 and then int16 turns FF FF back into -1, so any PageNo survives the
    // round trip.
    return static_cast<PageNo>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// A page the player can show after a load: 301 stands for page 0.
bool loadablePage(PageNo page) {
    return page >= 0 && page <= kBranchPageZero;
}

} // namespace

Path slotFilePath(const Path& folder, int n) {
    return joinPath(folder, u"save/flag" + number(n) + u".DAT");
}

Path clearedFilePath(const Path& folder) {
    // Slot 0 is the cleared file, so a save slot must use a number other than 0 to stay apart from
    // it.
    return slotFilePath(folder, 0);
}

Bytes encodeSlot(const SlotData& slot) {
    Bytes out;
    // 2 bytes of page, plus 21 × 2 bytes of history, plus 12 flag bytes gives 56.
    out.reserve(kSlotFileSize);
    putInt16(out, slot.currentPage);
    for (PageNo entry : slot.history)
        putInt16(out, entry);
    for (std::uint8_t flag : slot.flags)
        out += static_cast<char>(flag);
    return out;
}

std::optional<SlotData> decodeSlot(std::string_view bytes) {
    if (bytes.size() < kSlotFileSize)
        return std::nullopt;
    SlotData slot;
    slot.currentPage = getInt16(bytes, 0);
    for (int i = 0; i < kHistoryLength; ++i)
        slot.history[i] = getInt16(bytes, 2 + 2 * static_cast<std::size_t>(i));
    for (int i = 0; i < kFlagCount; ++i)
        slot.flags[i] = static_cast<std::uint8_t>(bytes[2 + 2 * kHistoryLength + i]);
    return slot;
}

std::optional<SlotData> readSlotFile(FileSystem& files, const Path& folder, int n) {
    // Only 56 bytes are read, so anything after them is ignored, just as decodeSlot ignores it.
    const FileRead file = files.read(slotFilePath(folder, n), kSlotFileSize);
    if (!file.ok)
        return std::nullopt;
    auto slot = decodeSlot(file.bytes);
    // A slot whose page falls outside 0..301, a negative page for example, is refused as a whole.
    if (!slot || !loadablePage(slot->currentPage))
        return std::nullopt;
    return slot;
}

bool writeSlotFile(FileSystem& files, const Path& folder, int n, const SlotData& slot) {
    return files.writeAtomically(slotFilePath(folder, n), encodeSlot(slot), true).ok;
}

std::uint8_t readClearedFile(FileSystem& files, const Path& folder) {
    const FileRead file = files.read(clearedFilePath(folder), 1);
    // A missing or empty file gives 0, which reads as not cleared.
    return !file.ok || file.bytes.empty() ? 0 : static_cast<std::uint8_t>(file.bytes[0]);
}

bool writeClearedFile(FileSystem& files, const Path& folder, std::uint8_t cleared) {
    return files
        .writeAtomically(clearedFilePath(folder), Bytes(1, static_cast<char>(cleared)), true)
        .ok;
}

} // namespace kest
