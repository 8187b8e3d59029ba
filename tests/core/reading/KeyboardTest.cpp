// The reader's keys and wheel: the table of what each key does on each screen, and, through the
// engine, that a key leaves the reading exactly as the click it stands for does.
#include "tests/core/reading/EngineFixture.h"

#include <functional>
#include <map>
#include <string>

namespace kest {

// A failed comparison names the action by its number.
static void PrintTo(const KeyAction& action, std::ostream* out) {
    *out << "action " << int(action.kind) << " value " << action.value;
}

} // namespace kest

namespace kest::test {
namespace {

using Kind = KeyAction::Kind;

// One row of the key table: the screen the reader is on, the key, the modifiers held, and the
// action keyAction must return for them. An empty expected action means the key does nothing on
// that screen.
struct TableRow {
    ReaderScreen screen;
    Key key;
    KeyModifiers modifiers;
    KeyAction expected;
};

// kNone holds no modifier and the next three each set a single flag. Two flags are combined only
// in the Ctrl+Alt row of the table.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kAlt{false, true, false};
constexpr KeyModifiers kShift{false, false, true};

TEST(KeyTable, EachKeyOnEachScreen) {
    using S = ReaderScreen;
    // Reading maps only Digit1..Digit3 to choices (Digit3 → Choice 2, Digit4 → nothing). Ctrl with
    // a digit becomes WindowScale with the digit's own value, on any screen.
    const TableRow rows[] = {
        // The title and the ending: the labels and the slot list.
        {S::Title, Key::Enter, kNone, {Kind::TitleConfirm}},
        {S::Title, Key::Space, kNone, {Kind::TitleConfirm}},
        {S::Title, Key::L, kNone, {Kind::ContinueLabel}},
        {S::Title, Key::Digit1, kNone, {Kind::SlotLabel, 0}},
        {S::Title, Key::Digit8, kNone, {Kind::SlotLabel, 7}},
        {S::Title, Key::Digit0, kNone, {}},
        {S::Title, Key::Digit9, kNone, {}},
        {S::Title, Key::Up, kNone, {Kind::FocusUp}},
        {S::Title, Key::Down, kNone, {Kind::FocusDown}},
        {S::Title, Key::Left, kNone, {Kind::FocusLeft}},
        {S::Title, Key::Right, kNone, {Kind::FocusRight}},
        {S::Title, Key::Escape, kNone, {Kind::ClearFocus}},
        {S::Title, Key::Backspace, kNone, {Kind::ClearFocus}},
        {S::Title, Key::H, kNone, {}},
        {S::Title, Key::PageDown, kNone, {}},
        {S::Ending, Key::Enter, kNone, {Kind::TitleConfirm}},
        {S::Ending, Key::L, kNone, {Kind::ContinueLabel}},
        {S::Ending, Key::Digit5, kNone, {Kind::SlotLabel, 4}},
        // Reading: the forward arrow, the choices, the right click, hiding the text.
        {S::Reading, Key::Enter, kNone, {Kind::ForwardArrow}},
        {S::Reading, Key::Space, kNone, {Kind::ForwardArrow}},
        {S::Reading, Key::Right, kNone, {Kind::ForwardArrow}},
        {S::Reading, Key::PageDown, kNone, {Kind::ForwardArrow}},
        {S::Reading, Key::Digit1, kNone, {Kind::Choice, 0}},
        {S::Reading, Key::Digit3, kNone, {Kind::Choice, 2}},
        {S::Reading, Key::Digit4, kNone, {}},
        {S::Reading, Key::Escape, kNone, {Kind::RightClick}},
        {S::Reading, Key::Backspace, kNone, {Kind::RightClick}},
        {S::Reading, Key::H, kNone, {Kind::HideText}},
        {S::Reading, Key::L, kNone, {}},
        {S::Reading, Key::Left, kNone, {}},
        {S::Reading, Key::Up, kNone, {}},
        // The menu and its lists.
        {S::Menu, Key::Up, kNone, {Kind::FocusUp}},
        {S::Menu, Key::Down, kNone, {Kind::FocusDown}},
        {S::Menu, Key::Enter, kNone, {Kind::PressFocus}},
        {S::Menu, Key::Escape, kNone, {Kind::RightClick}},
        {S::Menu, Key::H, kNone, {Kind::HideText}},
        {S::Menu, Key::Digit1, kNone, {}},
        {S::Menu, Key::Right, kNone, {}},
        {S::TextHidden, Key::H, kNone, {Kind::RightClick}},
        {S::TextHidden, Key::Escape, kNone, {Kind::RightClick}},
        {S::TextHidden, Key::Enter, kNone, {}},
        {S::SaveList, Key::Digit1, kNone, {Kind::PressLine, 1}},
        {S::SaveList, Key::Digit8, kNone, {Kind::PressLine, 8}},
        {S::SaveList, Key::Digit0, kNone, {}},
        {S::SaveList, Key::Down, kNone, {Kind::FocusDown}},
        {S::SaveList, Key::Enter, kNone, {Kind::PressFocus}},
        {S::SaveList, Key::Backspace, kNone, {Kind::RightClick}},
        {S::LoadList, Key::Digit4, kNone, {Kind::PressLine, 4}},
        {S::LoadList, Key::Up, kNone, {Kind::FocusUp}},
        {S::QuitQuestion, Key::Up, kNone, {Kind::FocusUp}},
        {S::QuitQuestion, Key::Space, kNone, {Kind::PressFocus}},
        {S::QuitQuestion, Key::Digit2, kNone, {}},
        {S::QuitQuestion, Key::Escape, kNone, {Kind::RightClick}},
        // The backlog: its two arrows.
        {S::Backlog, Key::Left, kNone, {Kind::BackArrow}},
        {S::Backlog, Key::PageUp, kNone, {Kind::BackArrow}},
        {S::Backlog, Key::Right, kNone, {Kind::ForwardArrow}},
        {S::Backlog, Key::PageDown, kNone, {Kind::ForwardArrow}},
        {S::Backlog, Key::Escape, kNone, {Kind::RightClick}},
        {S::Backlog, Key::Digit1, kNone, {}},
        // Comforts, on every screen.
        {S::Title, Key::F1, kNone, {Kind::Help}},
        {S::Backlog, Key::F1, kNone, {Kind::Help}},
        {S::Reading, Key::F11, kNone, {Kind::FullScreen}},
        {S::Menu, Key::Enter, kAlt, {Kind::FullScreen}},
        {S::Reading, Key::Digit1, kCtrl, {Kind::WindowScale, 1}},
        {S::Title, Key::Digit2, kCtrl, {Kind::WindowScale, 2}},
        {S::SaveList, Key::Digit3, kCtrl, {Kind::WindowScale, 3}},
        {S::Reading, Key::Tab, kNone, {Kind::Skip}},
        {S::Reading, Key::Control, kCtrl, {Kind::HoldSkip}},
        {S::Reading, Key::A, kNone, {Kind::Auto}},
        {S::Ending, Key::Plus, kNone, {Kind::VolumeUp}},
        {S::Reading, Key::Plus, kShift, {Kind::VolumeUp}},
        {S::Menu, Key::Minus, kNone, {Kind::VolumeDown}},
        {S::Reading, Key::M, kNone, {Kind::Mute}},
        // With Ctrl or Alt a key is the window's or nothing: never a click.
        {S::Reading, Key::Enter, kCtrl, {}},
        {S::Reading, Key::Digit4, kCtrl, {}},
        {S::Reading, Key::Digit1, {true, true, false}, {}},
        {S::Reading, Key::Digit1, kAlt, {}},
        {S::Reading, Key::H, kAlt, {}},
        {S::Title, Key::L, kCtrl, {}},
        // Shift changes nothing.
        {S::Reading, Key::Enter, kShift, {Kind::ForwardArrow}},
        {S::Reading, Key::Other, kNone, {}},
    };
    for (const TableRow& row : rows) {
        // Enums and flags are printed as numbers, so a failing row can be found in the list by its
        // screen, key and modifiers.
        SCOPED_TRACE(testing::Message() << "screen " << int(row.screen) << " key " << int(row.key)
                                        << " ctrl " << row.modifiers.ctrl << " alt "
                                        << row.modifiers.alt << " shift " << row.modifiers.shift);
        // A mismatch is printed through the PrintTo above, as the action's kind number and value.
        EXPECT_EQ(keyAction(row.screen, row.key, row.modifiers), row.expected);
    }
}

// Held arrows, page keys, Plus and Minus are delivered again and again. Each key in the second
// list acts only once per press.
TEST(KeyTable, OnlyMovesAndVolumeStepsRepeatWhileHeld) {
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::PageUp, Key::PageDown, Key::Plus,
                  Key::Minus})
        EXPECT_TRUE(keyRepeats(k)) << int(k);
    // A held Enter must not read on through unseen pages, nor a held toggle flicker.
    for (Key k : {Key::Enter, Key::Space, Key::Escape, Key::Tab, Key::A, Key::M, Key::H, Key::F1,
                  Key::F11, Key::Digit1, Key::Control})
        EXPECT_FALSE(keyRepeats(k)) << int(k);
}

TEST(KeyTable, WheelOnEachScreen) {
    using S = ReaderScreen;
    // While reading, the wheel up opens the backlog rather than stepping back, and the wheel down
    // acts as the forward arrow.
    EXPECT_EQ(wheelAction(S::Reading, Wheel::Up), KeyAction{Kind::OpenBacklog});
    EXPECT_EQ(wheelAction(S::Reading, Wheel::Down), KeyAction{Kind::ForwardArrow});
    EXPECT_EQ(wheelAction(S::Backlog, Wheel::Up), KeyAction{Kind::BackArrow});
    EXPECT_EQ(wheelAction(S::Backlog, Wheel::Down), KeyAction{Kind::ForwardArrow});
    // On every other screen both wheel directions give the empty action.
    for (S screen :
         {S::Title, S::Ending, S::Menu, S::TextHidden, S::LoadList, S::SaveList, S::QuitQuestion})
        for (Wheel direction : {Wheel::Up, Wheel::Down})
            EXPECT_EQ(wheelAction(screen, direction), KeyAction{}) << int(screen);
}

// Everything of a reading a click can change, for comparing a key with its click.
struct Reading {
    // The engine's m, f and insu are copied as they stand, and page is the engine's currentPage.
    int m = 0, f = 0, insu = 0, page = 0;
    PageHistory history{};
    FlagTable flags{};
    PageLook look;
    bool title = false, start = false, carryOn = false, heading = false;
    // One entry per slot label on the title screen, true where that label is shown.
    std::array<bool, kSlotCount> slots{};
    // Both the whole screen and the title picture's surface are compared as images, so a key that
    // only redraws differently from its click still fails.
    Image screen, titleImage;
    std::map<Path, Bytes> files;
    // Copied from the fixture's ended counter, which the loop resets to 0 before each setup.
    int ended = 0;
    std::vector<Bytes> music;
    // The defaulted comparison covers every member, files written and music commands included. A
    // key therefore matches its click only if every one of them agrees.
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Used by gtest when two readings differ. Files and music are printed only as counts, and the
// images, history, flags and slots are not printed.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
    out << "m " << r.m << " f " << r.f << " insu " << r.insu << " page " << r.page << " title "
        << r.title << " start " << r.start << " continue " << r.carryOn << " heading " << r.heading
        << " ended " << r.ended << " files " << r.files.size() << " music " << r.music.size()
        << r.look;
    return out;
}

// A key or a roll of the wheel.
struct Stroke {
    Key key = Key::Other;
    // When set, the stroke is a roll of the wheel in direction wheel and key is ignored.
    bool isWheel = false;
    Wheel wheel = Wheel::Up;
};
// A wheel stroke; key stays Other because only wheel is read for it.
Stroke roll(Wheel direction) {
    return {Key::Other, true, direction};
}

class KeyboardTest : public EngineTest {
protected:
    // Snapshots the engine and the fixture's files, ended counter and mci commands into one
    // comparable value.
    Reading reading() {
        Reading r;
        r.m = e().m;
        r.f = e().f;
        r.insu = e().insu;
        r.page = e().currentPage;
        r.history = e().history;
        r.flags = e().flags;
        r.look = look();
        r.title = e().titlepic.shown;
        r.start = e().startlabel.shown;
        r.carryOn = e().rl.shown;
        r.heading = e().Lll.shown;
        for (int i = 0; i < kSlotCount; ++i)
            r.slots[i] = e().ls[i].shown;
        r.screen = e().screen.image();
        r.titleImage = e().titlepic.surface.image();
        r.files = files.files;
        r.ended = ended;
        // Whatever mci.take() returns goes into music, so the music commands sent by the engine
        // take part in the comparison.
        r.music = mci.take();
        return r;
    }

    // Writes the file for slot n, save/flagN.DAT, holding a SlotData whose current page is page.
    // The title screen then has that slot to offer.
    void saveSlot(int n, PageNo page) {
        SlotData slot;
        slot.currentPage = page;
        writeFile(u"save/flag" + number(n) + u".DAT", encodeSlot(slot));
    }
};

// For each case the test runs setup, applies the strokes and snapshots the result. It then runs
// setup again, performs the click (if any) and snapshots again. The keys must give exactly what
// the click gives. A case whose click is nullptr asserts that the keys leave the freshly set-up
// reading untouched.
TEST_F(KeyboardTest, EveryKeyLeavesTheReadingAsItsClickDoes) {
    struct Case {
        std::string name;
        std::function<void()> setup; // opens the engine and goes to the screen
        std::vector<Stroke> strokes;
        std::function<void()> click; // nothing for a key that stands for no click there
    };
    // A setup that opens the engine and reads up to the given page.
    auto at = [this](int page) {
        return [this, page] {
            open();
            reach(page);
        };
    };
    // Item 0 stops at the menu opened by a right click; any other item is chosen with menuItem. In
    // the cases, 1 is the save list, 2 the load list, 3 hides the text, 4 is the backlog and 5 the
    // quit question.
    auto atMenuItem = [this](int page, int item) {
        return [this, page, item] {
            open();
            reach(page);
            if (item == 0)
                rightPressWindow();
            else
                menuItem(item);
        };
    };
    // Steps back once in the backlog opened from page 2, so its forward arrow has somewhere to go.
    // Compare "backlog: right before a step", which expects nothing.
    auto backlogStepped = [this] {
        open();
        reach(2);
        menuItem(4);
        back();
    };
    // Fills slots 1..3 with pages 3, 4 and 5. With listShown the slot list is opened as L would
    // open it, so the digit and arrow cases act on the list.
    auto titleWithSlots = [this](bool listShown) {
        return [this, listShown] {
            saveSlot(1, 3);
            saveSlot(2, 4);
            saveSlot(3, 5);
            open();
            if (listShown)
                continueFromTitle();
        };
    };
    auto ending = [this] {
        open();
        reach(2);
        pressLine(7);
    };
    // Click makers for the cases. press and slot return a lambda so the line or slot is fixed when
    // the case is built.
    auto press = [this](int line) { return [this, line] { pressLine(line); }; };
    auto slot = [this](int i) { return [this, i] { slotLabel(i); }; };
    auto forwardClick = [this] { forward(); };
    auto backClick = [this] { back(); };
    auto rightClick = [this] { rightPressWindow(); };

    const std::vector<Case> cases = {
        {"title: Enter", titleWithSlots(false), {{Key::Enter}}, [this] { start(); }},
        {"title: Space", titleWithSlots(false), {{Key::Space}}, [this] { start(); }},
        {"title: L", titleWithSlots(false), {{Key::L}}, [this] { continueFromTitle(); }},
        {"title: 3 before the list", titleWithSlots(false), {{Key::Digit3}}, nullptr},
        {"title: Esc", titleWithSlots(false), {{Key::Escape}}, nullptr},
        {"title list: 3", titleWithSlots(true), {{Key::Digit3}}, slot(2)},
        {"title list: down, Enter", titleWithSlots(true), {{Key::Down}, {Key::Enter}}, slot(0)},
        {"title list: down twice, Enter",
         titleWithSlots(true),
         {{Key::Down}, {Key::Down}, {Key::Enter}},
         slot(2)},
        {"title list: right twice, Enter",
         titleWithSlots(true),
         {{Key::Right}, {Key::Right}, {Key::Enter}},
         slot(1)},
        {"title list: Esc", titleWithSlots(true), {{Key::Escape}}, nullptr},
        {"title list: 9", titleWithSlots(true), {{Key::Digit9}}, nullptr},
        {"ending: Enter", ending, {{Key::Enter}}, [this] { clickTitlePicture(); }},
        {"ending: L", ending, {{Key::L}}, [this] { continueFromTitle(); }},
        {"page 0: Enter", at(0), {{Key::Enter}}, forwardClick},
        {"page 0: Space", at(0), {{Key::Space}}, forwardClick},
        {"page 0: right", at(0), {{Key::Right}}, forwardClick},
        {"page 0: PageDown", at(0), {{Key::PageDown}}, forwardClick},
        {"page 0: wheel down", at(0), {roll(Wheel::Down)}, forwardClick},
        {"page 0: Esc", at(0), {{Key::Escape}}, rightClick},
        {"page 0: Backspace", at(0), {{Key::Backspace}}, rightClick},
        {"page 0: H", at(0), {{Key::H}}, [this] { menuItem(3); }},
        {"page 0: wheel up", at(0), {roll(Wheel::Up)}, [this] { menuItem(4); }},
        {"page 0: 1 where no choice is", at(0), {{Key::Digit1}}, nullptr},
        {"page 1: Enter without the arrow", at(1), {{Key::Enter}}, nullptr},
        {"page 1: wheel down without the arrow", at(1), {roll(Wheel::Down)}, nullptr},
        {"page 1: 1", at(1), {{Key::Digit1}}, press(6)},
        {"page 1: 2, a closed choice", at(1), {{Key::Digit2}}, nullptr},
        {"page 1: 3, to the ending", at(1), {{Key::Digit3}}, press(8)},
        {"page 2: 3, a text line", at(2), {{Key::Digit3}}, nullptr},
        {"menu: Esc", atMenuItem(1, 0), {{Key::Escape}}, rightClick},
        {"menu: H", atMenuItem(1, 0), {{Key::H}}, press(3)},
        {"menu: down, Enter", atMenuItem(1, 0), {{Key::Down}, {Key::Enter}}, press(1)},
        {"menu: down twice, Enter",
         atMenuItem(1, 0),
         {{Key::Down}, {Key::Down}, {Key::Enter}},
         press(2)},
        {"menu: up twice, Enter", atMenuItem(1, 0), {{Key::Up}, {Key::Up}, {Key::Enter}}, press(5)},
        {"menu: Enter without a focus", atMenuItem(1, 0), {{Key::Enter}}, nullptr},
        {"hidden text: H", atMenuItem(1, 3), {{Key::H}}, rightClick},
        {"hidden text: Esc", atMenuItem(1, 3), {{Key::Escape}}, rightClick},
        {"save list: 4", atMenuItem(2, 1), {{Key::Digit4}}, press(4)},
        {"save list: down, Enter", atMenuItem(2, 1), {{Key::Down}, {Key::Enter}}, press(1)},
        {"save list: 9", atMenuItem(2, 1), {{Key::Digit9}}, nullptr},
        {"save list: Esc", atMenuItem(2, 1), {{Key::Escape}}, rightClick},
        {"load list: 3",
         [&] {
             saveSlot(3, 5);
             atMenuItem(1, 2)();
         },
         {{Key::Digit3}},
         press(3)},
        {"quit: up, Enter", atMenuItem(1, 5), {{Key::Up}, {Key::Enter}}, press(3)},
        {"quit: up twice, Enter", atMenuItem(1, 5), {{Key::Up}, {Key::Up}, {Key::Enter}}, press(2)},
        {"backlog: left", atMenuItem(2, 4), {{Key::Left}}, backClick},
        {"backlog: PageUp", atMenuItem(2, 4), {{Key::PageUp}}, backClick},
        {"backlog: wheel up", atMenuItem(2, 4), {roll(Wheel::Up)}, backClick},
        {"backlog: right before a step", atMenuItem(2, 4), {{Key::Right}}, nullptr},
        {"backlog stepped: right", backlogStepped, {{Key::Right}}, forwardClick},
        {"backlog stepped: PageDown", backlogStepped, {{Key::PageDown}}, forwardClick},
        {"backlog stepped: Enter", backlogStepped, {{Key::Enter}}, forwardClick},
        {"backlog stepped: wheel down", backlogStepped, {roll(Wheel::Down)}, forwardClick},
        {"backlog stepped: Esc", backlogStepped, {{Key::Escape}}, rightClick},
    };

    // Taken before any case runs. Restoring it before each setup undoes both the slot files
    // earlier setups wrote and anything a key or click saved.
    const MemoryFiles pristine = files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto begin = [&] {
            files = pristine;
            ended = 0;
            c.setup();
            return reading();
        };
        // begin runs setup twice per case. The check at 386 confirms that the second run starts
        // from the same reading the keys acted on, so byClick is comparable with byKeys.
        const Reading before = begin();
        for (const Stroke& stroke : c.strokes) {
            if (stroke.isWheel)
                wheel(stroke.wheel);
            else
                key(stroke.key);
        }
        const Reading byKeys = reading();

        EXPECT_EQ(begin(), before);
        if (c.click)
            c.click();
        const Reading byClick = reading();
        EXPECT_EQ(byKeys, byClick);
        // Without this check a click that changed nothing would let a key that did nothing pass.
        if (c.click) {
            EXPECT_NE(byClick, before) << "the click changes something";
        }
    }
}

TEST_F(KeyboardTest, FocusShowsWhereEnterPressesAndWrapsAround) {
    open();
    reach(1);
    rightPressWindow();
    EXPECT_EQ(e().focusedLine(), -1) << "a mouse reader sees no focus";
    key(Key::Down);
    EXPECT_EQ(e().focusedLine(), 1);
    for (int expected : {2, 3, 4, 5, 1}) {
        key(Key::Down);
        EXPECT_EQ(e().focusedLine(), expected);
    }
    key(Key::Up);
    EXPECT_EQ(e().focusedLine(), 5);
    // Index 1 is compared directly against the caption text, so moving the focus must not change
    // it.
    EXPECT_EQ(lineTexts()[1], u"セーブ") << "the focus leaves the captions as they are";

    // Into a list the focus follows to its first slot; the quit question offers "終了しない".
    key(Key::Up);
    key(Key::Up);
    key(Key::Up);
    key(Key::Enter);
    EXPECT_EQ(e().m, 3);
    EXPECT_EQ(e().focusedLine(), 1);
    key(Key::Up);
    EXPECT_EQ(e().focusedLine(), 8);
    key(Key::Escape);
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(e().focusedLine(), -1);
    key(Key::Escape);
    EXPECT_EQ(e().focusedLine(), 1) << "the menu opened by a key shows its focus";
    for (int i = 0; i < 4; ++i)
        key(Key::Down);
    key(Key::Enter);
    EXPECT_EQ(e().m, 5);
    EXPECT_EQ(e().focusedLine(), 3);
    key(Key::Down);
    EXPECT_EQ(e().focusedLine(), 2);

    // A right click ends the list and its focus; the next menu starts without one.
    rightPressWindow();
    rightPressWindow();
    // The first right click leaves the question, and the second reaches m 1 with no focus.
    EXPECT_EQ(e().m, 1);
    EXPECT_EQ(e().focusedLine(), -1);
}

// Slots form two columns: even labels on the left, odd on the right. Down adds 2 and wraps within
// the column (7 → 1), Up wraps back (1 → 7), and Left or Right switches column (7 → 6 → 7).
TEST_F(KeyboardTest, TitleSlotFocusMovesOverTwoColumns) {
    open();
    EXPECT_EQ(e().focusedSlotLabel(), -1);
    key(Key::L);
    EXPECT_EQ(e().focusedSlotLabel(), 0);
    struct Move {
        Key key;
        int to;
    };
    for (const Move move :
         {Move{Key::Right, 1}, Move{Key::Down, 3}, Move{Key::Down, 5}, Move{Key::Down, 7},
          Move{Key::Down, 1}, Move{Key::Up, 7}, Move{Key::Left, 6}, Move{Key::Left, 7}}) {
        key(move.key);
        EXPECT_EQ(e().focusedSlotLabel(), move.to) << int(move.key);
    }
    // Moving over the slots never sets a line focus.
    EXPECT_EQ(e().focusedLine(), -1);
    key(Key::Escape);
    EXPECT_EQ(e().focusedSlotLabel(), -1);
    EXPECT_TRUE(e().Lll.shown) << "the list stays, as after a right click";
}

// While help is shown, any key, F1 included, only closes it. The page, m and the skip hold stay as
// they were.
TEST_F(KeyboardTest, HelpClosesOnAnyKeyThatThenDoesNothingElse) {
    open();
    reach(0);
    key(Key::F1);
    EXPECT_TRUE(e().helpShown);
    key(Key::F1);
    EXPECT_FALSE(e().helpShown) << "F1 is a key like any other";
    for (Key k : {Key::Enter, Key::Other, Key::Control, Key::Escape}) {
        key(Key::F1);
        // ASSERT stops this test if F1 failed to open help, since the checks after it would then
        // be testing nothing.
        ASSERT_TRUE(e().helpShown);
        key(k);
        EXPECT_FALSE(e().helpShown) << int(k);
        EXPECT_EQ(e().currentPage, 0);
        EXPECT_EQ(e().m, 0);
        EXPECT_FALSE(e().skipHeld);
    }
    key(Key::F1);
    wheel(Wheel::Down);
    // The wheel neither closes the help nor turns the page while the help is up.
    EXPECT_EQ(e().currentPage, 0) << "the wheel waits for the help to close";
    EXPECT_TRUE(e().helpShown);
    // Help closed through CloseHelp, not through a key, lets the next wheel roll turn to page 1.
    event([](ReadingEngine& r) { r.CloseHelp(); });
    EXPECT_FALSE(e().helpShown);
    wheel(Wheel::Down);
    EXPECT_EQ(e().currentPage, 1);
}

// With every branch set to 0, the forward press and release start a change to page 1. An Enter
// sent during that change is applied to page 1, taking the reading on to page 2.
TEST_F(KeyboardTest, KeysDuringAPageChangeActOnThePageItLeadsTo) {
    for (int p = 0; p < kPages; ++p)
        story.branches[p] = {0, 0, 0};
    open();
    reach(0);
    e().ForwardArrowPress();
    e().ForwardArrowRelease();
    ASSERT_TRUE(e().transitionPending());
    e().KeyPress(Key::Enter, {});
    EXPECT_EQ(e().currentPage, 2);
    // History index 0 holds page 1, so the page left by the key is recorded as shown.
    EXPECT_EQ(e().history[0], 1) << "page 1 was shown whole, then turned by the key";
}

} // namespace
} // namespace kest::test
