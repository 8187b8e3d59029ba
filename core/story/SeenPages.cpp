/*
 * Stores the seen-page bitset as a fixed-size file, a header followed by the bits, and reads it
 * back. Any file that does not match gives an empty set. readSeenPagesFile asks for one byte more
 * than the size, so decodeSeenPages turns away an over-long file by its length.
 */
#include "core/story/SeenPages.h"

namespace kest {

namespace {

constexpr std::string_view kHeader = "SEEN\x01";
constexpr std::size_t kBitsAt = kHeader.size();

} // namespace

Path seenPagesFilePath(const Path& folder) {
    return joinPath(folder, u"save/seen.DAT");
}

Bytes encodeSeenPages(const SeenPages& seen) {
    Bytes out(kHeader);
    // Zero padding leaves every unseen page and the spare bits after the last page at 0.
    out.resize(kSeenPagesFileSize, '\0');
    for (std::size_t p = 0; p < seen.size(); ++p)
        if (seen.test(p))
            out[kBitsAt + p / 8] = static_cast<char>(out[kBitsAt + p / 8] | (1 << (p % 8)));
    return out;
}

std::optional<SeenPages> decodeSeenPages(std::string_view bytes) {
    if (bytes.size() != kSeenPagesFileSize || bytes.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    SeenPages seen;
    // Every bit in the file is visited, including the spare bits past page 300, so that a stray
    // set bit can be rejected.
    for (std::size_t bit = 0; bit < 8 * (kSeenPagesFileSize - kBitsAt); ++bit) {
        if ((static_cast<unsigned char>(bytes[kBitsAt + bit / 8]) >> (bit % 8) & 1) == 0)
            continue;
        // A bit no page answers to was not written by us.
        if (bit >= seen.size())
            return std::nullopt;
        seen.set(bit);
    }
    return seen;
}

SeenPages readSeenPagesFile(FileSystem& files, const Path& folder) {
    // The extra byte makes a file longer than 43 bytes fail the size check in decodeSeenPages.
    const FileRead file = files.read(seenPagesFilePath(folder), kSeenPagesFileSize + 1);
    if (!file.ok)
        return {};
    return decodeSeenPages(file.bytes).value_or(SeenPages());
}

bool writeSeenPagesFile(FileSystem& files, const Path& folder, const SeenPages& seen) {
    return files.writeAtomically(seenPagesFilePath(folder), encodeSeenPages(seen), true).ok;
}

} // namespace kest
