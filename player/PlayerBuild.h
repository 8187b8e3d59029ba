#pragma once

#include <QPoint>

namespace kest {

// What differs between the two player builds; everything else is the same window.
struct PlayerBuild {
    bool flagMonitor = false; // Text1(1)..Text1(11) and Timer1
    QPoint slotHeadingPos;    // place of Lll inside titlepic

    static PlayerBuild release() { return {false, QPoint(56, 32)}; }
    static PlayerBuild debug() { return {true, QPoint(120, 64)}; }
};

} // namespace kest
