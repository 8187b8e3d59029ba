/*
 * Pins cp932::decode and cp932::encode to fixed cases. Code page mappings are checked both ways.
 * Duplicate sequences decode to one character, which encodes to one preferred form. Look-alike
 * characters encode to a code page character and decode to that character. Characters outside the
 * code page, and each surrogate pair or lone half, become "?". Invalid bytes become U+FFFD. A
 * Japanese sentence round trips, and empty input gives empty output. Byte sequences are written as
 * hex and compared through toHex, so failures print readable hex.
 */
#include "core/text/Cp932.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace kest {
namespace {

// Reads two hex digits per byte, so "8160" gives 0x81 0x60. A trailing odd digit is ignored.
Bytes fromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Splits each byte into high and low nibbles, so 0x8a gives "8a".
std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

struct Mapping {
    const char* bytes; // hex
    char16_t unicode;
    // Printed beside a failed expectation to name the case.
    const char* what;
};

// Characters where code page 932 differs from plain Shift_JIS, or that only its extensions hold.
const Mapping kMappings[] = {
    {"8160", u'\uFF5E', "wave dash as full-width tilde"},
    {"815f", u'\uFF3C', "full-width reverse solidus"},
    {"8161", u'\u2225', "parallel to"},
    {"817c", u'\uFF0D', "full-width hyphen-minus"},
    {"81ca", u'\uFFE2', "full-width not sign"},
    {"8740", u'\u2460', "NEC row 13: circled digit one"},
    {"8754", u'\u2160', "NEC row 13: roman numeral one"},
    {"fa40", u'\u2170', "IBM extension: small roman numeral one"},
    {"fa5c", u'\u7E8A', "IBM extension: kanji whose second byte is a backslash"},
    {"f040", u'\uE000', "user-defined area: first private-use character"},
    {"f9fc", u'\uE757', "user-defined area: last private-use character"},
    {"5c", u'\\', "0x5C stays a backslash"},
    {"7e", u'~', "0x7E stays a tilde"},
    {"b1", u'\uFF71', "half-width katakana"},
    {"82a0", u'\u3042', "hiragana a"},
    {"00", u'\0', "a zero byte is a character like any other"},
};

// Each mapping must hold in both directions: its bytes decode to the character, and the character
// encodes back to the same bytes.
TEST(Cp932, MapsBothWaysAsWindowsDoes) {
    for (const Mapping& m : kMappings) {
        const Bytes bytes = fromHex(m.bytes);
        const Text text(1, m.unicode);
        EXPECT_EQ(cp932::decode(bytes), text) << m.what;
        EXPECT_EQ(toHex(cp932::encode(text)), m.bytes) << m.what;
    }
}

// Where two byte sequences mean one character, or two characters are written alike, only one
// direction holds: the duplicates read as the character, which is written in its preferred form.
TEST(Cp932, DuplicateSequencesReadAsTheCharacterWrittenInItsPreferredForm) {
    struct Case {
        const char* bytes;
        char16_t unicode;
        const char* writtenAs;
        const char* what;
    };
    // Each case decodes from the duplicate bytes but encodes to writtenAs, so only the second pair
    // round trips.
    const Case cases[] = {
        {"ed40", u'\u7E8A', "fa5c", "NEC-selected IBM extension"},
        {"eefc", u'\uFF02', "fa57", "NEC-selected IBM extension"},
        {"8790", u'\u2252', "81e0", "NEC row 13 copy of a row 2 symbol"},
        {"fa54", u'\uFFE2', "81ca", "IBM extension copy of the not sign"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::decode(fromHex(c.bytes)), Text(1, c.unicode)) << c.what;
        EXPECT_EQ(toHex(cp932::encode(Text(1, c.unicode))), c.writtenAs) << c.what;
    }
}

// Here encoding is lossy: decoding the written bytes gives readAs, not the original character.
TEST(Cp932, LookAlikeCharactersAreWrittenAsTheCodePageCharacter) {
    struct Case {
        char16_t unicode;
        const char* bytes;
        char16_t readAs;
        const char* what;
    };
    const Case cases[] = {
        {u'\u301C', "8160", u'\uFF5E', "wave dash"},
        {u'\u2016', "8161", u'\u2225', "double vertical line"},
        {u'\u2212', "817c", u'\uFF0D', "minus sign"},
        {u'\u00A5', "5c", u'\\', "yen sign"},
        {u'\u203E', "7e", u'~', "overline"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toHex(cp932::encode(Text(1, c.unicode))), c.bytes) << c.what;
        EXPECT_EQ(cp932::decode(fromHex(c.bytes)), Text(1, c.readAs)) << c.what;
    }
}

TEST(Cp932, CharacterOutsideTheCodePageIsWrittenAsQuestionMark) {
    // é and the emoji are outside the code page. The emoji is a surrogate pair but still yields a
    // single "?", while 漢 encodes as 8a bf.
    EXPECT_EQ(cp932::encode(u"aé漢😀b"), Bytes("a?\x8a\xbf?b"));
    EXPECT_EQ(cp932::encode(u"\u20AC"), Bytes("?"));        // euro sign
    EXPECT_EQ(cp932::encode(u"\uFFFF\uFFFD"), Bytes("??")); // the top of the table's range
}

// A valid pair counts as one character, and each unpaired half counts as one. So {D800, D800,
// DC00} is a lone half followed by a pair, giving two question marks.
TEST(Cp932, SurrogatesBecomeOneQuestionMarkPerCharacter) {
    struct Case {
        Text text;
        Bytes bytes;
        const char* what;
    };
    const Case cases[] = {
        {u"a😀b", "a?b", "a pair is one character"},
        {u"😀😀", "??", "two pairs"},
        {Text{u'x', 0xD800, u'y', 0xDC00}, "x?y?", "lone high and lone low halves"},
        {Text{u'x', 0xD800}, "x?", "a high half at the end"},
        {Text{0xDC00, 0xD800}, "??", "halves in the wrong order are two"},
        {Text{0xD800, 0xD800, 0xDC00}, "??", "a lone high half before a pair"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp932::encode(c.text), c.bytes) << c.what;
}

TEST(Cp932, InvalidBytesReadAsReplacementCharacter) {
    struct Case {
        Bytes bytes;
        Text text;
        const char* what;
    };
    // After a bad or unassigned pair, only the lead byte is replaced and decoding resumes at the
    // second byte. So "\x81\xad" reads U+FFFD and then 0xad as half-width katakana.
    const Case cases[] = {
        {Bytes("\x81", 1), u"\uFFFD", "lead byte at the end"},
        {"\x81\x20x", u"\uFFFD x", "bad second byte"},
        {"a\x81\r\n", u"a\uFFFD\r\n", "line end survives"},
        {"\x82\xa0\xa0\x82\xa0", u"あ\uFFFDあ", "resynchronises"},
        {"\x81\xad", u"\uFFFD\uFF6D", "unassigned pair: its second byte reads anew"},
        {"\x80\xa0\xfd\xfe\xff", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", "bytes that are nothing"},
        {"\xfc\xfc", u"\uFFFD\uFFFD", "lead byte past the last assigned pair"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp932::decode(c.bytes), c.text) << c.what;
}

TEST(Cp932, JapaneseSentenceRoundTrips) {
    // The sentence mixes kanji, kana, code page 932 symbols, half-width katakana and ASCII,
    // including "~" and a backslash.
    const Text sentence = u"吾輩は猫である。名前はまだ無い～①ⅰ＼　ｶﾀｶﾅ と ASCII ~\\ も。";
    const Bytes bytes = cp932::encode(sentence);
    // A "?" would mean some character fell outside the code page and was replaced.
    EXPECT_EQ(bytes.find('?'), Bytes::npos) << "every character is in the code page";
    EXPECT_EQ(bytes.substr(0, 4), "\x8c\xe1\x94\x79"); // 吾輩
    EXPECT_EQ(cp932::decode(bytes), sentence);
}

TEST(Cp932, EmptyTextIsEmptyBytes) {
    // Empty input must give empty output in both directions.
    EXPECT_TRUE(cp932::encode(u"").empty());
    EXPECT_TRUE(cp932::decode("").empty());
}

} // namespace
} // namespace kest
