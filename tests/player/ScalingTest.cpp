// The window at 2x and full screen on a 1920 x 1080 screen: every control stands, and takes
// clicks, where the enlarged page shows it; text is drawn at the enlarged size; the frame is drawn
// sharp at whole factors, with black bars in full screen; the choice is kept for the next start.
#include "player/ComfortLayer.h"
#include "tests/player/PlayerFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QWindow>

namespace kest::test {
namespace {

// The screen's size is fixed when the application starts, so the tests on a large screen run in a
// child process of this test program on an offscreen screen of that size.
TEST(ScalingOnALargeScreen, RunsInAChildProcess) {
    TempDir dir;
    const QString config = dir.file(QStringLiteral("screen.json"));
    dir.write(QStringLiteral("screen.json"),
              R"({"screens": [{"name": "L", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "dpr": 1}]})");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("KEST_LARGE_SCREEN"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ScalingTest.*")});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 5 tests")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
}

// A window of the release or debug build on the large screen, with three saved slots.
class ScalingTest : public PlayerTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("KEST_LARGE_SCREEN"))
            GTEST_SKIP() << "runs as a child of ScalingOnALargeScreen.RunsInAChildProcess";
        PlayerTest::SetUp();
        for (int n : {1, 2, 3}) {
            SlotData slot;
            slot.currentPage = static_cast<PageNo>(10 + n);
            dir.write(QStringLiteral("save/flag%1.DAT").arg(n), toQByteArray(encodeSlot(slot)));
        }
    }

    PlayerWindow& openShown(const PlayerBuild& build = PlayerBuild::release()) {
        open(build);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return w();
    }
    void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), key, modifiers);
    }
    // The centre of a control as the reader sees it, in the window.
    QPoint centreOf(const QWidget* control) const {
        return control->mapTo(window.get(), control->rect().center());
    }
    // Where the layout puts a rectangle in the window at the present size.
    QRect placed(const layout::Rect& r) const {
        const ViewScale& view = window->view();
        const double f = view.factor;
        const int left = view.origin.x() + int(std::lround(r.x * f));
        const int top = view.origin.y() + int(std::lround(r.y * f));
        return QRect(left, top, view.origin.x() + int(std::lround((r.x + r.width) * f)) - left,
                     view.origin.y() + int(std::lround((r.y + r.height) * f)) - top);
    }

    // Clicks at the enlarged place of every control and sees each one act.
    void everyControlTakesItsClicks() {
        ASSERT_EQ(w().childAt(centreOf(w().startlabel)), w().startlabel);
        EXPECT_EQ(w().startlabel->geometry().translated(w().titlepic->pos()),
                  placed(layout::kStartLabel));
        EXPECT_EQ(w().rl->geometry().translated(w().titlepic->pos()),
                  placed(layout::kContinueLabel));
        clickAt(centreOf(w().rl));
        ASSERT_TRUE(e().Lll.shown);
        const layout::Point heading = w().build().slotHeadingPos;
        EXPECT_EQ(
            w().Lll->geometry().translated(w().titlepic->pos()),
            placed({heading.x, heading.y, layout::kSlotHeadingWidth, layout::kSlotHeadingHeight}));
        EXPECT_EQ(w().childAt(centreOf(w().Lll)), w().Lll);
        for (int i = 1; i < int(w().Text1.size()); ++i) {
            if (!w().Text1[i])
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(w().Text1[i]->geometry(), placed(layout::flagBoxRect(i)));
            EXPECT_EQ(w().childAt(centreOf(w().Text1[i])), w().Text1[i]);
        }
        for (int i = 0; i < kSlotCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w().ls[i]->geometry().translated(w().titlepic->pos()),
                      placed(layout::slotLabelRect(i)));
            EXPECT_EQ(w().childAt(centreOf(w().ls[i])), w().ls[i]);
        }
        clickAt(centreOf(w().ls[2]));
        ASSERT_EQ(e().currentPage, 13) << "slot 3";
        ASSERT_TRUE(w().titlepic->isHidden());

        for (int i = 0; i < kLinesPerPage; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w().mes[i]->geometry(), placed(layout::lineRect(i)));
            EXPECT_EQ(w().childAt(centreOf(w().mes[i])), w().mes[i]);
        }
        EXPECT_EQ(w().yazitusi1->pos(), placed({568, 424, 0, 0}).topLeft());
        clickAt(centreOf(w().yazitusi1));
        ASSERT_EQ(e().currentPage, 14);

        // The save list: a click on line n saves slot n.
        clickAt(centreOf(w().mes[4]), Qt::RightButton);
        ASSERT_EQ(e().m, 1);
        clickAt(centreOf(w().mes[1]));
        ASSERT_EQ(e().m, 4);
        for (int n = 4; n <= kSlotCount; ++n) {
            clickAt(centreOf(w().mes[n]));
            EXPECT_EQ(decodeSlot(toBytes(dir.read(QStringLiteral("save/flag%1.DAT").arg(n))))
                          .value_or(SlotData())
                          .currentPage,
                      14)
                << n;
        }
        // The backlog's arrow.
        clickAt(centreOf(w().mes[0]), Qt::RightButton);
        clickAt(centreOf(w().mes[0]), Qt::RightButton);
        clickAt(centreOf(w().mes[4]));
        ASSERT_EQ(e().m, 6);
        EXPECT_EQ(w().yazitusi2->pos(), placed({8, 424, 0, 0}).topLeft());
        clickAt(centreOf(w().yazitusi2));
        EXPECT_EQ(e().f, 1);
    }

    // The frame as the window paints it, the controls out of the way.
    QImage paintedFrame() {
        for (QWidget* line : w().mes)
            line->hide();
        w().yazitusi1->hide();
        return w().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ScalingTest, TwoTimesWindowPlacesEveryControlAndDrawsTextAtItsSize) {
    openShown(PlayerBuild::debug());
    keyClick(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(w().size(), QSize(1280, 912));
    EXPECT_EQ(w().view().factor, 2.0);
    EXPECT_EQ(w().view().origin, QPoint(0, 0));
    EXPECT_EQ(w().mes[0]->font().pixelSize(), 48);
    EXPECT_EQ(w().startlabel->font().pixelSize(), 64);
    EXPECT_EQ(w().startlabel->text(), QStringLiteral("始める"));
    EXPECT_EQ(w().titlepic->size(), QSize(1280, 912)) << "cut where the window ends at 1x too";
    everyControlTakesItsClicks();
}

TEST_F(ScalingTest, TwoTimesDrawsEveryPixelAsASharpBlock) {
    QImage background(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            background.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF));
    writePicture(QStringLiteral("gra/bg3.bmp"), background);
    story.background[0] = 3;
    openShown();
    keyClick(Qt::Key_2, Qt::ControlModifier);
    start();
    const QImage frame = viewOf(e().screen.image());
    const QImage painted = paintedFrame();
    ASSERT_EQ(painted.size(), QSize(1280, 912));
    for (int y = 0; y < 456; y += 7)
        for (int x = 0; x < 640; x += 5)
            for (QPoint in : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                ASSERT_EQ(painted.pixel(2 * x + in.x(), 2 * y + in.y()), frame.pixel(x, y))
                    << x << "," << y;
}

TEST_F(ScalingTest, FullScreenKeepsTheProportionsBetweenBlackBars) {
    openShown(PlayerBuild::debug());
    keyClick(Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_EQ(w().geometry(), QRect(0, 0, 1920, 1080));
    const ViewScale& view = w().view();
    EXPECT_DOUBLE_EQ(view.factor, 1080.0 / 456);
    EXPECT_EQ(view.shownRect(), QRect(202, 0, 1516, 1080));
    EXPECT_FALSE(view.isWhole());
    EXPECT_EQ(w().mes[0]->font().pixelSize(), 57);
    EXPECT_EQ(w().titlepic->geometry(), QRect(202, 0, 1516, 1080));

    const QImage painted = w().grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y : {0, 540, 1079}) {
        EXPECT_EQ(painted.pixel(0, y), qRgb(0, 0, 0));
        EXPECT_EQ(painted.pixel(201, y), qRgb(0, 0, 0));
        EXPECT_EQ(painted.pixel(1718, y), qRgb(0, 0, 0));
        EXPECT_EQ(painted.pixel(1919, y), qRgb(0, 0, 0));
        EXPECT_EQ(painted.pixel(400, y), kTitleColour) << "the title, drawn smoothly";
    }
    everyControlTakesItsClicks();

    // A flag box still takes typing; a click on the page takes the keys back. The monitor's tick
    // would write over what is typed.
    w().Timer1.stop();
    clickAt(centreOf(w().Text1[3]));
    ASSERT_EQ(QApplication::focusWidget(), w().Text1[3]);
    w().Text1[3]->selectAll();
    QTest::keyClick(w().windowHandle(), Qt::Key_7);
    EXPECT_EQ(w().Text1[3]->text(), QStringLiteral("7"));
    clickAt(QPoint(100, 540));
    EXPECT_NE(QApplication::focusWidget(), w().Text1[3]) << "a click beside the page";
}

TEST_F(ScalingTest, ThreeTimesTakesTheLargestWholeSizeThatFitsTheScreen) {
    openShown();
    keyClick(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(e().settings.scale, 3);
    EXPECT_EQ(w().size(), QSize(1280, 912)) << "1920 x 1368 would not fit 1920 x 1080";
    EXPECT_TRUE(w().view().isWhole());
}

TEST_F(ScalingTest, TheChoiceIsKeptForTheNextStartAndOneTimesIsAsEver) {
    openShown();
    QList<QRect> asEver;
    for (QWidget* child : w().findChildren<QWidget*>())
        asEver.append(child->geometry());
    const QFont lineFont = w().mes[0]->font();

    keyClick(Qt::Key_2, Qt::ControlModifier);
    window.reset();
    openShown();
    EXPECT_EQ(w().size(), QSize(1280, 912));
    keyClick(Qt::Key_F11);
    window.reset();
    openShown();
    QApplication::processEvents();
    EXPECT_TRUE(w().isFullScreen());
    EXPECT_EQ(w().geometry(), QRect(0, 0, 1920, 1080));

    keyClick(Qt::Key_1, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(w().isFullScreen());
    EXPECT_EQ(w().size(), QSize(640, 456));
    EXPECT_TRUE(w().view().isIdentity());
    QList<QRect> now;
    for (QWidget* child : w().findChildren<QWidget*>())
        now.append(child->geometry());
    EXPECT_EQ(now, asEver);
    EXPECT_EQ(w().mes[0]->font(), lineFont);
}

} // namespace
} // namespace kest::test
