#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

struct Mapping {
    const char* bytes; // hex
    char16_t unicode;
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
    {"5c", u'\\', "0x5C stays a backslash"},
    {"7e", u'~', "0x7E stays a tilde"},
    {"b1", u'\uFF71', "half-width katakana"},
    {"82a0", u'\u3042', "hiragana a"},
};

TEST(Cp932, MapsBothWaysAsWindowsDoes) {
    for (const Mapping& m : kMappings) {
        const QByteArray bytes = QByteArray::fromHex(m.bytes);
        const QString text(QChar(m.unicode));
        EXPECT_EQ(cp932::decode(bytes), text) << m.what;
        EXPECT_EQ(cp932::encode(text), bytes) << m.what;
    }
}

TEST(Cp932, CharacterOutsideTheCodePageIsWrittenAsQuestionMark) {
    EXPECT_EQ(cp932::encode(QStringLiteral("aé漢😀b")), QByteArray("a?\x8a\xbf?b"));
    EXPECT_EQ(cp932::encode(QStringLiteral("\u20AC")), QByteArray("?")); // euro sign
}

TEST(Cp932, InvalidBytesReadAsReplacementCharacter) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {QByteArray("\x81", 1), QStringLiteral("\uFFFD")},                  // lead byte at the end
        {QByteArray("\x81\x20x"), QStringLiteral("\uFFFD x")},              // bad second byte
        {QByteArray("a\x81\r\n"), QStringLiteral("a\uFFFD\r\n")},           // line end survives
        {QByteArray("\x82\xa0\xa0\x82\xa0"), QStringLiteral("あ\uFFFDあ")}, // resynchronises
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp932::decode(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(Cp932, JapaneseSentenceRoundTrips) {
    const QString sentence =
        QStringLiteral("吾輩は猫である。名前はまだ無い～①ⅰ＼　ｶﾀｶﾅ と ASCII ~\\ も。");
    const QByteArray bytes = cp932::encode(sentence);
    EXPECT_FALSE(bytes.contains('?')) << "every character is in the code page";
    EXPECT_EQ(cp932::decode(bytes), sentence);
}

TEST(Cp932, EmptyTextIsEmptyBytes) {
    EXPECT_TRUE(cp932::encode(QString()).isEmpty());
    EXPECT_TRUE(cp932::decode(QByteArray()).isEmpty());
}

} // namespace
} // namespace kest
