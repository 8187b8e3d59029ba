// The window as a view of the engine: what it shows follows the engine in every state, presses of
// every button reach the engine as the events they are, and a page change's pauses hold the
// reader's input back until the page is there.
#include "tests/player/PlayerFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <functional>

namespace kest::test {
namespace {

using ViewTest = PlayerTest;

// The window's painted pixels, as the reader sees them.
QImage painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage shownRows(const Image& frame) {
    return viewOf(frame).copy(0, 0, 640, 456);
}

TEST_F(ViewTest, WidgetsFollowTheEngineThroughEveryStateAndBackToReading) {
    struct Route {
        const char* name;
        std::function<void()> go;
        int state;
    };
    const Route routes[] = {
        {"menu", [this] { rightPressWindow(); }, 1},
        {"menu, right press on a line", [this] { pressLine(4, Qt::RightButton); }, 1},
        {"save list", [this] { menuItem(1); }, 4},
        {"load list", [this] { menuItem(2); }, 3},
        {"text hidden", [this] { menuItem(3); }, 2},
        {"quit question", [this] { menuItem(5); }, 5},
        {"backlog", [this] { menuItem(4); }, 6},
        {"backlog stepped back",
         [this] {
             menuItem(4);
             if (!w().yazitusi2->isHidden())
                 back();
         },
         6},
    };
    // Page 0 has a forward arrow; page 1 a closed choice; page 2 plain text on line 8 where the
    // page before it (shown by the backlog) has a choice.
    for (int page : {0, 1, 2}) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(route.name) + ", page " + std::to_string(page));
            open();
            reach(page);
            const PageLook reading = look();
            EXPECT_EQ(reading, engineLook());
            route.go();
            EXPECT_EQ(e().m, route.state);
            EXPECT_EQ(look(), engineLook());
            EXPECT_NE(look(), reading);
            rightPressWindow();
            EXPECT_EQ(e().m, 0);
            EXPECT_EQ(look(), reading);
        }
    }
}

TEST_F(ViewTest, ButtonsOtherThanLeftAndRightChangeNothing) {
    open();
    reach(1);
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        const PageLook before = look();
        for (Qt::MouseButton button : {Qt::MiddleButton, Qt::BackButton}) {
            press(window.get(), button);
            for (int line = 0; line < kLinesPerPage; ++line)
                pressLine(line, button);
        }
        EXPECT_EQ(look(), before);
        EXPECT_EQ(e().m, state);
        EXPECT_EQ(e().currentPage, 1);
        rightPressWindow();
    }
}

TEST_F(ViewTest, ArrowsShowTheirPressedPicturesWhileHeld) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    open();
    start();
    forward();
    QTest::mousePress(w().yazitusi1, Qt::LeftButton);
    EXPECT_EQ(w().yazitusi1->picture().pixel(0, 0), kArrowColours[1]);
    QTest::mouseRelease(w().yazitusi1, Qt::LeftButton);
    EXPECT_EQ(w().yazitusi1->picture().pixel(0, 0), kArrowColours[0]);
    menuItem(4);
    QTest::mousePress(w().yazitusi2, Qt::LeftButton);
    EXPECT_EQ(w().yazitusi2->picture().pixel(0, 0), kArrowColours[3]);
    QTest::mouseRelease(w().yazitusi2, Qt::LeftButton);
    EXPECT_EQ(w().yazitusi2->picture().pixel(0, 0), kArrowColours[2]);
    EXPECT_EQ(e().f, 1);
}

TEST_F(ViewTest, WindowPaintsTheEnginesFrameWithoutAndWithTheTextWindow) {
    QImage background(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            background.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x40));
    writePicture(QStringLiteral("gra/bg3.bmp"), background);
    story.background[0] = 3;
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    start();
    for (QWidget* line : w().mes)
        line->hide(); // only the frame behind them
    w().yazitusi1->hide();
    EXPECT_EQ(painted(w()), shownRows(e().screen.image()));
    EXPECT_NE(painted(w()), background.copy(0, 0, 640, 456)) << "the text window darkens it";

    menuItem(3);
    for (QWidget* line : w().mes)
        line->hide();
    EXPECT_EQ(painted(w()), background.copy(0, 0, 640, 456));
}

TEST_F(ViewTest, ForwardArrowWithoutItsPictureKeepsItsPlaceAndTakesPresses) {
    QFile::remove(dir.file(QStringLiteral("gra/yazirus1.bmp")));
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    start();
    ASSERT_TRUE(w().yazitusi1->isVisible());
    EXPECT_TRUE(w().yazitusi1->picture().isNull());
    EXPECT_EQ(w().yazitusi1->pos(), QPoint(568, 424));
    EXPECT_FALSE(w().yazitusi1->size().isEmpty());

    QTest::mousePress(w().yazitusi1, Qt::LeftButton);
    EXPECT_EQ(w().yazitusi1->picture().pixel(0, 0), kArrowColours[1]);
    QTest::mouseRelease(w().yazitusi1, Qt::LeftButton);
    EXPECT_TRUE(w().yazitusi1->picture().isNull());
    EXPECT_EQ(w().yazitusi1->pos(), QPoint(568, 424));
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_EQ(w().mes[0]->text(), pageText(1)[0]);
}

// Hands the window system's events to the window while a pause of a page change runs, as a
// reader's clicks arrive during it.
class ClickingClock final : public Clock {
public:
    void sleep(int milliseconds) override {
        pauses.push_back(milliseconds);
        if (milliseconds == 200 && onPause)
            std::exchange(onPause, nullptr)();
    }
    std::vector<int> pauses;
    std::function<void()> onPause;
};

void postClick(QWindow* window, QPoint at, Qt::MouseButton button) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            window, new QMouseEvent(type, at, window->mapToGlobal(at), button,
                                    type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                    Qt::NoModifier));
}

TEST_F(ViewTest, ClicksDuringAPageChangeReachThePageItLeadsTo) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    writeStory();
    ClickingClock clicking;
    PlayerEnvironment env;
    env.folder = dir.path();
    env.clock = &clicking;
    env.mci = &mci;
    window = std::make_unique<PlayerWindow>(PlayerBuild::release(), std::move(env));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    start();
    ASSERT_EQ(e().currentPage, 0);

    // A click on the forward arrow's place while page 1 is being drawn: the arrow is hidden then,
    // and comes back with page 1, which the click then turns.
    int pageDuringPause = -1;
    bool arrowDuringPause = true;
    clicking.onPause = [&] {
        pageDuringPause = e().currentPage;
        arrowDuringPause = e().yazitusi1.shown;
        postClick(window->windowHandle(), QPoint(570, 426), Qt::LeftButton);
    };
    forward();
    EXPECT_EQ(pageDuringPause, 1);
    EXPECT_FALSE(arrowDuringPause);
    EXPECT_EQ(e().currentPage, 1) << "nothing is handled during the pause";
    QApplication::processEvents();
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(w().mes[0]->text(), pageText(2)[0]);
}

} // namespace
} // namespace kest::test
