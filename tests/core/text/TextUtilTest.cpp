/*
 * Checks characterCount, toUtf8, fromUtf8 and number from TextUtil. A surrogate pair counts and
 * converts as one character, and each lone half as one character, which UTF-8 writes as U+FFFD.
 * fromUtf8 must replace each ill-formed part of its input, as the cases split it. One test
 * converts every scalar value both ways and checks the UTF-8 length at each size boundary.
 */
#include "core/text/TextUtil.h"

#include <climits>
#include <gtest/gtest.h>

namespace kest {
namespace {

// Only a high half directly followed by a low half forms a pair; every other half counts alone.
TEST(TextUtil, CharacterCountCountsAPairOnce) {
    struct Case {
        Text text;
        std::size_t count;
        const char* what;
    };
    const Case cases[] = {
        {u"", 0, "empty"},
        {u"abc", 3, "ASCII"},
        {u"吾輩は猫", 4, "kanji and kana"},
        {u"a😀b😀", 4, "pairs"},
        {Text{0xD800}, 1, "a lone high half"},
        {Text{0xDC00, u'a'}, 2, "a lone low half"},
        {Text{0xDC00, 0xD800}, 2, "halves in the wrong order"},
        {Text{0xD800, 0xD800, 0xDC00}, 2, "a lone high half before a pair"},
        {Text{0xD800, 0xDC00, 0xDC00}, 2, "a pair before a lone low half"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(characterCount(c.text), c.count) << c.what;
}

TEST(TextUtil, ToUtf8WritesEachLengthAndReplacesLoneHalves) {
    struct Case {
        Text text;
        std::string utf8;
        const char* what;
    };
    // Each boundary value picks the next length, for example U+0080 becomes C2 80 and U+0800
    // becomes E0 A0 80.
    const Case cases[] = {
        {u"", "", "empty"},
        {Text(1, u'\0'), std::string(1, '\0'), "a zero unit"},
        {u"\u007F\u0080", "\x7F\xC2\x80", "one and two bytes"},
        {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80", "two and three bytes"},
        {u"あ\uFFFF", "\xE3\x81\x82\xEF\xBF\xBF", "three bytes"},
        {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "four bytes"},
        {Text{u'a', 0xD800, u'b'},
         "a\xEF\xBF\xBD"
         "b",
         "a lone high half"},
        {Text{0xDC00, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80", "a lone low half, a pair"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(c.text), c.utf8) << c.what;
}

TEST(TextUtil, FromUtf8ReplacesEachIllFormedPartOnce) {
    struct Case {
        std::string utf8;
        Text text;
        const char* what;
    };
    // Overlong forms, encoded surrogates and values past U+10FFFF give one U+FFFD per byte. A
    // valid prefix cut short gives a single U+FFFD, and the byte that interrupts it is read anew.
    const Case cases[] = {
        {"", u"", "empty"},
        {"a\xE3\x81\x82"
         "b",
         u"aあb", "well formed"},
        {"\x80", u"\uFFFD", "a continuation byte alone"},
        {"\xC0\xAF", u"\uFFFD\uFFFD", "overlong two bytes"},
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", "overlong three bytes"},
        {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", "overlong four bytes"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "an encoded surrogate"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", "past U+10FFFF"},
        {"\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD", "bytes that never start a character"},
        {"\xE3\x81", u"\uFFFD", "cut off at the end"},
        {"\xE3\x81x", u"\uFFFDx", "cut off before ASCII"},
        {"\xF0\x9F\x98\xE3\x81\x82", u"\uFFFDあ", "cut off before another character"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf8(c.utf8), c.text) << c.what;
}

// Every scalar value, written as UTF-8 and read back.
TEST(TextUtil, EveryCharacterRoundTripsThroughUtf8) {
    int mismatches = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        Text text;
        if (c < 0x10000) {
            text.push_back(static_cast<char16_t>(c));
        } else {
            // Splits the value into a surrogate pair: U+1F600 leaves 0xF600 after subtracting
            // 0x10000, giving high D83D from 0x3D and low DE00 from 0x200.
            text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        const std::string utf8 = toUtf8(text);
        // UTF-8 takes 1, 2, 3 or 4 bytes below 0x80, 0x800 and 0x10000 and above, respectively.
        const std::size_t expectedSize = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // The size is checked as well as the round trip, so an overlong but reversible encoding
        // still fails.
        if ((utf8.size() != expectedSize || fromUtf8(utf8) != text) && ++mismatches <= 5)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(c);
    }
    EXPECT_EQ(mismatches, 0);
}

// LLONG_MIN is the one value whose magnitude has no positive long long.
TEST(TextUtil, NumberIsPlainDecimal) {
    struct Case {
        long long value;
        Text text;
    };
    const Case cases[] = {
        {0, u"0"},
        {7, u"7"},
        {-1, u"-1"},
        {1234567890, u"1234567890"},
        {LLONG_MAX, u"9223372036854775807"},
        {LLONG_MIN, u"-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number(c.value), c.text) << c.value;
}

} // namespace
} // namespace kest
