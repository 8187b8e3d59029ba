/*
 * Checks the Qt side of the CP932 codec: cp932::encode turns a QString into a QByteArray, and
 * cp932::decode turns bytes or a byte view back into a QString. Each test sends a Qt value through
 * one or both directions and compares it with fixed bytes or text. The cases cover embedded zeros,
 * the bounds of a view, replacement characters and empty input.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

// The Qt side of the codec: what it must carry over to the core and back unchanged. The code page
// itself is tested in tests/core/text.
namespace kest {
namespace {

TEST(Cp932Adapter, JapaneseSentenceRoundTripsThroughQString) {
    const QString sentence =
        QStringLiteral("吾輩は猫である。名前はまだ無い～①ⅰ＼　ｶﾀｶﾅ と ASCII ~\\ も。");
    const QByteArray bytes = cp932::encode(sentence);
    EXPECT_EQ(bytes.left(4), QByteArray("\x8c\xe1\x94\x79"));
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(cp932::decode(bytes), sentence);
}

TEST(Cp932Adapter, ZeroBytesAndZeroCharactersAreCarriedOver) {
    const QByteArray bytes("a\0\x82\xa0\0", 5);
    const QString text = QString(QChar(u'a')) + QChar(u'\0') + QChar(u'あ') + QChar(u'\0');
    EXPECT_EQ(cp932::decode(bytes), text);
    EXPECT_EQ(cp932::encode(text), bytes);
}

TEST(Cp932Adapter, DecodesOnlyTheBytesOfTheView) {
    const char buffer[] = "\x82\xa0\x82\xa2";
    // Only three of the four bytes are in the view, so the second character's lead byte has no
    // trail and decodes to U+FFFD.
    EXPECT_EQ(cp932::decode(QByteArrayView(buffer, 3)), QStringLiteral("あ\uFFFD"));
}

TEST(Cp932Adapter, ReplacementsReachQtStrings) {
    const QChar lone[] = {QChar(u'x'), QChar(char16_t(0xD800)), QChar(u'y')};
    EXPECT_EQ(cp932::encode(QString(lone, 3)), QByteArray("x?y"));
    // The emoji is a surrogate pair in the QString but yields a single '?', so the pair is
    // replaced as one character.
    EXPECT_EQ(cp932::encode(QStringLiteral("a😀é")), QByteArray("a??"));
    EXPECT_EQ(cp932::decode(QByteArray("\x81\x20")), QStringLiteral("\uFFFD "));
}

TEST(Cp932Adapter, EmptyTextIsEmptyBytes) {
    EXPECT_TRUE(cp932::encode(QString()).isEmpty());
    EXPECT_TRUE(cp932::decode(QByteArray()).isEmpty());
}

} // namespace
} // namespace kest
