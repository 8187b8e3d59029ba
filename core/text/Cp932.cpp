#include "core/text/Cp932.h"

#include "core/text/Cp932Tables.h"

#include <array>
#include <memory>

namespace kest::cp932 {

namespace {

constexpr std::uint16_t kNoBytes = 0xFFFF; // no code of the code page: its lead bytes end at 0xFC

// One lookup per unit: the sorted table spread over every UTF-16 unit, once, at the first use.
const std::array<std::uint16_t, 0x10000>& bytesOfUnit() {
    static const std::unique_ptr<std::array<std::uint16_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<std::uint16_t, 0x10000>>();
        t->fill(kNoBytes);
        for (const tables::Code& code : tables::kEncode)
            (*t)[code.unit] = code.bytes;
        return t;
    }();
    return *table;
}

} // namespace

void encodeInto(Bytes& out, std::u16string_view text) {
    const auto& table = bytesOfUnit();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xE000) {
            if (unit < 0xDC00 && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
                ++i;
            out.push_back('?');
            continue;
        }
        const std::uint16_t code = table[unit];
        if (code == kNoBytes) {
            out.push_back('?');
        } else if (code < 0x100) {
            out.push_back(static_cast<char>(code));
        } else {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        }
    }
}

Bytes encode(std::u16string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() * 2);
    encodeInto(bytes, text);
    return bytes;
}

Text decode(std::string_view bytes) {
    // Never more characters than bytes: written in place, then cut to length.
    Text text(bytes.size(), u'\0');
    char16_t* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = in[i];
        char16_t c = tables::kSingle[b];
        const std::uint8_t row = tables::kLeadRow[b];
        if (row != 0 && i + 1 < size) {
            c = tables::kPairs[row - 1][in[i + 1]];
            if (c != tables::kNone)
                ++i;
        }
        // A broken or cut-off sequence: one replacement character, then go on at the next byte.
        out[n++] = c == tables::kNone ? char16_t(0xFFFD) : c;
    }
    text.resize(n);
    return text;
}

} // namespace kest::cp932
