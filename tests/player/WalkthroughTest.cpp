#include "tests/player/PlayerFixture.h"

namespace kest::test {
namespace {

using WalkthroughTest = PlayerTest;

QStringList withBlank(QStringList lines, std::initializer_list<int> blank) {
    for (int i : blank)
        lines[i].clear();
    return lines;
}

TEST_F(WalkthroughTest, ReadsTheStoryThroughChoicesToTheEnding) {
    dir.write(QStringLiteral("save/flag0.DAT"), QByteArray(1, '\0'));
    open();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("試しの物語"));

    start();
    EXPECT_TRUE(w().titlepic->isHidden());
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().history[0], 0);
    EXPECT_EQ(e().history[1], 301);
    EXPECT_EQ(texts(), pageText(0));
    EXPECT_FALSE(w().yazitusi1->isHidden());
    EXPECT_EQ(clock.pauses.back(), 200);
    EXPECT_TRUE(w().bgmTimer.isActive());

    // The arrow shows its pressed picture while held and advances on release.
    QTest::mousePress(w().yazitusi1, Qt::LeftButton);
    EXPECT_EQ(w().yazitusi1->picture().pixel(0, 0), kArrowColours[1]);
    QTest::mouseRelease(w().yazitusi1, Qt::LeftButton);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().history[0], 0);
    EXPECT_EQ(e().history[1], 0);
    // Page 1: line 7 waits for flag 3 >= 2; the page has branches, so no forward arrow.
    EXPECT_EQ(texts(), withBlank(pageText(1), {7}));
    EXPECT_TRUE(w().yazitusi1->isHidden());

    // A press where the closed choice stands does nothing.
    const auto flagsBefore = e().flags;
    pressLine(7);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().flags, flagsBefore);

    // Line 6: flag 3 + 2, flag 8 set to 250 directly, on to page 2.
    pressLine(6);
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(e().flags[3], 2);
    EXPECT_EQ(e().flags[8], 250);
    EXPECT_EQ(texts(), pageText(2));

    // Page 2 line 6: flag 8 + 10 stops at 255, flag 7 - 10 stops at 0; back to page 1, where
    // line 7 is now offered and line 8 (flag 3 <= 1) is not.
    pressLine(6);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().flags[8], 255);
    EXPECT_EQ(e().flags[7], 0);
    EXPECT_EQ(texts(), withBlank(pageText(1), {8}));

    // Line 7 leads to 301, which is page 0.
    pressLine(7);
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().history[0], 1);
    EXPECT_FALSE(w().yazitusi1->isHidden());

    // Round again to page 2, whose line 7 ends the story.
    forward();
    pressLine(6);
    EXPECT_EQ(e().flags[3], 4);
    pressLine(7);
    EXPECT_FALSE(w().titlepic->isHidden());
    EXPECT_TRUE(w().startlabel->isHidden());
    EXPECT_FALSE(w().rl->isHidden()); // started through "始める"
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(ended, 0);

    // A click on the ending records the finished story and ends the program.
    QTest::mouseClick(w().titlepic, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(e().cleared, 1);
    EXPECT_EQ(dir.read(QStringLiteral("save/flag0.DAT")), QByteArray(1, '\1'));
}

TEST_F(WalkthroughTest, ForwardArrowOnPage300ShowsTheEndingAndAnyButtonAdvances) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    open();
    start();
    // Right and middle releases advance as well; a right press on the arrow opens no menu.
    forward(Qt::RightButton);
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(e().m, 0);
    forward(Qt::MiddleButton);
    EXPECT_EQ(e().currentPage, 2);

    for (int p = 3; p <= 300; ++p)
        forward();
    EXPECT_EQ(e().currentPage, 300);
    EXPECT_TRUE(w().titlepic->isHidden());
    forward();
    EXPECT_EQ(e().currentPage, 300);
    EXPECT_FALSE(w().titlepic->isHidden());
    // No end.bmp: the ending is black.
    const QImage ending = w().titlepic->picture();
    ASSERT_EQ(ending.size(), QSize(640, 480));
    for (int y = 0; y < 480; y += 37)
        for (int x = 0; x < 640; x += 41)
            ASSERT_EQ(ending.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
}

} // namespace
} // namespace kest::test
