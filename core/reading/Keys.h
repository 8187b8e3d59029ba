#pragma once

// The reader's keys and mouse wheel, in the engine's own terms so that every front end maps its
// toolkit's keys onto them, and the one table that says what each key does on each screen.

#include "core/text/Text.h"

#include <cstdint>
#include <vector>

namespace kest {

enum class Key : std::uint8_t {
    Other, // any key the table does not name; it still closes the help
    Enter,
    Space,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    H,
    L,
    M,
    Plus,
    Minus,
    F1,
    F11,
    Control,
};

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

enum class Wheel : std::uint8_t { Up, Down };

// What the reader is looking at, as far as keys and the wheel are concerned.
enum class ReaderScreen : std::uint8_t {
    Title,  // the title picture before any page: start, continue, the slot list
    Ending, // the title picture after a page: the ending, and the labels left on it
    Reading,
    Menu,
    TextHidden,
    LoadList,
    SaveList,
    QuitQuestion,
    Backlog,
};

// What a key or a roll of the wheel stands for: a click the reader could make, or a comfort.
struct KeyAction {
    enum class Kind : std::uint8_t {
        None,
        TitleConfirm,  // the focused slot label, else "始める" where shown, else the picture
        ContinueLabel, // "続きから"
        SlotLabel,     // ls(value)
        ForwardArrow,  // a click on yazitusi1, where it is shown
        BackArrow,     // a click on yazitusi2, where it is shown
        RightClick,    // a right press on the window
        PressLine,     // a left press on mes(value)
        Choice,        // a left press on choice value's line, where the choice is open
        FocusUp,
        FocusDown,
        FocusLeft,
        FocusRight,
        PressFocus, // a left press on the entry with the keyboard focus
        ClearFocus,
        HideText,    // "文字を消す", and back
        OpenBacklog, // "今までの文章を読む"
        Help,
        FullScreen,
        WindowScale, // value 1, 2 or 3
        Skip,
        Auto,
        HoldSkip,
        VolumeUp,
        VolumeDown,
        Mute,
    };
    Kind kind = Kind::None;
    int value = 0;
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// The table of keys: what a key pressed with these modifiers does on this screen.
KeyAction keyAction(ReaderScreen screen, Key key, KeyModifiers modifiers);
KeyAction wheelAction(ReaderScreen screen, Wheel direction);
// Keys that act again as the keyboard repeats them while held down; the others act once.
bool keyRepeats(Key key);

// The help overlay's lines: the keys, and what they do.
struct HelpLine {
    Text keys;
    Text meaning;
    // The keys of the window's size: a front end whose host sizes the window (a browser tab)
    // leaves these keys to it and their line out of its help.
    bool windowSize = false;
};
const std::vector<HelpLine>& helpLines();
Text helpHeading();

} // namespace kest
