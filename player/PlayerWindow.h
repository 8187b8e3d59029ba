#pragma once

#include "core/reading/Layout.h"
#include "core/reading/ReadingEngine.h"
#include "platform/Picture.h"
#include "player/ViewScale.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <future>
#include <memory>

class QLineEdit;

namespace kest {

class ComfortLayer;
class PressLabel;
class SurfaceBox;

// What the player window needs from outside: its folder, the pauses, the sequencer and the way
// the program ends. Tests pass a temporary folder, a recording clock and a hook for the end.
struct PlayerEnvironment {
    QString folder;                   // the program's folder: date/, save/, gra/, bgm/ lie under it
    Clock* clock = nullptr;           // the pauses of a page change
    Mci* mci = nullptr;               // the MIDI sequencer
    std::function<void()> endProgram; // ends the program at once; no further handler runs
};

// The faces of the nine lines and of the title screen's labels.
QFont lineFont();
QFont titleLabelFont();

// The engine on the environment's folder with the desktop's files and pictures: the story read and
// the title screen up. Needs no application object, so that it can run while Qt starts.
std::unique_ptr<ReadingEngine> startReading(const PlayerEnvironment& env);

// The player's window: a view of the reading engine. It turns the reader's presses and its timers
// into engine events, plays the frames of a page change with their pauses, and shows the engine's
// frame and controls. It holds no state of the reading; the engine does.
class PlayerWindow : public QWidget {
    Q_OBJECT

public:
    // Starts the reading itself.
    PlayerWindow(const PlayerBuild& build, PlayerEnvironment env, QWidget* parent = nullptr);
    // Shows a reading being started on another thread: the controls are made meanwhile, and the
    // window waits for the reading when it first needs it, at the latest when it is shown.
    PlayerWindow(const PlayerBuild& build, PlayerEnvironment env,
                 std::future<std::unique_ptr<ReadingEngine>> reading, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    ReadingEngine& engine();
    const ReadingEngine& engine() const { return const_cast<PlayerWindow*>(this)->engine(); }

    // Runs a change on the engine as an event does: then plays a page change it started, with its
    // pauses, and shows the result.
    void run(const std::function<void(ReadingEngine&)>& change);

    // --- Controls, named as the engine names what they show ----------------------------------
    std::array<PressLabel*, kLinesPerPage> mes{};
    SurfaceBox* yazitusi1 = nullptr;          // forward arrow
    SurfaceBox* yazitusi2 = nullptr;          // back arrow
    SurfaceBox* titlepic = nullptr;           // title and ending picture
    PressLabel* startlabel = nullptr;         // "始める"
    PressLabel* rl = nullptr;                 // "続きから"
    PressLabel* Lll = nullptr;                // slot-list heading
    std::array<PressLabel*, kSlotCount> ls{}; // title-screen slot labels
    std::array<QLineEdit*, 12> Text1{}; // flag monitor boxes 1..11 (index 0 unused); debug only
    QTimer bgmTimer;                    // runs while the engine's bgmTimer is on
    QTimer Timer1;                      // the flag monitor's tick

    // The reader's comforts: focus, indicators, help and slot details in front of everything,
    // and the engine's waits for a page turned by itself and for the volume's level to go.
    ComfortLayer* comforts = nullptr;
    QTimer turnTimer;
    QTimer volumeTimer;
    // Where the frame and the controls stand in the window at its present size.
    const ViewScale& view() const { return view_; }

    void PlaceWindow();
    void ShowFlags();

    const PlayerBuild& build() const { return build_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab is the reader's skip key, not a walk through the flag boxes.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void wireEvents();
    // Takes the reading on: its arrows, its caption and what it shows.
    void attach(std::unique_ptr<ReadingEngine> engine);
    // Brings every control in line with the engine.
    void showEngine();
    // Plays the frames of a page change, each after its pause, and shows each.
    void playTransition();
    void showComforts();
    QStringList slotDetailsText(int slot);
    // The window's size and full screen as the reader's settings ask.
    void applyWindowSettings();
    int wholeScaleThatFits(int wanted) const;
    // Every control at its place, size and font for the present view.
    void placeControls();
    // A click on the page takes the keys back from a flag box.
    void takeKeysFromBoxes();

    PlayerBuild build_;
    PlayerEnvironment env_;
    std::future<std::unique_ptr<ReadingEngine>> reading_;
    std::unique_ptr<ReadingEngine> engine_;

    std::array<int, 2> arrowShown_{-1, -1};
    std::uint64_t screenShown_ = 0;
    std::uint64_t titleShown_ = 0;

    ViewScale view_;
    ReaderSettings windowShown_; // the scale and full screen the window has
    QFont flagFont_;
    int lineWidth_ = 1; // of the slot lists' borders
    int wheelTurn_ = 0; // the wheel's turn not yet a whole notch
    std::uint64_t turnArmed_ = 0;
    std::uint64_t volumeArmed_ = 0;
    QWidget* hovered_ = nullptr; // a slot label under the mouse
    int detailsSlot_ = 0;
    bool detailsStale_ = false;
    QStringList details_;
    bool centred_ = false;   // placed at the screen's centre on the first show
    bool activated_ = false; // PlaceWindow has run for the first activation
};

} // namespace kest
