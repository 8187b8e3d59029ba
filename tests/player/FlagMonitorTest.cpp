/*
 * Tests the debug build's flag boxes Text1[1..11]. On each monitor tick, every box shows its flag
 * as a space and the number. Typing into a box leaves the flag itself unchanged and lasts only
 * until the next tick. The release build has no boxes and no running timer.
 */
#include "tests/player/PlayerFixture.h"

#include <QLineEdit>

namespace kest::test {
namespace {

using FlagMonitorTest = PlayerTest;

TEST_F(FlagMonitorTest, ShowsFlagsOneToElevenAndOverwritesTypedText) {
    dir.write(QStringLiteral("save/flag0.DAT"), QByteArray(1, '\1'));
    open(PlayerBuild::debug());
    EXPECT_EQ(w().Text1[3]->text(), QStringLiteral("Text1"));
    // QTRY_COMPARE waits, up to its default timeout, for the first tick to fill the boxes.
    QTRY_COMPARE(w().Text1[11]->text(), QStringLiteral(" 1"));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(w().Text1[i]->text(), QStringLiteral(" 0")) << i;

    reach(2);     // flag 3 = 2, flag 8 = 250
    pressLine(6); // flag 8 = 255
    QTRY_COMPARE(w().Text1[8]->text(), QStringLiteral(" 255"));
    EXPECT_EQ(w().Text1[3]->text(), QStringLiteral(" 2"));

    // Typing changes no flag and lasts until the next tick.
    w().Text1[3]->setFocus();
    QTest::keyClicks(w().Text1[3], QStringLiteral("77"));
    EXPECT_NE(w().Text1[3]->text(), QStringLiteral(" 2"));
    EXPECT_EQ(e().flags[3], 2);
    // The next tick writes the flag's value back over the typed text.
    QTRY_COMPARE(w().Text1[3]->text(), QStringLiteral(" 2"));
}

TEST_F(FlagMonitorTest, ReleaseBuildHasNoMonitor) {
    open(PlayerBuild::release());
    for (const QLineEdit* box : w().Text1)
        EXPECT_EQ(box, nullptr);
    EXPECT_FALSE(w().Timer1.isActive());
    reach(1);
    w().ShowFlags(); // a tick without boxes touches nothing
    EXPECT_EQ(e().currentPage, 1);
}

} // namespace
} // namespace kest::test
