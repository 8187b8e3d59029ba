#include "platform/Cp932.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>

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

// The decoder reads through tables; the system's converter, called on each sequence alone, is what
// they must agree with: every byte, and every byte followed by every other.
TEST(Cp932, DecodesEverySequenceAsTheSystemConverterDoes) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    auto system = [&](QByteArray bytes) {
        char* in = bytes.data();
        size_t inLeft = static_cast<size_t>(bytes.size());
        char32_t out[4] = {};
        char* dst = reinterpret_cast<char*>(out);
        size_t dstLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        QString text;
        while (inLeft > 0) {
            const size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
            for (char32_t* c = out; c < reinterpret_cast<char32_t*>(dst); ++c)
                text.append(QChar(static_cast<char16_t>(*c)));
            dst = reinterpret_cast<char*>(out);
            dstLeft = sizeof out;
            if (r == static_cast<size_t>(-1)) {
                text.append(QChar(u'\uFFFD'));
                ++in;
                --inLeft;
            }
        }
        return text;
    };
    int mismatches = 0;
    for (int first = 0; first < 256; ++first)
        for (int second = -1; second < 256; ++second) {
            QByteArray bytes(1, static_cast<char>(first));
            if (second >= 0)
                bytes.append(static_cast<char>(second));
            if (cp932::decode(bytes) != system(bytes) && ++mismatches <= 5)
                ADD_FAILURE() << "bytes " << bytes.toHex().constData();
        }
    EXPECT_EQ(mismatches, 0);
    iconv_close(cd);
}

TEST(Cp932, EncodesEveryCharacterAsTheSystemConverterDoes) {
    iconv_t cd = iconv_open("CP932", "UTF-32LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int mismatches = 0;
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        char32_t in = u;
        char* src = reinterpret_cast<char*>(&in);
        size_t srcLeft = sizeof in;
        char out[8];
        char* dst = out;
        size_t dstLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
        const QByteArray expected = ok ? QByteArray(out, dst - out) : QByteArray("?");
        const QByteArray got = cp932::encode(QString(QChar(static_cast<char16_t>(u))));
        if (got != expected && ++mismatches <= 5)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(u);
    }
    EXPECT_EQ(mismatches, 0);
    iconv_close(cd);
}

TEST(Cp932, SurrogatesBecomeOneQuestionMarkPerCharacter) {
    EXPECT_EQ(cp932::encode(QStringLiteral("a😀b")), QByteArray("a?b"));
    const QChar lone[] = {QChar(u'x'), QChar(char16_t(0xD800)), QChar(u'y'),
                          QChar(char16_t(0xDC00))};
    EXPECT_EQ(cp932::encode(QString(lone, 4)), QByteArray("x?y?"));
}

TEST(Cp932, EmptyTextIsEmptyBytes) {
    EXPECT_TRUE(cp932::encode(QString()).isEmpty());
    EXPECT_TRUE(cp932::decode(QByteArray()).isEmpty());
}

} // namespace
} // namespace kest
