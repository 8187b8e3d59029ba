#pragma once

#include "core/story/Files.h"

#include <optional>
#include <string_view>

namespace kest {

// How the reader likes the player: the window's size, full screen, the music's volume. Kept in
// one small file for the next start; the defaults are the player as it always was.
struct ReaderSettings {
    static constexpr int kLargestScale = 3;
    static constexpr int kVolumeSteps = 10;

    int scale = 1; // the window at 1x, 2x or 3x
    bool fullScreen = false;
    int volume = kVolumeSteps; // 0..10; 10 is the sequencer's full volume
    bool muted = false;
    friend bool operator==(const ReaderSettings&, const ReaderSettings&) = default;
};

// save/settings.DAT under the program's folder.
Path settingsFilePath(const Path& folder);

// 9 bytes: "CONF", the version 1, the scale (1..3), full screen (0 or 1), the volume (0..10),
// muted (0 or 1).
inline constexpr std::size_t kSettingsFileSize = 9;
Bytes encodeSettings(const ReaderSettings& settings);
// Nothing for bytes of another size or header, or a value out of its range.
std::optional<ReaderSettings> decodeSettings(std::string_view bytes);

// A missing or damaged file gives the defaults.
ReaderSettings readSettingsFile(FileSystem& files, const Path& folder);
// Replaces the file in one step, making a missing save folder first.
bool writeSettingsFile(FileSystem& files, const Path& folder, const ReaderSettings& settings);

// The volume the sequencer is given, 0..1000: the steps in tenths, 0 when muted.
int sequencerVolume(const ReaderSettings& settings);

} // namespace kest
