#pragma once

#include "core/story/Story.h"
#include "core/text/TextUtil.h"

#include <string>
#include <string_view>
#include <vector>

namespace kest::test {

// A story in which every entry of every table holds a value of its own, so that a table written
// to or read from the wrong place shows. Branches include negative values and row 301.
inline Story distinctStory() {
    Story story = Story::editorDefaults();
    story.title = u"ひとつの物語 ～試し～";
    for (int p = 0; p < kPages; ++p) {
        story.bgm[p] = static_cast<std::uint8_t>(p * 5 + 1);
        story.background[p] = static_cast<std::uint8_t>(p * 7 + 3);
        for (int s = 0; s < kChoices; ++s)
            story.characters[p][s] = static_cast<std::uint8_t>(p * 3 + s + 11);
        // Appended, not added to a literal: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
        for (int l = 0; l < kLinesPerPage; ++l)
            story.lines[p][l] =
                Text(u"頁").append(number(p)).append(u"の").append(number(l)).append(u"行目");
        story.comments[p] = Text(u"注").append(number(p));
        for (int k = 0; k < kRuleBytes; ++k)
            for (int c = 0; c < kChoices; ++c)
                story.rules[k][p][c] = static_cast<std::uint8_t>(k * 37 + p * 3 + c + 1);
    }
    for (int r = 0; r < kBranchRows; ++r)
        for (int c = 0; c < kChoices; ++c)
            story.branches[r][c] = static_cast<PageNo>((r * 3 + c) * 97 - 20000);
    return story;
}

// A story whose every line is 40 full-width characters: the largest the protected text holds.
inline Story fullStory() {
    Story story = distinctStory();
    const Text line(40, u'あ');
    for (auto& page : story.lines)
        for (Text& l : page)
            l = line;
    return story;
}

// The lines of a text file whose every line ends with CR LF, without their line ends. Bytes after
// the last line end, which a well-formed file does not have, come last as one more line.
inline std::vector<Bytes> crlfLines(std::string_view bytes) {
    std::vector<Bytes> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string_view::npos; pos = end + 2)
        lines.emplace_back(bytes.substr(pos, end - pos));
    if (pos < bytes.size())
        lines.emplace_back(bytes.substr(pos));
    return lines;
}

// The lines joined again, each ended by CR LF.
inline Bytes crlfJoined(const std::vector<Bytes>& lines) {
    Bytes out;
    for (const Bytes& line : lines)
        out += line + "\r\n";
    return out;
}

// Bytes as lower-case hex pairs separated by blanks, so that a failed comparison shows where.
inline std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

} // namespace kest::test
