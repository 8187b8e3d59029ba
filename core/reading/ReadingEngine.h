#pragma once

#include "core/reading/Image.h"
#include "core/reading/Keys.h"
#include "core/reading/PictureCache.h"
#include "core/reading/ReaderSettings.h"
#include "core/reading/Services.h"
#include "core/story/Files.h"
#include "core/story/ReaderState.h"
#include "core/story/SeenPages.h"
#include "core/story/SlotFiles.h"
#include "core/story/Story.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace kest {

enum class MouseButton : std::uint8_t { Left = 1, Right = 2, Middle = 4, Other = 8 };

// The operations of SetLines, applied to each of the nine text lines.
enum class LinesOp {
    LinesPageText,
    LinesClear,
    LinesBorderOn,
    LinesBorderOff,
    LinesSlotCaptions,
    LinesCentre,
    LinesLeft,
    LinesBacklogText,
};

// How one of the nine text lines looks: its caption, a single-line border or none, centred or
// left-aligned. Every line is white on the page.
struct TextLine {
    Text text;
    bool border = false;
    bool centred = false;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// An arrow's picture box: shown or not, and which of the four arrow pictures it shows.
struct ArrowBox {
    bool shown = true;
    int picture = 0; // index into arrowImg
    friend bool operator==(const ArrowBox&, const ArrowBox&) = default;
};

// The title and ending picture in front of the page.
struct TitlePicture {
    bool shown = true;
    Surface surface;
};

struct LabelShown {
    bool shown = false;
    friend bool operator==(const LabelShown&, const LabelShown&) = default;
};

// A wait that the front end times for the engine: it sends the matching event once delay
// milliseconds have passed. Another serial means the wait began again.
struct TimerDue {
    int delay = 0;
    std::uint64_t serial = 0;
    friend bool operator==(const TimerDue&, const TimerDue&) = default;
};

// The entries that the keyboard focus moves over.
enum class FocusList : std::uint8_t { None, Menu, LoadList, SaveList, QuitQuestion, TitleSlots };

struct KeyFocus {
    FocusList list = FocusList::None;
    int entry = 0; // a line of mes in the menu's lists, an index of ls in the title's
    friend bool operator==(const KeyFocus&, const KeyFocus&) = default;
};

// What a slot holds, for a reader pointing at its label.
struct SlotDetails {
    PageNo page = 0;
    Text comment;                      // the saved page's comment
    std::optional<std::int64_t> saved; // the file's modification time, as its stamp counts it
};

// What the engine needs from the front end that runs it.
struct ReadingServices {
    FileSystem* files = nullptr;
    PictureDecoder* pictures = nullptr;
    Mci* mci = nullptr;
    std::function<void()> endProgram; // ends the program at once; no further event is handled
};

// The reading of a story: the whole state of the player, named as the story's rules name it, the
// reader's input as events, and what the reader sees (the composed frame and the controls in front
// of it). It never blocks: a page change leaves a sequence of frames, each with the pause before
// it, that the front end plays with nextPause() and nextFrame(). State members are public so that
// front ends and tests can look at them; only the engine changes them.
class ReadingEngine {
public:
    static constexpr int kHistory = kHistoryLength;
    static constexpr PageNo kEmptyHistory = kHistoryEmpty;

    // Runs PlayerStartUp on the story folder: the title screen is up when it returns.
    ReadingEngine(Path folder, ReadingServices services);
    // A reading of a story held in memory (an editor's, unsaved edits included) with the pictures
    // of the folder: no story or save file is read; the title screen is up, every flag 0.
    ReadingEngine(Path folder, ReadingServices services, Story given);

    // --- State -----------------------------------------------------------------------------
    Story story = Story::empty();
    Bytes bgmStatus;          // reply buffer of the mode query, 16 characters
    std::uint8_t cleared = 0; // cleared-game value from save/flag0.DAT
    FlagTable flags{};        // flags 0..11
    PageHistory history{};    // entry 0 the page left last
    PageNo currentPage = 0;
    std::uint8_t m = 0;                    // MenuState
    std::int16_t f = 0;                    // backlog position
    std::int16_t insu = 0;                 // page shown by the backlog
    std::array<std::uint8_t, 2> current{}; // background on screen, music last started
    bool musicStopped = false;             // a music-0 page stopped current[1]'s piece
    bool bgmTimer = false;                 // the music loop's 50 ms timer runs

    // Loaded pictures.
    std::array<Image, 3> chrImg;
    std::array<Image, 3> chrsImg;
    Image bgImg;
    std::array<Image, 4> arrowImg;

    // Drawing surfaces with persistent images.
    Surface screen; // what the window shows: rows 0..455 of it
    Surface P;      // composition buffer
    Surface bgPic;
    Surface chrs;
    Surface chr;
    Surface Pic1; // black overlay colour layer
    Surface Pic2; // overlay mask, gra/amikake.bmp

    // --- Controls: what stands in front of the frame ------------------------------------------
    std::array<TextLine, kLinesPerPage> mes{};
    ArrowBox yazitusi1{true, 0};             // forward arrow
    ArrowBox yazitusi2{false, 2};            // back arrow
    TitlePicture titlepic;                   // title and ending picture
    LabelShown startlabel{true};             // "始める"
    LabelShown rl{true};                     // "続きから"
    LabelShown Lll{false};                   // slot-list heading
    std::array<LabelShown, kSlotCount> ls{}; // title-screen slot labels
    // Raised whenever screen or titlepic's picture changes, so that a front end copies them only
    // then.
    std::uint64_t screenRevision = 0;
    std::uint64_t titleRevision = 0;

    // --- Events from the reader and the timers ---------------------------------------------
    // Each first finishes a page change still being shown: input is handled as coming after it.
    void LinePress(int line, MouseButton button);   // a press on mes(line)
    void LineRelease(int line, MouseButton button); // no effect
    void ToggleMenu(MouseButton button);            // a press on the window itself
    void ForwardArrowPress();
    void ForwardArrowRelease();
    void BackArrowPress();
    void BackArrowRelease();
    void FinishStory(); // a click on titlepic
    void StartLabelClick();
    void ContinueLabelClick();
    void SlotLabelClick(int i);
    void LoopMusic(); // the tick of bgmTimer
    // Leaves whatever is shown and starts the reading at `page` with `startFlags`, as a fresh
    // start that arrives there: nothing of an earlier page on screen, an empty history, the
    // reading state. Its page change follows as any other. A number that is no page does nothing.
    void StartAtPage(PageNo page, const FlagTable& startFlags);

    // --- A page change being shown --------------------------------------------------------
    bool transitionPending() const { return !frames_.empty(); }
    int nextPause() const; // milliseconds to wait before the next frame
    void nextFrame();      // draws the next frame; the last one brings the text
    void finishTransition();

    // The flag monitor's text for flag i: the value with one blank in front.
    Text flagText(int i) const;

    // --- Reader comforts: keys, the wheel, skip and auto, volume, the window's size ---------
    // None of them shows or sends anything until the reader uses it; only the pages seen are
    // kept from the first page on, so that skipping has read text to skip.
    ReaderSettings settings; // save/settings.DAT
    SeenPages seen;          // save/seen.DAT: pages whose text has been shown
    bool seenBefore = false; // the page on screen had been seen before this visit
    bool skipMode = false;   // Tab: turns seen pages until a stop
    bool skipHeld = false;   // Ctrl held: turns seen pages while held
    bool autoMode = false;   // A: turns pages after a pause for reading
    bool helpShown = false;  // the keys' help in front of everything
    bool volumeShown = false;
    KeyFocus keyFocus;

    // Each does what the click it stands for does, through that click's events.
    void KeyPress(Key key, KeyModifiers modifiers = {});
    void KeyRelease(Key key);
    void WheelRoll(Wheel direction);
    void AutoTurn();            // once autoTurnDue()'s delay has passed
    void HideVolumeIndicator(); // once volumeIndicatorDue()'s delay has passed
    void CloseHelp();           // a click on the help
    // The window left full screen without the reader's keys (a browser's own key, a request the
    // browser refused): the setting follows, so that the next F11 asks for full screen again.
    void FullScreenLeft();

    ReaderScreen readerScreen() const;
    FocusList focusList() const;  // the entries on screen that the focus moves over
    int focusedLine() const;      // mes(i) with the keyboard focus, or -1
    int focusedSlotLabel() const; // ls(i) with the keyboard focus, or -1
    // When the next page turns by itself, or nothing while none will.
    std::optional<TimerDue> autoTurnDue() const;
    int autoTurnDelay() const; // the reading pause of the page on screen
    std::optional<TimerDue> volumeIndicatorDue() const;
    Text modeIndicator() const;   // "スキップ", "オート", or empty
    Text volumeIndicator() const; // "音量 7/10" or "ミュート" while shown, else empty
    // The slot a left press on mes(line) saves or loads, 0 for none.
    int slotAtLine(int line) const;
    // Nothing for a slot that holds no page the player can load.
    std::optional<SlotDetails> slotDetails(int n);

    // --- The operations, as the story's rules name them --------------------------------------
    void PlayerStartUp();
    void LoadStartupPictures();
    void LoadPagePictures();
    void WipeInBackground();
    void DrawBackground();
    void DrawCharacters();
    void DrawOverlay();
    void PresentBuffer();
    void DarkenTitleScreen();
    void UpdateMusic();

    void GoToPage(PageNo target);
    void ShiftHistory();
    void UpdateForwardArrow();
    void SetLines(LinesOp operation);
    void ShowEnding();

    void ApplyChoiceVisibility();
    void ChoicePress(int line);
    void TakeChoice(int k);
    void MenuItem(int line);

    void SaveToSlot(int n);
    enum class LoadOrigin { Menu, TitleScreen };
    void LoadFromSlot(int n, LoadOrigin origin);

    // The program's folder followed by a relative path such as "gra/bg7.bmp".
    Path programPath(std::u16string_view relative) const;
    const Path& folder() const { return folder_; }
    // A picture file read and decoded, or as last decoded when the file has not changed since;
    // a null image when it is missing or no picture.
    Image loadPicture(const Path& path);
    // A picture the player cannot do without (title, ending): black 640 x 480 when unreadable.
    Image loadRequiredPicture(std::u16string_view relative);

private:
    enum class FrameStep : std::uint8_t { WipePass, Page, PageWithText };
    struct PendingFrame {
        int pause = 0;
        FrameStep step = FrameStep::Page;
        int pass = 0;
    };

    // The window, the composition buffer and the overlay's colour layer all start as one black
    // frame; each gets pixels of its own when first drawn on, and the colour layer never is.
    static Image blackFrame();
    void startBlack();
    void showTitlePicture();
    void showPageFrames();
    void loadIfPresent(std::u16string_view relative, Image& into);
    void send(std::u16string_view command);
    void endProgram();

    void perform(const KeyAction& action);
    void pressLine(int line);
    void clickForwardArrow();
    void moveFocus(KeyAction::Kind direction);
    void showDefaultFocus();
    bool canTurnByItself() const;
    void pageTextShown();
    void settleModes();
    void holdSkip(bool held);
    void changeVolume(int step, bool toggleMute);
    void sendVolume();
    void saveSettings();

    std::uint64_t turnSerial_ = 0;
    std::uint64_t volumeSerial_ = 0;
    bool holdStarting_ = false;  // Ctrl is down, its first turn not made yet
    bool holdCancelled_ = false; // Ctrl went with another key: no skipping until it is let go

    Path folder_;
    ReadingServices services_;
    PictureCache pictureCache_;
    std::deque<PendingFrame> frames_;
};

} // namespace kest
