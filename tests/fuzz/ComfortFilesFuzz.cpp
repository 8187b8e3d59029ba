// The readers of the reader's own files, the pages seen and the settings, on any bytes: a file
// they take writes back byte for byte, and any other gives nothing seen and the defaults.
#include "core/reading/ReaderSettings.h"
#include "core/story/SeenPages.h"
#include "platform/DesktopFiles.h"
#include "platform/QtText.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    fuzz::putFile(QStringLiteral("save/seen.DAT"), data, size);
    fuzz::putFile(QStringLiteral("save/settings.DAT"), data, size);
    const Path folder = toText(fuzz::scratchFolder());
    const Bytes bytes(reinterpret_cast<const char*>(data), size);

    const SeenPages seen = readSeenPagesFile(desktopFiles(), folder);
    const std::optional<SeenPages> decodedSeen = decodeSeenPages(bytes);
    if (decodedSeen ? encodeSeenPages(seen) != bytes : seen.any())
        std::abort();

    const ReaderSettings settings = readSettingsFile(desktopFiles(), folder);
    const std::optional<ReaderSettings> decodedSettings = decodeSettings(bytes);
    if (decodedSettings ? encodeSettings(settings) != bytes : !(settings == ReaderSettings()))
        std::abort();
    if (settings.scale < 1 || settings.scale > ReaderSettings::kLargestScale ||
        settings.volume < 0 || settings.volume > ReaderSettings::kVolumeSteps)
        std::abort();
    return 0;
}
