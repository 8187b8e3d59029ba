#pragma once

#include "core/reading/Layout.h"
#include "core/reading/ReadingEngine.h"
#include "platform/Picture.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;

namespace kest {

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

// The player's window: a view of the reading engine. It turns the reader's presses and its timers
// into engine events, plays the frames of a page change with their pauses, and shows the engine's
// frame and controls. It holds no state of the reading; the engine does.
class PlayerWindow : public QWidget {
    Q_OBJECT

public:
    PlayerWindow(const PlayerBuild& build, PlayerEnvironment env, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    ReadingEngine& engine() { return engine_; }
    const ReadingEngine& engine() const { return engine_; }

    // Runs a change on the engine as an event does: then plays a page change it started, with its
    // pauses, and shows the result.
    void run(const std::function<void(ReadingEngine&)>& change);

    // --- Controls, named as the engine names what they show ----------------------------------
    std::array<PressLabel*, kLinesPerPage> mes{};
    SurfaceBox* yazitusi1 = nullptr;  // forward arrow
    SurfaceBox* yazitusi2 = nullptr;  // back arrow
    SurfaceBox* titlepic = nullptr;   // title and ending picture
    PressLabel* startlabel = nullptr; // "始める"
    PressLabel* rl = nullptr;         // "続きから"
    PressLabel* Lll = nullptr;        // slot-list heading
    std::array<PressLabel*, kSlotCount> ls{}; // title-screen slot labels
    std::array<QLineEdit*, 12> Text1{}; // flag monitor boxes 1..11 (index 0 unused); debug only
    QTimer bgmTimer;                    // runs while the engine's bgmTimer is on
    QTimer Timer1;                      // the flag monitor's tick

    void PlaceWindow();
    void ShowFlags();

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
    // Brings every control in line with the engine.
    void showEngine();
    // Plays the frames of a page change, each after its pause, and shows each.
    void playTransition();

    PlayerBuild build_;
    PlayerEnvironment env_;
    QtPictureDecoder decoder_;
    ReadingEngine engine_;
    std::array<QImage, 4> arrows_; // the engine's arrow pictures, converted once
    std::array<int, 2> arrowShown_{-1, -1};
    std::uint64_t screenShown_ = 0;
    std::uint64_t titleShown_ = 0;
    bool centred_ = false;   // placed at the screen's centre on the first show
    bool activated_ = false; // PlaceWindow has run for the first activation
};

} // namespace kest
