/*
 * Tests the player window just after start-up, built by the PlayerTest fixture over an empty story
 * unless a test fills it and calls writeStory. The tests check where the widgets sit and which
 * fonts they use, the stacking of the title picture over the page, the window's flags and
 * centring, and how presses reach the engine. They check how the continue label darkens the title
 * and how PlaceWindow moves the window on a 640 x 480 screen, each screen size run in a child
 * process. They also check how PressLabel and SurfaceBox turn raw mouse events into pressed,
 * released and clicked signals.
 */
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "tests/player/PlayerFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace kest::test {
namespace {

class StartupTest : public PlayerTest {
protected:
    // Each test starts from an empty story; the fields a test sets take effect only after
    // writeStory.
    void SetUp() override { story = Story::empty(); }
    // The release build by default; the debug build adds the flag boxes and starts Timer1.
    PlayerWindow& open(const PlayerBuild& build = PlayerBuild::release()) {
        return makeWindow(build);
    }
};

// Delivers one mouse event as the window system hands it to a widget.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
    // A fixed point inside the widget, mapped to global coordinates as the window system would
    // report it.
    const QPointF at(5, 5);
    // On release no button is still held, so the held-buttons state is NoButton.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A double click reaches a widget as press, release, double click, release.
void doubleClick(QWidget* widget, Qt::MouseButton button) {
    // The double click event stands in for the second press; there is no second MouseButtonPress.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        sendMouse(widget, type, button);
}

TEST_F(StartupTest, LeavesTheTitleScreenUpWithFreshState) {
    writePicture(QStringLiteral("gra/title.bmp"), solid({640, 480}, 0xFF336699));
    PlayerWindow& player = open();
    // The music timer is set to 50 ms but runs only once the story starts, as the test of presses
    // shows.
    EXPECT_FALSE(player.bgmTimer.isActive());
    EXPECT_EQ(player.bgmTimer.interval(), 50);
    EXPECT_FALSE(player.Timer1.isActive());
    // The window is 640 x 456 while the title picture is 640 x 480, so the picture's bottom 24
    // rows lie outside it.
    EXPECT_EQ(player.size(), QSize(640, 456));

    EXPECT_EQ(player.titlepic->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(player.titlepic->picture().pixel(10, 10), 0xFF336699u);
    EXPECT_FALSE(player.titlepic->isHidden());
    EXPECT_FALSE(player.startlabel->isHidden());
    EXPECT_FALSE(player.rl->isHidden());
    EXPECT_TRUE(player.Lll->isHidden());
    for (PressLabel* label : player.ls)
        EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(player.yazitusi2->isHidden());
    // A release build creates no flag boxes, so every entry stays null.
    for (QLineEdit* box : player.Text1)
        EXPECT_EQ(box, nullptr);
}

TEST_F(StartupTest, ControlsStandWhereTheLayoutSays) {
    PlayerWindow& player = open();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        PressLabel* line = player.mes[i];
        EXPECT_EQ(line->geometry(), QRect(8, 16 + 48 * i, 617, 25));
        EXPECT_EQ(line->font().family(), QStringLiteral("ＭＳ Ｐ明朝"));
        EXPECT_TRUE(line->font().bold());
        // 18 point at 96 dpi is 18 * 96 / 72 = 24 pixels.
        EXPECT_EQ(line->font().pixelSize(), 24) << "18 point at 96 dpi";
        EXPECT_FALSE(line->wordWrap());
        EXPECT_TRUE(line->alignment() & Qt::AlignLeft);
        EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_FALSE(line->autoFillBackground());
        EXPECT_EQ(line->frameShape(), QFrame::NoFrame);
    }
    EXPECT_EQ(player.yazitusi1->pos(), QPoint(568, 424));
    EXPECT_EQ(player.yazitusi2->pos(), QPoint(8, 424));

    EXPECT_EQ(player.startlabel->text(), QStringLiteral("始める"));
    EXPECT_EQ(player.startlabel->geometry(), QRect(248, 312, 105, 33));
    EXPECT_EQ(player.rl->text(), QStringLiteral("続きから"));
    EXPECT_EQ(player.rl->geometry(), QRect(248, 360, 129, 33));
    EXPECT_EQ(player.rl->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    // 24 * 96 / 72 = 32 pixels.
    EXPECT_EQ(player.rl->font().pixelSize(), 32) << "24 point at 96 dpi";
    EXPECT_TRUE(player.rl->font().bold());
    EXPECT_EQ(player.rl->parentWidget(), player.titlepic);
    EXPECT_EQ(player.Lll->text(), QStringLiteral("読み込むセーブファイルの選択"));
    EXPECT_EQ(player.Lll->geometry(), QRect(56, 32, 441, 33));
    const char16_t* captions[] = {u"ファイル１", u"ファイル２", u"ファイル３", u"ファイル４",
                                  u"ファイル５", u"ファイル６", u"ファイル７", u"ファイル８"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(player.ls[i]->text(), QString::fromUtf16(captions[i]));
        // Two columns at x 56 and 320, rows 72 apart: label 5 is at (320, 96 + 72 * 2 = 240).
        EXPECT_EQ(player.ls[i]->geometry(),
                  QRect(i % 2 == 0 ? 56 : 320, 96 + 72 * (i / 2), 225, 33));
        EXPECT_EQ(player.ls[i]->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    // The title picture stands in front of the page, its forward arrow included.
    const QObjectList& stack = player.children();
    // Sibling widgets are listed from bottom to top, so a higher index means in front.
    EXPECT_GT(stack.indexOf(player.titlepic), stack.indexOf(player.yazitusi1));
    EXPECT_GT(stack.indexOf(player.titlepic), stack.indexOf(player.mes[8]));
}

TEST_F(StartupTest, DebugBuildShowsFlagBoxesInFrontOfTheTitle) {
    PlayerWindow& player = open(PlayerBuild::debug());
    // The debug build moves the load list's heading to (120, 64).
    EXPECT_EQ(player.Lll->geometry(), QRect(120, 64, 441, 33));
    EXPECT_TRUE(player.Timer1.isActive());
    EXPECT_EQ(player.Timer1.interval(), 100);
    // Flag boxes are numbered 1 to 11; entry 0 is never created.
    EXPECT_EQ(player.Text1[0], nullptr);
    const QObjectList& stack = player.children();
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(player.Text1[i], nullptr);
        // Box 11 sits at y 16 + 24 * 10 = 256.
        EXPECT_EQ(player.Text1[i]->geometry(), QRect(584, 16 + 24 * (i - 1), 49, 18));
        EXPECT_EQ(player.Text1[i]->text(), QStringLiteral("Text1"));
        EXPECT_GT(stack.indexOf(player.Text1[i]), stack.indexOf(player.titlepic));
    }
}

TEST_F(StartupTest, WindowIsFixedTopmostAndWithoutMinimiseOrMaximise) {
    story.title = u"題名";
    writeStory();
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    EXPECT_EQ(player.windowTitle(), QStringLiteral("題名"));
    EXPECT_EQ(player.minimumSize(), QSize(640, 456));
    EXPECT_EQ(player.maximumSize(), QSize(640, 456));
    const Qt::WindowFlags flags = player.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Centred on the screen when first shown.
    const QRect screen = player.QWidget::screen()->availableGeometry();
    // A tolerance of one pixel allows for rounding when the centre falls between pixels.
    EXPECT_NEAR(player.frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(player.frameGeometry().center().y(), screen.center().y(), 1);

    // Only a 640 x 480 screen moves the window; the test screen is larger.
    const QPoint before = player.pos();
    // The test screen is not 640 x 480, so PlaceWindow leaves the position alone and keeps the
    // window on top.
    player.PlaceWindow();
    EXPECT_EQ(player.pos(), before);
    EXPECT_TRUE(player.windowFlags() & Qt::WindowStaysOnTopHint);
}

// Presses reach the handlers they belong to: a line, the window, the title labels.
TEST_F(StartupTest, PressesReachTheirHandlers) {
    story.lines[0][0] = u"一行目";
    story.comments[0] = u"メニュー";
    writeStory();
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));

    // On the title screen the forward arrow lies under the title picture, out of reach.
    ASSERT_FALSE(player.yazitusi1->isHidden());
    // The point lies within the forward arrow at (568, 424), yet the title picture is what is hit.
    EXPECT_EQ(player.childAt(580, 430), player.titlepic);
    QTest::mouseClick(player.startlabel, Qt::LeftButton);
    EXPECT_TRUE(player.titlepic->isHidden());
    EXPECT_EQ(player.childAt(580, 430), player.yazitusi1);
    EXPECT_EQ(player.mes[0]->text(), QStringLiteral("一行目"));
    // Starting the story starts the music timer.
    EXPECT_TRUE(player.bgmTimer.isActive());

    // A right press on a line opens the menu once; it does not reach the window as well.
    QTest::mousePress(player.mes[0], Qt::RightButton);
    EXPECT_EQ(player.engine().m, 1);
    EXPECT_EQ(player.mes[0]->text(), QStringLiteral("メニュー"));
    // A right press on the window outside the controls closes it again.
    QTest::mousePress(&player, Qt::RightButton, {}, QPoint(300, 445));
    EXPECT_EQ(player.engine().m, 0);
    EXPECT_EQ(player.mes[0]->text(), QStringLiteral("一行目"));
}

TEST_F(StartupTest, ContinueLabelDarkensTheTitleAndShowsTheSlotList) {
    writePicture(QStringLiteral("gra/title.bmp"), solid({640, 480}, 0xFF80C0F0));
    // The mask is white in the top half and black in the bottom half.
    QImage mask = solid({640, 480}, 0xFFFFFFFF);
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            mask.setPixel(x, y, 0xFF000000);
    writePicture(QStringLiteral("gra/amikake.bmp"), mask);
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));

    QTest::mouseClick(player.rl, Qt::LeftButton);
    EXPECT_TRUE(player.rl->isHidden());
    EXPECT_TRUE(player.startlabel->isHidden());
    EXPECT_FALSE(player.Lll->isHidden());
    for (PressLabel* label : player.ls)
        EXPECT_FALSE(label->isHidden());
    const QImage& title = player.titlepic->picture();
    EXPECT_EQ(title.pixel(5, 5), 0xFF80C0F0u);
    // Where the mask is black the title turns black; where it is white the title keeps its colour.
    EXPECT_EQ(title.pixel(5, 300), 0xFF000000u);
    // What the title picture paints is the darkened image.
    const QImage shown = player.titlepic->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(5, 5), 0xFF80C0F0u);
    EXPECT_EQ(shown.pixel(5, 300), 0xFF000000u);
}

// The screen's size is fixed when the application starts, so each size runs in a child process of
// this test program on an offscreen screen of that size.
TEST_F(StartupTest, WindowMovesUpOnlyOnAScreenOf640By480) {
    // rise is how many pixels PlaceWindow is expected to move the window up on that screen.
    struct Case {
        int width, height, rise;
    };
    for (const Case c : {Case{640, 480, 1}, Case{800, 600, 0}, Case{640, 400, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QString config =
            dir.file(QStringLiteral("screen%1x%2.json").arg(c.width).arg(c.height));
        // Written into the test folder under the file name that config names.
        dir.write(QFileInfo(config).fileName(),
                  QStringLiteral(R"({"screens": [{"name": "S", "x": 0, "y": 0, "width": %1,
                                   "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                      .arg(c.width)
                      .arg(c.height)
                      .toUtf8());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform reads its screen from the config file, so the child sees a screen
        // of this size.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
        env.insert(QStringLiteral("KEST_EXPECTED_RISE"), QString::number(c.rise));
        env.insert(QStringLiteral("KEST_SCREEN_HEIGHT"), QString::number(c.height));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=StartupTest.PlacedOnTheScreenOfThisProcess")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        // A skipped test also exits 0, so the output must show one passed test and no skip.
        EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
    }
}

// Run by the test above in a child process.
TEST_F(StartupTest, PlacedOnTheScreenOfThisProcess) {
    // Run directly, without the variables set here by the parent test, it has nothing to check.
    if (!qEnvironmentVariableIsSet("KEST_EXPECTED_RISE"))
        GTEST_SKIP() << "runs as a child of WindowMovesUpOnlyOnAScreenOf640By480";
    const int rise = qEnvironmentVariableIntValue("KEST_EXPECTED_RISE");
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    // Confirms the child really got the configured screen before measuring.
    ASSERT_EQ(player.QWidget::screen()->geometry().height(),
              qEnvironmentVariableIntValue("KEST_SCREEN_HEIGHT"));
    const QPoint before = player.pos();
    player.PlaceWindow();
    // On 640 x 480 the window moves up one pixel; on the other sizes it stays.
    EXPECT_EQ(player.pos(), before - QPoint(0, rise));
    EXPECT_TRUE(player.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(StartupTest, DoubleClickIsOnePressAndOneClick) {
    PressLabel label(QStringLiteral("ラベル"));
    SurfaceBox box;
    // Both widget kinds must turn the same raw events into the same signals.
    for (QWidget* widget : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&box)}) {
        SCOPED_TRACE(widget->metaObject()->className());
        QSignalSpy pressed(widget, SIGNAL(pressed(Qt::MouseButton)));
        QSignalSpy released(widget, SIGNAL(released(Qt::MouseButton)));
        QSignalSpy clicked(widget, SIGNAL(clicked()));
        doubleClick(widget, Qt::LeftButton);
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(released.count(), 2);
        // Four events give one press and two releases; the double click is not a second press, so
        // the second release makes no second click.
        EXPECT_EQ(clicked.count(), 1);
        // A right click is a press and a release, never a click.
        sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton);
        sendMouse(widget, QEvent::MouseButtonRelease, Qt::RightButton);
        EXPECT_EQ(pressed.count(), 2);
        EXPECT_EQ(clicked.count(), 1);
    }

    writeStory();
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    QTest::mouseClick(player.startlabel, Qt::LeftButton);
    // A right double click on a line opens the menu once; the one on the window closes it once.
    doubleClick(player.mes[2], Qt::RightButton);
    EXPECT_EQ(player.engine().m, 1) << "the menu opened once";
    doubleClick(&player, Qt::RightButton);
    EXPECT_EQ(player.engine().m, 0) << "and closed once";
}

TEST_F(StartupTest, OnlyThePictureItselfFinishesTheStory) {
    // With the save folder present the cleared file can be written when the story finishes.
    dir.mkdir(QStringLiteral("save"));
    PlayerWindow& player = open();
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    QTest::mouseClick(player.rl, Qt::LeftButton);
    ASSERT_TRUE(player.Lll->isVisible());
    // As on an ending reached from a page other than 0.
    player.engine().currentPage = 5;
    // A click on the load list's heading over the picture must not finish the story.
    QTest::mouseClick(player.Lll, Qt::LeftButton);
    // A right click on the picture neither finishes nor reaches the window, which would have
    // opened the menu.
    QTest::mouseClick(player.titlepic, Qt::RightButton, {}, QPoint(600, 440));
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(player.engine().m, 0) << "a press on the picture is not a press on the window";
    QTest::mouseClick(player.titlepic, Qt::LeftButton, {}, QPoint(600, 440));
    EXPECT_EQ(ended, 1);
    // Finishing writes the cleared file as a single byte holding 1.
    EXPECT_EQ(dir.read(QStringLiteral("save/flag0.DAT")), QByteArray(1, 1));
}

} // namespace
} // namespace kest::test
