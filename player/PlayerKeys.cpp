// The reader's keys and wheel on the window, handed to the engine in its own terms.
#include "player/PlayerWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace kest {

namespace {

Key keyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_A:
        return Key::A;
    case Qt::Key_H:
        return Key::H;
    case Qt::Key_L:
        return Key::L;
    case Qt::Key_M:
        return Key::M;
    // "+" shares its key with "=" on many keyboards.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Key::Plus;
    case Qt::Key_Minus:
        return Key::Minus;
    case Qt::Key_F1:
        return Key::F1;
    case Qt::Key_F11:
        return Key::F11;
    case Qt::Key_Control:
        return Key::Control;
    default:
        break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - Qt::Key_0));
    return Key::Other;
}

KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
            modifiers.testFlag(Qt::ShiftModifier)};
}

// A notch of the wheel, as most mice turn it.
constexpr int kWheelNotch = 120;

} // namespace

// Keys reach the window when no flag box has the focus, or when the box has no use for them;
// what is typed into a box stays there.
void PlayerWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const Key key = keyOf(event->key());
    if (event->isAutoRepeat() && !keyRepeats(key))
        return;
    const KeyModifiers modifiers = modifiersOf(event->modifiers());
    detailsStale_ = true;
    run([&](ReadingEngine& e) { e.KeyPress(key, modifiers); });
}

void PlayerWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat())
        return;
    const Key key = keyOf(event->key());
    run([&](ReadingEngine& e) { e.KeyRelease(key); });
}

void PlayerWindow::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Fine-grained wheels and touch pads add up to whole notches.
    wheelTurn_ += event->angleDelta().y();
    while (wheelTurn_ >= kWheelNotch || wheelTurn_ <= -kWheelNotch) {
        const Wheel direction = wheelTurn_ > 0 ? Wheel::Up : Wheel::Down;
        wheelTurn_ += wheelTurn_ > 0 ? -kWheelNotch : kWheelNotch;
        run([direction](ReadingEngine& e) { e.WheelRoll(direction); });
    }
}

bool PlayerWindow::focusNextPrevChild(bool) {
    return false;
}

void PlayerWindow::takeKeysFromBoxes() {
    if (QWidget* focused = focusWidget(); qobject_cast<QLineEdit*>(focused))
        focused->clearFocus();
}

} // namespace kest
