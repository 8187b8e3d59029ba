#pragma once

#include "core/reading/Image.h"
#include "core/reading/PictureCache.h"
#include "core/reading/Services.h"
#include "core/story/Files.h"
#include "core/story/ReaderState.h"
#include "core/story/SlotFiles.h"
#include "core/story/Story.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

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

    void showPageFrames();
    void loadIfPresent(std::u16string_view relative, Image& into);
    void send(std::u16string_view command);
    void endProgram();

    Path folder_;
    ReadingServices services_;
    PictureCache pictureCache_;
    std::deque<PendingFrame> frames_;
};

} // namespace kest
