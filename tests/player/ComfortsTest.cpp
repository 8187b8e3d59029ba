// The reader's comforts on the window: keys and the wheel reach the engine, typing in a flag box
// stays there, the engine's waits run on the window's timers, and the layer in front shows the
// focus, the indicators, the help and the slots' details while letting clicks through.
#include "player/ComfortLayer.h"
#include "tests/player/PlayerFixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWindow>
#include <functional>

namespace kest::test {
namespace {

// Helpers that drive the window the way the window system would: keys go to whichever widget has
// focus, wheel, enter and leave events are sent straight to widgets, and engine timers are made to
// fire at once.
class ComfortsTest : public PlayerTest {
protected:
    // The window must be active before keys are sent, or keyClick on its handle reaches no focused
    // widget; a failed wait is recorded but the test goes on.
    PlayerWindow& openActive(const PlayerBuild& build = PlayerBuild::release()) {
        open(build);
        w().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return w();
    }
    // Keys as the window system delivers them: to whatever has the keyboard focus.
    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sending to the QWindow rather than to a widget lets Qt route the key by focus, which the
        // flag-box test relies on.
        QTest::keyClick(w().windowHandle(), key, modifiers);
    }
    // The wheel sits over (300, 445), the same page point the flag-box test clicks; delta is angle
    // in eighths of a degree, so 120 is one notch and a negative value turns forward.
    void roll(int delta) {
        const QPointF at(300, 445);
        QWheelEvent event(at, w().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the page can be checked on the next line.
        QApplication::sendEvent(window.get(), &event);
    }
    // The engine's wait, run now instead of after its delay, until it has done its work.
    static void fire(QTimer& timer, const std::function<bool()>& done) {
        // A failing ASSERT here returns from this helper only, not from the calling test.
        ASSERT_TRUE(timer.isActive());
        // Restarting with interval 0 makes it fire on the next pass of the event loop; any new
        // interval comes from the handler's own restart, which the Ctrl test reads after each
        // fire.
        timer.start(0);
        // qWaitFor spins the event loop until done returns true or its default timeout of five
        // seconds runs out.
        EXPECT_TRUE(QTest::qWaitFor(done));
    }
    void enter(QWidget* widget) {
        // Local and window positions are both (4, 4) inside the widget, so hover is simulated
        // without moving the real cursor.
        QEnterEvent event(QPointF(4, 4), QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)));
        QApplication::sendEvent(widget, &event);
    }
    void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
    // Tests read the layer's look, its mode, volume, focus and details, rather than its pixels.
    const ComfortLook& layer() const { return window->comforts->look(); }
};

TEST_F(ComfortsTest, KeysAndTheWheelReachTheEngine) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    openActive();
    // Return only takes the title away; the reading stays on page 0.
    typeKey(Qt::Key_Return);
    EXPECT_TRUE(w().titlepic->isHidden());
    EXPECT_EQ(e().currentPage, 0);
    // Space and PageDown each turn one page: 0 to 2.
    typeKey(Qt::Key_Space);
    typeKey(Qt::Key_PageDown);
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(texts(), pageText(2));

    roll(-120);
    EXPECT_EQ(e().currentPage, 3);
    // Wheel deltas add up: two half notches of -60 turn one page, 3 to 4.
    roll(-60);
    EXPECT_EQ(e().currentPage, 3) << "half a notch";
    roll(-60);
    EXPECT_EQ(e().currentPage, 4);
    // Rolling back one notch opens the backlog, whose first line is page 3's first line.
    roll(120);
    EXPECT_EQ(e().m, 6) << "the backlog";
    EXPECT_EQ(texts()[0], pageText(3)[0]);

    // Escape leaves the backlog and the window looks exactly as the engine's own look again.
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(look(), engineLook());
    EXPECT_FALSE(w().comforts->isVisible()) << "nothing in front of the page";
}

TEST_F(ComfortsTest, TypingInAFlagBoxStaysThereUntilAClickOnThePage) {
    openActive(PlayerBuild::debug());
    // The monitor's tick would write over what is typed; here only the typing counts.
    w().Timer1.stop();
    start();
    forward(); // page 1: key 1 takes its first choice
    // The click gives the box keyboard focus, which the assert checks before any typing.
    QTest::mouseClick(w().Text1[3], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w().Text1[3]);
    // Cleared so the typed text can be compared exactly.
    w().Text1[3]->clear();
    // Keys that would otherwise read: 1 takes a choice and A toggles auto, yet page, auto mode and
    // m all stay as they were.
    typeKey(Qt::Key_1);
    typeKey(Qt::Key_A);
    typeKey(Qt::Key_H);
    EXPECT_EQ(w().Text1[3]->text(), QStringLiteral("1ah"));
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_FALSE(e().autoMode);
    EXPECT_EQ(e().m, 0);
    // Tab, the skip key elsewhere in this file, neither skips nor moves focus here.
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w().Text1[3]) << "Tab walks no boxes";

    // A click on the page outside its controls gives the keys back to the reading.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(300, 445));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(300, 445));
    EXPECT_EQ(e().m, 0);
    // With the keys back, 1 takes the first choice and turns to page 2, and the box keeps what was
    // typed.
    typeKey(Qt::Key_1);
    EXPECT_EQ(e().currentPage, 2);
    EXPECT_EQ(w().Text1[3]->text(), QStringLiteral("1ah"));
}

TEST_F(ComfortsTest, HelpShowsInFrontAndAClickOrAKeyClosesItAlone) {
    openActive();
    start();
    typeKey(Qt::Key_F1);
    EXPECT_TRUE(layer().help);
    EXPECT_TRUE(w().comforts->isVisible());
    // While help is shown the layer is the widget under (580, 430), so it catches the click.
    EXPECT_EQ(w().childAt(580, 430), w().comforts) << "the help takes the click";
    QTest::mouseClick(w().comforts, Qt::LeftButton, {}, QPoint(580, 430));
    EXPECT_FALSE(layer().help);
    EXPECT_FALSE(w().comforts->isVisible());
    EXPECT_EQ(e().currentPage, 0) << "the click closed the help only";
    // Once the help closes, the widget below is hit again at the same point.
    EXPECT_EQ(w().childAt(580, 430), w().yazitusi1);

    typeKey(Qt::Key_F1);
    // Return with help open only closes it; the page stays 0.
    typeKey(Qt::Key_Return);
    EXPECT_FALSE(layer().help);
    EXPECT_EQ(e().currentPage, 0);
}

TEST_F(ComfortsTest, AutoAndSkipTurnPagesOnTheWindowsTimer) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    openActive();
    start();
    EXPECT_FALSE(w().turnTimer.isActive());
    typeKey(Qt::Key_A);
    EXPECT_EQ(layer().mode, QStringLiteral("オート"));
    ASSERT_TRUE(w().turnTimer.isActive());
    // The window's timer waits for the engine's own auto delay.
    EXPECT_EQ(w().turnTimer.interval(), e().autoTurnDelay());
    const std::size_t pausesBefore = clock.pauses.size();
    // The turn records exactly one pause on the clock, the page change's.
    fire(w().turnTimer, [this] { return e().currentPage == 1; });
    EXPECT_EQ(clock.pauses.size(), pausesBefore + 1) << "the page change's pause";
    EXPECT_TRUE(w().turnTimer.isActive()) << "and the next wait";

    // A click through the indicator's layer reaches the arrow beneath it.
    ASSERT_TRUE(w().comforts->isVisible());
    // The indicator keeps the layer visible, yet the click reaches the arrow and turns to page 2.
    clickAt(QPoint(580, 436));
    EXPECT_EQ(e().currentPage, 2);
    // A second A stops the timer and clears the mode text.
    typeKey(Qt::Key_A);
    EXPECT_FALSE(w().turnTimer.isActive());
    EXPECT_EQ(layer().mode, QString());
    typeKey(Qt::Key_Tab);
    EXPECT_FALSE(e().skipMode) << "page 2 is read for the first time";
}

TEST_F(ComfortsTest, CtrlHeldSkipsAndStopsWhenTheWindowLosesTheKeyboard) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    // Every page marked seen, so skip may go on past each page.
    dir.write(QStringLiteral("save/seen.DAT"), toQByteArray(encodeSeenPages(SeenPages().set())));
    openActive();
    start();
    // Only a press is sent, so Ctrl counts as held for the rest of the test.
    QTest::keyPress(w().windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(layer().mode, QStringLiteral("スキップ"));
    // The first skip wait is 250 ms and each following one 60 ms.
    EXPECT_EQ(w().turnTimer.interval(), 250);
    const std::size_t pausesBefore = clock.pauses.size();
    fire(w().turnTimer, [this] { return e().currentPage == 1; });
    EXPECT_EQ(w().turnTimer.interval(), 60);
    fire(w().turnTimer, [this] { return e().currentPage == 2; });
    EXPECT_EQ(clock.pauses.size(), pausesBefore) << "skipped without pauses";

    // The Ctrl let go in another window never reaches this one.
    QWidget other;
    // Activating another window takes the keyboard away, which clears the held Ctrl and stops the
    // timer.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(e().skipHeld);
    EXPECT_FALSE(w().turnTimer.isActive());
}

TEST_F(ComfortsTest, VolumeShowsForASecondAndReachesTheSequencer) {
    openActive();
    start();
    // Cleared so last() below is the command sent for these keys.
    mci.commands.clear();
    // Two steps down from 10 give 8/10, sent as volume 800: level times 100.
    typeKey(Qt::Key_Minus);
    typeKey(Qt::Key_Minus);
    EXPECT_EQ(layer().volume, QStringLiteral("音量 8/10"));
    EXPECT_EQ(mci.commands.last(), QByteArrayLiteral("setaudio midifile volume to 800"));
    ASSERT_TRUE(w().volumeTimer.isActive());
    EXPECT_EQ(w().volumeTimer.interval(), 1000);
    // M replaces the level with the mute text.
    typeKey(Qt::Key_M);
    EXPECT_EQ(layer().volume, QStringLiteral("ミュート"));
    // Firing the one-second timer empties the volume text, and with nothing left to show the layer
    // hides.
    fire(w().volumeTimer, [this] { return layer().volume.isEmpty(); });
    EXPECT_FALSE(w().comforts->isVisible());
    // Plus with Shift, as typed on many keyboards, ends the mute and goes up one to 9/10.
    typeKey(Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(layer().volume, QStringLiteral("音量 9/10"));
}

TEST_F(ComfortsTest, FocusFrameFollowsTheKeysOverTheEntries) {
    openActive();
    start();
    rightPressWindow();
    EXPECT_TRUE(layer().focus.isEmpty()) << "no focus for a mouse reader";
    // The first Down lands on entry 1, since mes[0] is the prompt.
    typeKey(Qt::Key_Down);
    EXPECT_EQ(layer().focus, w().mes[1]->geometry());
    typeKey(Qt::Key_Down);
    EXPECT_EQ(layer().focus, w().mes[2]->geometry());
    EXPECT_EQ(w().mes[2]->text(), QStringLiteral("ロード"));
    // Escape takes the focus frame away.
    typeKey(Qt::Key_Escape);
    EXPECT_TRUE(layer().focus.isEmpty());
}

TEST_F(ComfortsTest, PointingAtASlotShowsItsPageAndTimeWithoutChangingTheLabels) {
    openActive();
    // Reach page 2, save into slot 3, then open the menu's load entry so the slot labels are
    // shown.
    reach(2);
    menuItem(1);
    pressLine(3);
    rightPressWindow();
    menuItem(2);
    enter(w().mes[3]);
    ASSERT_EQ(layer().details.size(), 2);
    EXPECT_EQ(layer().details[0], QStringLiteral("注釈2"));
    // The second detail line is the save file's modification time, formatted as yyyy/MM/dd HH:mm.
    const QDateTime saved = QFileInfo(dir.file(QStringLiteral("save/flag3.DAT"))).lastModified();
    EXPECT_EQ(layer().details[1],
              QStringLiteral("保存 ") + saved.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    // The details are placed against the slot label's own rectangle.
    EXPECT_EQ(layer().detailsAnchor, w().mes[3]->geometry());
    EXPECT_EQ(w().mes[3]->text(), QStringLiteral("ファイル 3"));
    leave(w().mes[3]);
    EXPECT_TRUE(layer().details.isEmpty());
    enter(w().mes[4]);
    // An empty slot and the prompt show no details.
    EXPECT_TRUE(layer().details.isEmpty()) << "slot 4 holds nothing";
    leave(w().mes[4]);
    enter(w().mes[0]);
    EXPECT_TRUE(layer().details.isEmpty()) << "the prompt is no slot";
    leave(w().mes[0]);

    // The title's list, by the mouse and by the keyboard focus.
    window.reset();
    openActive();
    QTest::mouseClick(w().rl, Qt::LeftButton);
    enter(w().ls[2]);
    ASSERT_FALSE(layer().details.isEmpty());
    EXPECT_EQ(layer().details[0], QStringLiteral("注釈2"));
    EXPECT_EQ(w().ls[2]->text(), QStringLiteral("ファイル３"));
    leave(w().ls[2]);
    // Moving the keyboard focus onto slot label 2 shows its details without any hover; value(0)
    // gives an empty string rather than failing if there are none.
    typeKey(Qt::Key_Right);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(e().focusedSlotLabel(), 2);
    EXPECT_EQ(layer().details.value(0), QStringLiteral("注釈2"));
}

} // namespace
} // namespace kest::test
