// The reader's keys and wheel: each turned into the clicks it stands for, and the keyboard focus
// over the menu's entries and the title's slot labels.
#include "core/reading/FlagRules.h"
#include "core/reading/PageHistory.h"
#include "core/reading/ReadingEngine.h"

namespace kest {

namespace {

using Kind = KeyAction::Kind;

// An inclusive range of entry numbers, and the entry the focus takes when it first lands on the
// list.
struct EntryRange {
    int first;
    int last;
    int initial; // where the focus appears first
};

// Menu and lists count entries from 1, title slots from 0; None gets {0, 0, 0}, which moveFocus
// and showDefaultFocus never use because they stop on None first.
EntryRange entriesOf(FocusList list) {
    switch (list) {
    case FocusList::Menu:
        return {1, 5, 1};
    case FocusList::LoadList:
    case FocusList::SaveList:
        return {1, kSlotCount, 1};
    // The safe answer first: a second Enter must not end the program.
    case FocusList::QuitQuestion:
        return {2, 3, 3};
    case FocusList::TitleSlots:
        return {0, kSlotCount - 1, 0};
    case FocusList::None:
        break;
    }
    return {0, 0, 0};
}

} // namespace

// While the title picture is shown, the screen is the ending if history[0] holds a page, else the
// title; otherwise mode m decides, any value outside 1 to 6 counting as reading.
ReaderScreen ReadingEngine::readerScreen() const {
    if (titlepic.shown)
        return holdsPage(history[0]) ? ReaderScreen::Ending : ReaderScreen::Title;
    switch (m) {
    case 1:
        return ReaderScreen::Menu;
    case 2:
        return ReaderScreen::TextHidden;
    case 3:
        return ReaderScreen::LoadList;
    case 4:
        return ReaderScreen::SaveList;
    case 5:
        return ReaderScreen::QuitQuestion;
    case 6:
        return ReaderScreen::Backlog;
    default:
        return ReaderScreen::Reading;
    }
}

// Only screens whose entries Enter can press have a focus list; on the title and the ending the
// slots count only while the first label ls[0] is shown.
FocusList ReadingEngine::focusList() const {
    switch (readerScreen()) {
    case ReaderScreen::Title:
    case ReaderScreen::Ending:
        return ls[0].shown ? FocusList::TitleSlots : FocusList::None;
    case ReaderScreen::Menu:
        return FocusList::Menu;
    case ReaderScreen::LoadList:
        return FocusList::LoadList;
    case ReaderScreen::SaveList:
        return FocusList::SaveList;
    case ReaderScreen::QuitQuestion:
        return FocusList::QuitQuestion;
    case ReaderScreen::Reading:
    case ReaderScreen::TextHidden:
    case ReaderScreen::Backlog:
        break;
    }
    return FocusList::None;
}

// -1 when the stored focus belongs to another list, so a focus left from an earlier screen is
// never pressed; title slots are labels and go through focusedSlotLabel.
int ReadingEngine::focusedLine() const {
    const FocusList list = focusList();
    return list != FocusList::None && list != FocusList::TitleSlots && keyFocus.list == list
               ? keyFocus.entry
               : -1;
}

int ReadingEngine::focusedSlotLabel() const {
    return focusList() == FocusList::TitleSlots && keyFocus.list == FocusList::TitleSlots
               ? keyFocus.entry
               : -1;
}

void ReadingEngine::KeyPress(Key key, KeyModifiers modifiers) {
    // Pending transition frames are drawn first so the key acts on the finished page; while help
    // is shown any key only closes it.
    finishTransition();
    if (helpShown) {
        helpShown = false;
        return;
    }
    // Ctrl held for a key of the window is no request to skip.
    if (key != Key::Control && modifiers.ctrl && skipHeld) {
        // Holding Ctrl skips; another key pressed with it stops the skip, and holdCancelled_ keeps
        // Ctrl's own key repeats from restarting it until Ctrl is released.
        holdSkip(false);
        holdCancelled_ = true;
    }
    const KeyAction action = keyAction(readerScreen(), key, modifiers);
    if (action.kind == Kind::None)
        return;
    perform(action);
    // Not after ClearFocus, whose cleared focus would be put straight back, nor after Help; every
    // other action gets the default focus of the screen it led to.
    if (action.kind != Kind::Help && action.kind != Kind::ClearFocus)
        showDefaultFocus();
}

void ReadingEngine::KeyRelease(Key key) {
    finishTransition();
    if (key != Key::Control)
        return;
    holdCancelled_ = false;
    holdSkip(false);
}

void ReadingEngine::WheelRoll(Wheel direction) {
    finishTransition();
    if (!helpShown)
        perform(wheelAction(readerScreen(), direction));
}

void ReadingEngine::CloseHelp() {
    finishTransition();
    helpShown = false;
}

void ReadingEngine::pressLine(int line) {
    LinePress(line, MouseButton::Left);
    LineRelease(line, MouseButton::Left);
}

void ReadingEngine::clickForwardArrow() {
    ForwardArrowPress();
    ForwardArrowRelease();
}

void ReadingEngine::perform(const KeyAction& action) {
    switch (action.kind) {
    case Kind::None:
        break;
    case Kind::TitleConfirm:
        if (const int i = focusedSlotLabel(); i >= 0)
            SlotLabelClick(i);
        else if (startlabel.shown)
            StartLabelClick();
        else
            FinishStory();
        break;
    case Kind::ContinueLabel:
        if (rl.shown)
            ContinueLabelClick();
        break;
    case Kind::SlotLabel:
        if (ls[action.value].shown)
            SlotLabelClick(action.value);
        break;
    case Kind::ForwardArrow:
        if (yazitusi1.shown)
            clickForwardArrow();
        break;
    case Kind::BackArrow:
        if (yazitusi2.shown) {
            BackArrowPress();
            BackArrowRelease();
        }
        break;
    case Kind::RightClick:
        ToggleMenu(MouseButton::Right);
        break;
    case Kind::PressLine:
        pressLine(action.value);
        break;
    case Kind::Choice:
        // Judged here as well as in ChoicePress, so a digit for a closed or inactive choice
        // presses no line at all.
        if (choiceTakable(story, currentPage, action.value, flags))
            pressLine(kFirstChoiceLine + action.value);
        break;
    case Kind::FocusUp:
    case Kind::FocusDown:
    case Kind::FocusLeft:
    case Kind::FocusRight:
        moveFocus(action.kind);
        break;
    case Kind::PressFocus:
        if (const int line = focusedLine(); line >= 0)
            pressLine(line);
        break;
    case Kind::ClearFocus:
        keyFocus = {};
        break;
    case Kind::HideText:
        if (m == 0)
            ToggleMenu(MouseButton::Right);
        pressLine(3);
        break;
    case Kind::OpenBacklog:
        // Reached only from a wheel roll on the reading screen, the one place wheelAction gives
        // OpenBacklog.
        ToggleMenu(MouseButton::Right);
        pressLine(4);
        break;
    case Kind::Help:
        helpShown = true;
        break;
    case Kind::FullScreen:
        settings.fullScreen = !settings.fullScreen;
        saveSettings();
        break;
    case Kind::WindowScale:
        settings.scale = action.value;
        settings.fullScreen = false;
        saveSettings();
        break;
    case Kind::Skip:
        skipMode = !skipMode;
        ++turnSerial_;
        settleModes();
        break;
    case Kind::Auto:
        autoMode = !autoMode;
        ++turnSerial_;
        settleModes();
        break;
    case Kind::HoldSkip:
        if (!holdCancelled_)
            holdSkip(true);
        break;
    case Kind::VolumeUp:
        changeVolume(+1, false);
        break;
    case Kind::VolumeDown:
        changeVolume(-1, false);
        break;
    case Kind::Mute:
        changeVolume(0, true);
        break;
    }
}

// The first arrow on a list only places the focus on its initial entry; only later arrows move it.
void ReadingEngine::moveFocus(KeyAction::Kind direction) {
    const FocusList list = focusList();
    if (list == FocusList::None)
        return;
    const EntryRange range = entriesOf(list);
    if (keyFocus.list != list) {
        keyFocus = {list, range.initial};
        return;
    }
    int& entry = keyFocus.entry;
    if (list == FocusList::TitleSlots) {
        // Two columns of four: up and down keep the column, left and right keep the row.
        const int count = range.last + 1;
        // With eight slots, from slot 1 Up gives (1 + 8 - 2) % 8 = 7 and Down gives 3, while Left
        // or Right flip the low bit to 0.
        if (direction == Kind::FocusUp)
            entry = (entry + count - 2) % count;
        else if (direction == Kind::FocusDown)
            entry = (entry + 2) % count;
        else
            entry ^= 1;
        return;
    }
    // Other lists wrap at both ends; Left and Right change nothing here, and keyAction gives them
    // only on the title and the ending.
    if (direction == Kind::FocusUp)
        entry = entry == range.first ? range.last : entry - 1;
    else if (direction == Kind::FocusDown)
        entry = entry == range.last ? range.first : entry + 1;
}

// A reader using the keys sees where Enter would press.
void ReadingEngine::showDefaultFocus() {
    const FocusList list = focusList();
    // Only a focus that belongs to another list is reset, so a focus already moved on this list
    // stays where it is.
    if (list != FocusList::None && keyFocus.list != list)
        keyFocus = {list, entriesOf(list).initial};
}

} // namespace kest
