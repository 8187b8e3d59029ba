#pragma once

#include "core/story/Files.h"
#include "core/story/Story.h"

#include <bitset>
#include <optional>
#include <string_view>

namespace kest {

// The pages a reader has seen in full, kept across runs so that skipping can tell read text from
// new text. One set per save folder, and so per story.
using SeenPages = std::bitset<kPages>;

// save/seen.DAT under the program's folder.
Path seenPagesFilePath(const Path& folder);

// 43 bytes: "SEEN", the version 1, then 38 bytes with page p in bit p % 8 (lowest first) of byte
// 5 + p / 8; the three bits after page 300 are 0.
inline constexpr std::size_t kSeenPagesFileSize = 43;
Bytes encodeSeenPages(const SeenPages& seen);
// Nothing for bytes of another size, another header or a bit past the last page.
std::optional<SeenPages> decodeSeenPages(std::string_view bytes);

// A missing or damaged file is nothing seen.
SeenPages readSeenPagesFile(FileSystem& files, const Path& folder);
// Replaces the file in one step, making a missing save folder first; false when it failed, and
// then the old file is as it was.
bool writeSeenPagesFile(FileSystem& files, const Path& folder, const SeenPages& seen);

} // namespace kest
