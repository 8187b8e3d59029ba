/*
 * Serves both story file formats. The table blocks are dumped and filled in an order the caller
 * chooses, and the text is a run of CP932 lines, each ending in CRLF. The readers fill as much of
 * the Story as the bytes allow, then report a short, long or undecodable input as faults instead
 * of stopping early. readFile and writeFile wrap the FileSystem calls and turn their errors into a
 * FileResult. naming puts the path in front of a failed result that was built without one.
 */
#include "core/story/StoryFileIo.h"

#include "core/text/Cp932.h"
#include "core/text/TextUtil.h"

#include <algorithm>

namespace kest {

FileResult FileResult::failure(Path file, std::vector<FileFault> faults) {
    Text message;
    for (const FileFault& fault : faults) {
        // The first fault gets "path: " in front when a path is given, and each later fault is
        // joined with "; ", as in "a: X; Y".
        message += message.empty() ? (file.empty() ? Text() : file + u": ") : Text(u"; ");
        message += describe(fault);
    }
    return {false, std::move(message), std::move(file), std::move(faults)};
}

} // namespace kest

namespace kest::storyio {
namespace {

// Each table as a flat run of entries in memory order, last index fastest.
// S is Story or const Story, so the writer and the reader share one walk.
template <typename S, typename Fn> void forEachByte(S& story, Block block, Fn&& fn) {
    switch (block) {
    case Block::Bgm:
        for (auto& b : story.bgm)
            fn(b);
        break;
    case Block::Background:
        for (auto& b : story.background)
            fn(b);
        break;
    case Block::Characters:
        for (auto& page : story.characters)
            for (auto& b : page)
                fn(b);
        break;
    case Block::Rules:
        for (auto& plane : story.rules)
            for (auto& page : plane)
                for (auto& b : page)
                    fn(b);
        break;
    // Branches are 16-bit values, so appendBlock and fillBlock handle them themselves and this
    // walk skips them.
    case Block::Branches:
        break;
    }
}

void appendBlock(Bytes& out, const Story& story, Block block) {
    if (block == Block::Branches) {
        for (const auto& row : story.branches)
            for (PageNo target : row) {
                // Each target is written low byte first, and a negative value in two's complement.
                const auto u = static_cast<std::uint16_t>(target);
                out += static_cast<char>(u & 0xFF);
                out += static_cast<char>(u >> 8);
            }
        return;
    }
    forEachByte(story, block, [&](std::uint8_t b) { out += static_cast<char>(b); });
}

// Fills one block from bytes as far as they go; returns the bytes used. A half integer at the end
// is left alone.
std::size_t fillBlock(Story& story, Block block, std::string_view bytes) {
    std::size_t pos = 0;
    if (block == Block::Branches) {
        for (auto& row : story.branches)
            for (PageNo& target : row) {
                // A single leftover byte cannot make a target, so it is not used and that target
                // keeps its old value.
                if (pos + 2 > bytes.size())
                    return pos;
                const auto lo = static_cast<std::uint8_t>(bytes[pos]);
                const auto hi = static_cast<std::uint8_t>(bytes[pos + 1]);
                target = static_cast<PageNo>(static_cast<std::uint16_t>(lo | (hi << 8)));
                pos += 2;
            }
        return pos;
    }
    forEachByte(story, block, [&](std::uint8_t& b) {
        // Once the bytes run out, the remaining entries stay unchanged and pos stops at
        // bytes.size().
        if (pos < bytes.size())
            b = static_cast<std::uint8_t>(bytes[pos++]);
    });
    return pos;
}

} // namespace

std::size_t blockSize(Block block) {
    switch (block) {
    case Block::Bgm:
    case Block::Background:
        return kPages;
    case Block::Characters:
        return kPages * kChoices;
    case Block::Branches:
        // The sizes work out to 301 for Bgm and Background, 903 for Characters, 302 × 3 × 2 = 1812
        // for Branches and 8 × 301 × 3 = 7224 for Rules.
        return kBranchRows * kChoices * 2;
    case Block::Rules:
        return kRuleBytes * kPages * kChoices;
    }
    return 0;
}

Bytes tablesToBytes(const Story& story, const BlockOrder& order) {
    Bytes out;
    out.reserve(kTableFileSize);
    for (Block block : order)
        appendBlock(out, story, block);
    return out;
}

FileResult tablesFromBytes(Story& story, std::string_view bytes, std::uint64_t fileSize,
                           const BlockOrder& order) {
    std::size_t used = 0;
    for (Block block : order) {
        const std::size_t got = fillBlock(story, block, bytes.substr(used));
        used += got;
        // A short block means the bytes ran out, so every later block is left as it was.
        if (got < blockSize(block))
            break;
    }
    // fileSize is larger than bytes.size() when the read was cut at a limit, so the larger of the
    // two is the true size.
    const std::uint64_t size = std::max<std::uint64_t>(fileSize, bytes.size());
    using Kind = FileFault::Kind;
    if (size < kTableFileSize)
        return FileResult::failure({}, {{Kind::ShortTable, size, kTableFileSize, used, {}}});
    if (size > kTableFileSize)
        return FileResult::failure({}, {{Kind::LongTable, size, kTableFileSize, 0, {}}});
    return FileResult::success();
}

Bytes linesToBytes(const std::vector<std::u16string_view>& lines) {
    Bytes out;
    std::size_t size = 0;
    for (std::u16string_view line : lines)
        size += line.size() * 2 + 2;
    // Two bytes per UTF-16 unit plus the CRLF is an estimate of the size, used only to reserve
    // space.
    out.reserve(size);
    for (std::u16string_view line : lines) {
        cp932::encodeInto(out, line);
        // Every line ends in CRLF, the last one included.
        out += "\r\n";
    }
    return out;
}

DecodedLines linesFromBytes(std::string_view bytes, int wanted) {
    // Decoding the whole file at once and splitting the text at CR gives the same lines as
    // splitting the bytes: 0x0D is never the second byte of a double-byte character, and a broken
    // sequence is replaced byte by byte, so every CR byte comes out as one U+000D.
    const Text text = cp932::decode(bytes);
    DecodedLines result;
    std::size_t pos = 0;
    const std::size_t end = text.size();
    const char16_t* const chars = text.data();
    // A negative wanted is treated as 0.
    result.lines.reserve(static_cast<std::size_t>(std::max(wanted, 0)));
    // Splitting stops after wanted lines, and whatever is left sets moreAfter.
    while (pos < end && static_cast<int>(result.lines.size()) < wanted) {
        std::size_t cr = pos;
        bool undecodable = false;
        for (; cr < end && chars[cr] != u'\r'; ++cr)
            undecodable = undecodable || chars[cr] == u'\uFFFD';
        if (result.firstUndecodable == 0 && undecodable)
            result.firstUndecodable = static_cast<int>(result.lines.size()) + 1;
        result.lines.emplace_back(chars + pos, cr - pos);
        pos = cr;
        if (pos < end)
            ++pos; // the CR
        // An LF is skipped only straight after a CR; a lone LF stays inside the line.
        if (pos < end && text[pos] == u'\n')
            ++pos;
    }
    // A file that ends in CRLF right after its last wanted line leaves pos at end, so no LongText
    // fault is raised.
    result.moreAfter = pos < end;
    return result;
}

FileResult readLines(std::string_view bytes, int expected, std::vector<Text>& lines) {
    DecodedLines decoded = linesFromBytes(bytes, expected);
    lines = std::move(decoded.lines);
    const auto got = static_cast<std::uint64_t>(lines.size());
    const auto wanted = static_cast<std::uint64_t>(expected);
    using Kind = FileFault::Kind;
    std::vector<FileFault> faults;
    // A short-file fault, a long-file fault and an undecodable fault can all be reported together.
    if (got < wanted)
        faults.push_back({Kind::ShortText, got, wanted, 0, {}});
    if (decoded.moreAfter)
        faults.push_back({Kind::LongText, 0, wanted, 0, {}});
    if (decoded.firstUndecodable > 0)
        faults.push_back(
            {Kind::Undecodable, static_cast<std::uint64_t>(decoded.firstUndecodable), 0, 0, {}});
    if (faults.empty())
        return FileResult::success();
    return FileResult::failure({}, std::move(faults));
}

FileResult readFile(FileSystem& files, const Path& path, std::uint64_t limit, FileRead& into) {
    into = files.read(path, limit);
    if (!into.ok)
        return FileResult::failure(path,
                                   {{FileFault::Kind::CannotOpenForReading, 0, 0, 0, into.error}});
    return FileResult::success();
}

FileResult writeFile(FileSystem& files, const Path& path, std::string_view bytes) {
    // Story files never make folders here, so a missing date folder makes the write fail.
    const FileWrite written = files.writeAtomically(path, bytes, false);
    if (!written.ok)
        return FileResult::failure(path, {written.fault});
    return FileResult::success();
}

FileResult naming(const Path& path, FileResult result) {
    // A success is returned as it is; only a failure is rebuilt with the path.
    if (!result)
        result = FileResult::failure(path, std::move(result.faults));
    return result;
}

} // namespace kest::storyio
