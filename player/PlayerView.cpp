// The window as a view of the engine: events in, frames and controls out.
#include "platform/QtText.h"
#include "player/ComfortLayer.h"
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"

#include <QFrame>
#include <QMouseEvent>

namespace kest {

namespace {

// Anything other than the left, right or middle button reaches the engine as Other.
MouseButton buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

// Each property is set only when it differs from what the label already shows, so the call can be
// repeated on every frame without touching unchanged labels. A line with a border gets a plain box
// of the given width; a line without one gets no frame. Alignment replaces only the horizontal
// bits and keeps the vertical centring the label was created with.
void showLine(PressLabel* label, const TextLine& line, int lineWidth) {
    const QString text = toQString(line.text);
    if (label->text() != text)
        label->setText(text);
    const int frame =
        line.border ? (QFrame::Box | QFrame::Plain) : (QFrame::NoFrame | QFrame::Plain);
    if (label->frameStyle() != frame || label->lineWidth() != lineWidth) {
        label->setFrameStyle(frame);
        label->setLineWidth(lineWidth);
    }
    const Qt::Alignment horizontal = line.centred ? Qt::AlignHCenter : Qt::AlignLeft;
    if ((label->alignment() & Qt::AlignHorizontal_Mask) != horizontal)
        label->setAlignment((label->alignment() & ~Qt::AlignHorizontal_Mask) | horizontal);
}

} // namespace

// Every control and timer reaches the engine through run, so each engine change is followed by
// showing its result and playing any page change it started.
void PlayerWindow::wireEvents() {
    for (int i = 0; i < kLinesPerPage; ++i)
        connect(mes[i], &PressLabel::pressed, this, [this, i](Qt::MouseButton button) {
            detailsStale_ = true; // a save changes what a slot holds
            // The inner lambda captures by reference, which holds because run calls it before
            // returning.
            run([&](ReadingEngine& e) { e.LinePress(i, buttonOf(button)); });
        });
    connect(yazitusi1, &SurfaceBox::pressed, this,
            [this] { run([](ReadingEngine& e) { e.ForwardArrowPress(); }); });
    connect(yazitusi1, &SurfaceBox::released, this,
            [this] { run([](ReadingEngine& e) { e.ForwardArrowRelease(); }); });
    connect(yazitusi2, &SurfaceBox::pressed, this,
            [this] { run([](ReadingEngine& e) { e.BackArrowPress(); }); });
    connect(yazitusi2, &SurfaceBox::released, this,
            [this] { run([](ReadingEngine& e) { e.BackArrowRelease(); }); });
    connect(titlepic, &SurfaceBox::clicked, this,
            [this] { run([](ReadingEngine& e) { e.FinishStory(); }); });
    connect(startlabel, &PressLabel::clicked, this,
            [this] { run([](ReadingEngine& e) { e.StartLabelClick(); }); });
    connect(rl, &PressLabel::clicked, this,
            [this] { run([](ReadingEngine& e) { e.ContinueLabelClick(); }); });
    // The slot labels are counted from 0 here; the engine is given that index as it stands.
    for (int i = 0; i < kSlotCount; ++i)
        connect(ls[i], &PressLabel::clicked, this,
                [this, i] { run([i](ReadingEngine& e) { e.SlotLabelClick(i); }); });
    connect(&bgmTimer, &QTimer::timeout, this,
            [this] { run([](ReadingEngine& e) { e.LoopMusic(); }); });
    // The flag monitor's tick is the one event that does not go through the engine: it only
    // redraws the flag boxes.
    connect(&Timer1, &QTimer::timeout, this, [this] { ShowFlags(); });
    connect(&turnTimer, &QTimer::timeout, this,
            [this] { run([](ReadingEngine& e) { e.AutoTurn(); }); });
    connect(&volumeTimer, &QTimer::timeout, this,
            [this] { run([](ReadingEngine& e) { e.HideVolumeIndicator(); }); });
    connect(comforts, &ComfortLayer::helpClicked, this,
            [this] { run([](ReadingEngine& e) { e.CloseHelp(); }); });
}

// Presses on the line labels and title-screen labels are accepted there, so only a press on the
// window's own surface arrives here. The keys are taken back from a flag box before the engine
// sees the press.
void PlayerWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    takeKeysFromBoxes();
    const MouseButton button = buttonOf(event->button());
    run([button](ReadingEngine& e) { e.ToggleMenu(button); });
}

// The second press of a double click is not a press (see PressLabel).
void PlayerWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void PlayerWindow::run(const std::function<void(ReadingEngine&)>& change) {
    change(engine());
    // The frame the change produced is shown before playTransition starts waiting, so the first
    // pause is spent on the new state.
    showEngine();
    playTransition();
}

// The pauses block the window's thread, as the reader's input waits meanwhile in the window
// system's queue and reaches the page that the change leads to.
void PlayerWindow::playTransition() {
    ReadingEngine& e = engine();
    // Each step waits nextPause, if it is positive and a clock is given, then advances one frame
    // and shows it. Without a clock the frames follow each other with no pause.
    while (e.transitionPending()) {
        if (const int pause = e.nextPause(); pause > 0 && env_.clock)
            env_.clock->sleep(pause);
        e.nextFrame();
        showEngine();
    }
}

// This reads engine_ directly, so an engine must already be attached. The picture fields are
// cached by revision, so unchanged pictures are not set again.
void PlayerWindow::showEngine() {
    const ReadingEngine& e = *engine_;
    for (int i = 0; i < kLinesPerPage; ++i)
        showLine(mes[i], e.mes[i], lineWidth_);

    const std::array<const ArrowBox*, 2> arrows{&e.yazitusi1, &e.yazitusi2};
    const std::array<SurfaceBox*, 2> boxes{yazitusi1, yazitusi2};
    for (int a = 0; a < 2; ++a) {
        // arrowShown_ starts at -1, so the first call always gives each arrow box its picture.
        if (arrowShown_[a] != arrows[a]->picture) {
            arrowShown_[a] = arrows[a]->picture;
            boxes[a]->setPicture(e.arrowImg[arrowShown_[a]]);
        }
        boxes[a]->setVisible(arrows[a]->shown);
    }

    startlabel->setVisible(e.startlabel.shown);
    rl->setVisible(e.rl.shown);
    for (int i = 0; i < kSlotCount; ++i)
        ls[i]->setVisible(e.ls[i].shown);
    Lll->setVisible(e.Lll.shown);
    if (titleShown_ != e.titleRevision) {
        titleShown_ = e.titleRevision;
        titlepic->setPicture(e.titlepic.surface.image());
        // Repaint draws at once. A later update would wait until playTransition's pauses end.
        if (titlepic->isVisible())
            titlepic->repaint();
    }
    titlepic->setVisible(e.titlepic.shown);

    // The timer is started only on a change. Calling start on a running QTimer would restart its
    // interval and delay the next music tick.
    if (e.bgmTimer != bgmTimer.isActive()) {
        if (e.bgmTimer)
            bgmTimer.start();
        else
            bgmTimer.stop();
    }

    applyWindowSettings();
    showComforts();

    // The frame reaches the screen at once, as a present does.
    if (screenShown_ != e.screenRevision) {
        screenShown_ = e.screenRevision;
        // Because playTransition blocks the thread between frames, a deferred update would be
        // merged away and the intermediate frames would never be drawn.
        repaint();
    }
}

} // namespace kest
