/*
 * Turns a key with its modifiers, or a wheel roll, into a KeyAction for the screen the reader is
 * on, and holds the help text listing the keys. keyAction asks anywhere first and looks at the
 * screen only when that gives nothing, so keys that act everywhere win. No state is kept; whether
 * the named element is shown is left to the caller.
 */
#include "core/reading/Keys.h"

namespace kest {

namespace {

using Kind = KeyAction::Kind;

// 0..9 for the digit keys, -1 for every other key.
int digitOf(Key key) {
    // Relies on Digit0 to Digit9 being consecutive in Key, so the offset from Digit0 is the digit:
    // Digit7 gives 7.
    if (key < Key::Digit0 || key > Key::Digit9)
        return -1;
    return static_cast<int>(key) - static_cast<int>(Key::Digit0);
}

// The same on every screen; nothing for the other keys.
KeyAction anywhere(Key key, KeyModifiers modifiers) {
    // Tested before the modifier checks, so Ctrl holds skip whatever modifiers come with it.
    if (key == Key::Control)
        return {Kind::HoldSkip};
    // Ctrl and Alt make other keys of the window's own, never the reading's.
    if (modifiers.ctrl) {
        const int digit = digitOf(key);
        // Ctrl+1, 2 or 3 picks the window scale; Ctrl+Alt+digit and Ctrl with any other key give
        // nothing.
        return !modifiers.alt && digit >= 1 && digit <= 3 ? KeyAction{Kind::WindowScale, digit}
                                                          : KeyAction{};
    }
    // Alt+Enter is the only Alt key; it toggles full screen like F11.
    if (modifiers.alt)
        return key == Key::Enter ? KeyAction{Kind::FullScreen} : KeyAction{};
    switch (key) {
    case Key::F1:
        return {Kind::Help};
    case Key::F11:
        return {Kind::FullScreen};
    case Key::Tab:
        return {Kind::Skip};
    case Key::A:
        return {Kind::Auto};
    case Key::Plus:
        return {Kind::VolumeUp};
    case Key::Minus:
        return {Kind::VolumeDown};
    case Key::M:
        return {Kind::Mute};
    default:
        return {};
    }
}

KeyAction focusMove(Key key, bool sideways) {
    switch (key) {
    case Key::Up:
        return {Kind::FocusUp};
    case Key::Down:
        return {Kind::FocusDown};
    case Key::Left:
        return sideways ? KeyAction{Kind::FocusLeft} : KeyAction{};
    case Key::Right:
        return sideways ? KeyAction{Kind::FocusRight} : KeyAction{};
    default:
        return {};
    }
}

} // namespace

KeyAction keyAction(ReaderScreen screen, Key key, KeyModifiers modifiers) {
    // Keys found here win over every screen's own meaning, so Tab or A act the same on the title
    // and in the backlog.
    if (const KeyAction action = anywhere(key, modifiers); action.kind != Kind::None)
        return action;
    // Ctrl or Alt combinations not claimed above do nothing, so Ctrl+Enter is not a plain Enter.
    if (modifiers.ctrl || modifiers.alt)
        return {};
    const bool confirm = key == Key::Enter || key == Key::Space;
    const bool next = key == Key::Right || key == Key::PageDown;
    const bool previous = key == Key::Left || key == Key::PageUp;
    const bool cancel = key == Key::Escape || key == Key::Backspace;
    const int digit = digitOf(key);
    // Digits 1 to 8 name slots: on the lists they pass on as line numbers 1 to 8, on the title as
    // slot indices 0 to 7.
    const bool slotDigit = digit >= 1 && digit <= 8;

    switch (screen) {
    case ReaderScreen::Title:
    case ReaderScreen::Ending:
        if (confirm)
            return {Kind::TitleConfirm};
        if (key == Key::L)
            return {Kind::ContinueLabel};
        if (slotDigit)
            return {Kind::SlotLabel, digit - 1};
        if (cancel)
            return {Kind::ClearFocus};
        // The title's slot labels stand in two columns.
        return focusMove(key, true);
    case ReaderScreen::Reading:
        if (confirm || next)
            return {Kind::ForwardArrow};
        // Digits 1 to 3 name choices 0 to 2; whether the choice can be taken is left to the
        // engine.
        if (digit >= 1 && digit <= 3)
            return {Kind::Choice, digit - 1};
        if (cancel)
            return {Kind::RightClick};
        if (key == Key::H)
            return {Kind::HideText};
        return {};
    case ReaderScreen::Menu:
        if (confirm)
            return {Kind::PressFocus};
        if (cancel)
            return {Kind::RightClick};
        if (key == Key::H)
            return {Kind::HideText};
        return focusMove(key, false);
    case ReaderScreen::TextHidden:
        // With the text hidden only Esc, Backspace and H act, all as a right click.
        return cancel || key == Key::H ? KeyAction{Kind::RightClick} : KeyAction{};
    case ReaderScreen::LoadList:
    case ReaderScreen::SaveList:
        // The load and save lists take the slot digits, then share Enter, Esc and the arrows with
        // the quit question.
        if (slotDigit)
            return {Kind::PressLine, digit};
        [[fallthrough]];
    case ReaderScreen::QuitQuestion:
        if (confirm)
            return {Kind::PressFocus};
        if (cancel)
            return {Kind::RightClick};
        return focusMove(key, false);
    case ReaderScreen::Backlog:
        if (confirm || next)
            return {Kind::ForwardArrow};
        if (previous)
            return {Kind::BackArrow};
        if (cancel)
            return {Kind::RightClick};
        return {};
    }
    return {};
}

KeyAction wheelAction(ReaderScreen screen, Wheel direction) {
    const bool up = direction == Wheel::Up;
    switch (screen) {
    case ReaderScreen::Reading:
        // Rolling up on the reading screen opens the backlog; in the backlog up and down page back
        // and forward; elsewhere the wheel does nothing.
        return {up ? Kind::OpenBacklog : Kind::ForwardArrow};
    case ReaderScreen::Backlog:
        return {up ? Kind::BackArrow : Kind::ForwardArrow};
    default:
        return {};
    }
}

// Only the moving and volume keys repeat, so holding Enter or a digit acts once.
bool keyRepeats(Key key) {
    switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Plus:
    case Key::Minus:
        return true;
    default:
        return false;
    }
}

Text helpHeading() {
    return u"キー操作（何かキーを押すと閉じます）";
}

// Built on the first call and shared after; windowSize is set on the Ctrl+digit line only.
const std::vector<HelpLine>& helpLines() {
    static const std::vector<HelpLine> lines = {
        {u"Enter・Space", u"始める／ページを進める／選んだ項目を押す"},
        {u"→・PageDown・ホイール↓", u"ページを進める"},
        {u"1・2・3", u"7〜9行目の選択肢を選ぶ"},
        {u"Esc・Backspace", u"メニューを開く・閉じる（右クリック）"},
        {u"↑・↓", u"メニューの項目を選ぶ"},
        {u"L", u"タイトルで「続きから」"},
        {u"1〜8", u"ファイルを選ぶ"},
        {u"ホイール↑", u"今までの文章を読む"},
        {u"←・PageUp／→・PageDown", u"今までの文章で前へ／次へ"},
        {u"H", u"文字を消す・戻す"},
        {u"Ctrl（押す間）・Tab", u"読んだページをスキップ"},
        {u"A", u"オート（自動でページを進める）"},
        {u"＋・－・M", u"音量を上げる・下げる・ミュート"},
        {u"F11・Alt+Enter", u"全画面"},
        {u"Ctrl+1・2・3", u"ウィンドウを1倍・2倍・3倍に", true},
        {u"F1", u"このヘルプ"},
    };
    return lines;
}

} // namespace kest
