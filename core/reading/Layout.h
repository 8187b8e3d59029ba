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

// What the reader's comforts put in front of the page, in "ＭＳ Ｐゴシック" at pixel sizes;
// enlarged with the page. Colours are 0xAARRGGBB.
namespace comfort {

// The keyboard focus: a rounded frame around the focused line or slot label, its pen outside
// the control's rectangle and a faint fill inside.
inline constexpr std::uint32_t kFocusColour = 0xFFFFD24A;
inline constexpr std::uint32_t kFocusFill = 0x30FFD24A;
inline constexpr int kFocusPen = 2;
inline constexpr int kFocusRadius = 3;

// The panels behind the indicators and the details; the help's many lines read better on a
// nearly opaque one.
inline constexpr std::uint32_t kPanel = 0xD7000000;
inline constexpr std::uint32_t kHelpPanel = 0xEB000000;

// "スキップ" / "オート" and the volume's level: below the ninth line, between the arrows.
inline constexpr int kIndicatorTop = 429;
inline constexpr int kIndicatorHeight = 22;
inline constexpr int kModeLeft = 44;     // right of the back arrow
inline constexpr int kVolumeRight = 560; // left of the forward arrow: the box's last column
inline constexpr int kIndicatorPixels = 15;
inline constexpr int kIndicatorPadding = 8;
inline constexpr int kIndicatorRadius = 6;

// The keys' help: the heading, then a row for each line, the keys in the focus' colour.
inline constexpr Rect kHelpBox{36, 14, 568, 428};
inline constexpr int kHelpRadius = 8;
inline constexpr int kHelpIndent = 16;   // the keys, from the box's left
inline constexpr int kHelpMeaning = 236; // what they do, from the box's left
inline constexpr int kHelpTop = 10;
inline constexpr int kHelpPixels = 15;
inline constexpr int kHelpHeadingPixels = 17;
inline constexpr int kHelpRow = 22;
inline constexpr int kHelpHeadingRow = 26;
inline constexpr int kHelpHeadingGap = 4; // below the heading's row

// A slot's details: under the slot's label, or over it where the frame ends.
inline constexpr int kDetailsPixels = 15;
inline constexpr int kDetailsPadding = 6;
inline constexpr int kDetailsGap = 4;
inline constexpr int kDetailsRadius = 4;

} // namespace comfort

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
