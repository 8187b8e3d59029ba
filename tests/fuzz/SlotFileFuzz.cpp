// The slot and cleared-game readers on any bytes: a slot given to the player holds a page it can
// show, and a full slot read back writes the same 56 bytes.
#include "core/story/SlotFiles.h"
#include "platform/DesktopFiles.h"
#include "platform/QtText.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("save/flag3.DAT"), data, size);
    fuzz::putFile(QStringLiteral("save/flag0.DAT"), data, size);
    const Path folder = toText(fuzz::scratchFolder());
    const std::uint8_t cleared = readClearedFile(desktopFiles(), folder);
    if (size == 0 ? cleared != 0 : cleared != data[0])
        std::abort();
    const std::optional<SlotData> slot = readSlotFile(desktopFiles(), folder, 3);
    if (!slot)
        return 0;
    if (slot->currentPage < 0 || slot->currentPage > 301)
        std::abort();
    if (encodeSlot(*slot) != Bytes(reinterpret_cast<const char*>(data), kSlotFileSize))
        std::abort();
    return 0;
}
