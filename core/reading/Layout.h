#pragma once

// Where the player's controls stand, in pixels of its 640 x 456 client area, and how they look.
// Every front end places its controls by these numbers.

#include <cstdint>

namespace kest::layout {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 456; // the window shows rows 0..455 of the frame
inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

// mes(0)..mes(8): white text, "ＭＳ Ｐ明朝" 18 point bold.
constexpr Rect lineRect(int i) {
    return {8, 16 + 48 * i, 617, 25};
}
inline constexpr std::uint32_t kLineColour = 0xFFFFFFFF;

inline constexpr Point kForwardArrow{568, 424}; // yazitusi1
inline constexpr Point kBackArrow{8, 424};      // yazitusi2
// An arrow box that has never had a picture keeps this size, large enough to press.
inline constexpr int kEmptyArrowSide = 32;

// The title screen's labels lie on titlepic: "ＭＳ Ｐゴシック" 24 point bold.
inline constexpr Rect kStartLabel{248, 312, 105, 33};    // startlabel, "始める"
inline constexpr Rect kContinueLabel{248, 360, 129, 33}; // rl, "続きから"
inline constexpr int kSlotHeadingWidth = 441;            // Lll
inline constexpr int kSlotHeadingHeight = 33;
// ls(i), slot i + 1; white like the heading.
constexpr Rect slotLabelRect(int i) {
    return {(i % 2 == 0) ? 56 : 320, 96 + 72 * (i / 2), 225, 33};
}

// Text1(1)..Text1(11) of the flag monitor.
constexpr Rect flagBoxRect(int i) {
    return {584, 16 + 24 * (i - 1), 49, 18};
}

// Font sizes in points; front ends draw them as pixels at 96 dots per inch.
inline constexpr int kLinePoints = 18;
inline constexpr int kTitleLabelPoints = 24;
constexpr int pixelsOfPoints(int points) {
    return points * 96 / 72;
}

} // namespace kest::layout

namespace kest {

// What differs between the two player builds; everything else is the same.
struct PlayerBuild {
    bool flagMonitor = false;     // Text1(1)..Text1(11) and Timer1
    layout::Point slotHeadingPos; // place of Lll inside titlepic

    static PlayerBuild release() { return {false, {56, 32}}; }
    static PlayerBuild debug() { return {true, {120, 64}}; }
};

} // namespace kest
