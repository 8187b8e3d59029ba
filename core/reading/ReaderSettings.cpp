/*
 * Reads and writes the reader's settings as a fixed 9-byte record: the 5-byte header, then one
 * byte each for scale, full screen, volume and muted. encodeSettings builds that record, and
 * decodeSettings turns down any other size, header or out-of-range byte. readSettingsFile falls
 * back to the defaults when the file cannot be read or decoded. writeSettingsFile replaces the
 * file through writeAtomically, making the save folder if needed.
 */
#include "core/reading/ReaderSettings.h"

namespace kest {

namespace {

constexpr std::string_view kHeader = "CONF\x01";

bool isFlag(unsigned char byte) {
    // A flag byte must be exactly 0 or 1, so a 2 makes the whole record invalid instead of being
    // read as true.
    return byte <= 1;
}

} // namespace

Path settingsFilePath(const Path& folder) {
    return joinPath(folder, u"save/settings.DAT");
}

Bytes encodeSettings(const ReaderSettings& settings) {
    Bytes out(kHeader);
    out += static_cast<char>(settings.scale);
    out += static_cast<char>(settings.fullScreen ? 1 : 0);
    out += static_cast<char>(settings.volume);
    out += static_cast<char>(settings.muted ? 1 : 0);
    return out;
}

std::optional<ReaderSettings> decodeSettings(std::string_view bytes) {
    // The size check comes first so that at() never reads past the record: its highest index,
    // first + 3, is 8.
    if (bytes.size() != kSettingsFileSize || bytes.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const std::size_t first = kHeader.size();
    ReaderSettings settings;
    settings.scale = at(first);
    settings.volume = at(first + 2);
    if (settings.scale < 1 || settings.scale > ReaderSettings::kLargestScale ||
        settings.volume > ReaderSettings::kVolumeSteps || !isFlag(at(first + 1)) ||
        !isFlag(at(first + 3)))
        return std::nullopt;
    settings.fullScreen = at(first + 1) == 1;
    settings.muted = at(first + 3) == 1;
    return settings;
}

ReaderSettings readSettingsFile(FileSystem& files, const Path& folder) {
    // Asks for one byte more than the record, so a longer file comes back as 10 bytes and fails
    // the exact-size check instead of passing as its first 9.
    const FileRead file = files.read(settingsFilePath(folder), kSettingsFileSize + 1);
    if (!file.ok)
        return {};
    return decodeSettings(file.bytes).value_or(ReaderSettings());
}

bool writeSettingsFile(FileSystem& files, const Path& folder, const ReaderSettings& settings) {
    return files.writeAtomically(settingsFilePath(folder), encodeSettings(settings), true).ok;
}

int sequencerVolume(const ReaderSettings& settings) {
    // Integer division over kVolumeSteps: volume 7 gives 7 * 1000 / 10 = 700, and muted gives 0
    // whatever the volume is.
    return settings.muted ? 0 : settings.volume * 1000 / ReaderSettings::kVolumeSteps;
}

} // namespace kest
