#pragma once

#include "platform/Blit.h"
#include "platform/Clock.h"
#include "platform/Mci.h"
#include "player/PlayerBuild.h"
#include "story/Story.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

namespace kest {

class PressLabel;
class SurfaceBox;

// What the player window needs from outside: its folder, the pauses, the sequencer and the way
// the program ends. Tests pass a temporary folder, a recording clock and a hook for the end.
struct PlayerEnvironment {
    QString folder;                   // the program's folder: date/, save/, gra/, bgm/ lie under it
    Clock* clock = nullptr;           // blocking pauses
    Mci* mci = nullptr;               // the MIDI sequencer
    std::function<void()> endProgram; // ends the program at once; no further handler runs
};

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

// The player: one window that owns the whole state of a reading, named as the story's rules name
// it. State members are public so that tests can look at them; only the window changes them.
class PlayerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 456; // the window shows rows 0..455 of a 640 x 480 frame
    static constexpr int kFrameHeight = 480;
    static constexpr int kHistory = 21;
    static constexpr PageNo kEmptyHistory = 301;

    PlayerWindow(const PlayerBuild& build, PlayerEnvironment env, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // --- State -----------------------------------------------------------------------------
    Story story = Story::empty();
    QByteArray bgmStatus;                   // reply buffer of the mode query, 16 characters
    std::uint8_t cleared = 0;               // cleared-game value from save/flag0.DAT
    std::array<std::uint8_t, 12> flags{};   // FlagTable, flags 0..11
    std::array<PageNo, kHistory> history{}; // PageHistory, entry 0 the page left last
    PageNo currentPage = 0;
    std::uint8_t m = 0;                    // MenuState
    std::int16_t f = 0;                    // backlog position
    std::int16_t insu = 0;                 // page shown by the backlog
    std::array<std::uint8_t, 2> current{}; // background on screen, music last started
    bool musicStopped = false;             // a music-0 page stopped current[1]'s piece

    // Loaded pictures.
    std::array<QImage, 3> chrImg;
    std::array<QImage, 3> chrsImg;
    QImage bgImg;
    std::array<QImage, 4> arrowImg;

    // Drawing surfaces with persistent images.
    Surface screen; // the window's own image, painted on refresh with the controls in front
    Surface P;      // composition buffer
    Surface bgPic;
    Surface chrs;
    Surface chr;
    Surface Pic1; // black overlay colour layer
    Surface Pic2; // overlay mask, gra/amikake.bmp

    // --- Controls ----------------------------------------------------------------------------
    std::array<PressLabel*, 9> mes{};
    SurfaceBox* yazitusi1 = nullptr;  // forward arrow
    SurfaceBox* yazitusi2 = nullptr;  // back arrow
    SurfaceBox* titlepic = nullptr;   // title and ending picture
    PressLabel* startlabel = nullptr; // "始める"
    PressLabel* rl = nullptr;         // "続きから"
    QLabel* Lll = nullptr;            // slot-list heading
    std::array<PressLabel*, 8> ls{};  // title-screen slot labels
    std::array<QLineEdit*, 12>
        Text1{}; // flag monitor boxes 1..11 (index 0 unused); debug build only
    QTimer bgmTimer;
    QTimer Timer1;

    // --- Start-up, pictures, composition, music ---------------------------------------------
    void PlayerStartUp();
    void LoadStartupPictures();
    void LoadPagePictures();
    void WipeInBackground();
    void DrawBackground();
    void DrawCharacters();
    void DrawOverlay();
    void PresentBuffer();
    void DarkenTitleScreen();
    void PlaceWindow();
    void UpdateMusic();
    void LoopMusic();

    // --- Page transition ---------------------------------------------------------------------
    void GoToPage(PageNo target);
    void ShiftHistory();
    void UpdateForwardArrow();
    void SetLines(LinesOp operation);
    void ShowEnding();
    void FinishStory();

    // --- Choices -----------------------------------------------------------------------------
    void ApplyChoiceVisibility();
    void ChoicePress(int line);
    void TakeChoice(int k);

    // --- Reader menu -------------------------------------------------------------------------
    void ToggleMenu(Qt::MouseButton button);
    void LinePress(int line, Qt::MouseButton button);
    void MenuItem(int line);
    void ForwardArrowPress();
    void ForwardArrowRelease();
    void BackArrowPress();
    void BackArrowRelease();

    // --- Save slots and title screen ---------------------------------------------------------
    void SaveToSlot(int n);
    enum class LoadOrigin { Menu, TitleScreen };
    void LoadFromSlot(int n, LoadOrigin origin);
    void StartLabelClick();
    void ContinueLabelClick();
    void SlotLabelClick(int i);

    // --- Flag monitor ------------------------------------------------------------------------
    void ShowFlags();

    // The program's folder followed by a relative path such as "gra/bg7.bmp".
    QString programPath(const QString& relative) const;
    // A picture the player cannot do without (title, ending): black 640 x 480 when unreadable.
    QImage loadRequiredPicture(const QString& relative) const;
    const PlayerBuild& build() const { return build_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void wireEvents();

    PlayerBuild build_;
    PlayerEnvironment env_;
    bool centred_ = false;   // placed at the screen's centre on the first show
    bool activated_ = false; // PlaceWindow has run for the first activation
};

} // namespace kest
