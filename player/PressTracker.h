#pragma once

#include <QMouseEvent>
#include <QRect>

namespace kest {

// The click rule every pressable control of the player shares. A double click arrives as press,
// release, double click, release: the second press is no press and its release no click, so a
// quick second click never acts twice. A click is a left-button release inside the control.
class PressTracker {
public:
    bool releaseIsClick(const QMouseEvent& event, const QRect& rect) {
        const bool click = rect.contains(event.position().toPoint()) &&
                           event.button() == Qt::LeftButton && !afterDoubleClick_;
        afterDoubleClick_ = false;
        return click;
    }
    void doubleClicked() { afterDoubleClick_ = true; }

private:
    bool afterDoubleClick_ = false;
};

} // namespace kest
