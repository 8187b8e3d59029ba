#include "core/text/Cp932.h"

#include "core/text/Cp932Tables.h"

#include <algorithm>

namespace kest::cp932 {

Bytes encode(std::u16string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() * 2);
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xE000) {
            if (unit < 0xDC00 && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
                ++i;
            bytes.push_back('?');
            continue;
        }
        const auto found =
            std::lower_bound(tables::kEncode.begin(), tables::kEncode.end(), unit,
                             [](const tables::Code& code, char16_t u) { return code.unit < u; });
        if (found == tables::kEncode.end() || found->unit != unit) {
            bytes.push_back('?');
        } else if (found->bytes < 0x100) {
            bytes.push_back(static_cast<char>(found->bytes));
        } else {
            bytes.push_back(static_cast<char>(found->bytes >> 8));
            bytes.push_back(static_cast<char>(found->bytes & 0xFF));
        }
    }
    return bytes;
}

Text decode(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    const std::size_t size = bytes.size();
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = at(i);
        char16_t c = tables::kSingle[b];
        const std::uint8_t row = tables::kLeadRow[b];
        if (row != 0 && i + 1 < size) {
            c = tables::kPairs[row - 1][at(i + 1)];
            if (c != tables::kNone)
                ++i;
        }
        // A broken or cut-off sequence: one replacement character, then go on at the next byte.
        text.push_back(c == tables::kNone ? char16_t(0xFFFD) : c);
    }
    return text;
}

} // namespace kest::cp932
