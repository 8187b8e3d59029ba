/*
 * Converts text between UTF-16 and UTF-8, counts characters, and writes numbers as text. Both
 * converters go through the input once. Each surrogate pair becomes one code point and is written
 * out again in the target encoding. A lone surrogate, or any ill-formed run of UTF-8, becomes
 * U+FFFD, so neither direction fails.
 */
#include "core/text/TextUtil.h"

namespace kest {
namespace {

// Written in place of a lone surrogate or an ill-formed UTF-8 run.
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Splits the code point into 6-bit pieces behind a lead byte that carries the length. For example,
// U+00E9 gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    auto put = [&](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// Above U+FFFF, the code point less 0x10000 is split into 10-bit halves. For example, U+1F600
// gives 0xF600, which becomes 0xD83D and 0xDE00.
void appendUtf16(Text& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | c >> 10));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

} // namespace

std::size_t characterCount(std::u16string_view text) {
    // Starts from the unit count and takes one off for each low surrogate that directly follows a
    // high one. For example, "a" followed by a pair is 3 units and counts as 2.
    std::size_t count = text.size();
    for (std::size_t i = 1; i < text.size(); ++i)
        if (isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1]))
            --count;
    return count;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    // One unit never needs more than three bytes; a pair takes two units for its four bytes.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t c = unit;
        // Combines only a high surrogate that is directly followed by a low one. Either half found
        // alone becomes U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            c = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (isHighSurrogate(unit) || isLowSurrogate(unit))
            c = kReplacement;
        appendUtf8(out, c);
    }
    return out;
}

Text fromUtf8(std::string_view bytes) {
    Text out;
    // Never more units than bytes: even a four-byte sequence gives only two units.
    out.reserve(bytes.size());
    const std::size_t size = bytes.size();
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = at(i++);
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        // The first continuation byte's range rules out overlong forms, surrogates and values
        // past U+10FFFF; the later ones are always 0x80..0xBF.
        int more = 0;
        char32_t c = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            c = lead & 0x0F;
            // E0 would otherwise allow overlong forms below U+0800, and ED would allow the
            // surrogates U+D800..U+DFFF.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            c = lead & 0x07;
            // F0 would otherwise allow forms below U+10000, and F4 would allow values past
            // U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Covers 0x80..0xC1 and 0xF5..0xFF, which never start a sequence.
            out.push_back(static_cast<char16_t>(kReplacement));
            continue;
        }
        bool complete = true;
        for (; more > 0; --more) {
            // The byte that breaks a sequence is not consumed, so it is read again as a lead. For
            // example, E3 81 41 gives U+FFFD and then 'A'.
            if (i == size || at(i) < low || at(i) > high) {
                complete = false;
                break;
            }
            c = c << 6 | (at(i++) & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        appendUtf16(out, complete ? c : kReplacement);
    }
    return out;
}

Text number(long long value) {
    // to_string gives ASCII digits, so widening each char to char16_t keeps the text unchanged.
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

} // namespace kest
