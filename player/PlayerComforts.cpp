// What the reader's comforts show in front of the page, and the waits the engine asks for.
#include "platform/QtText.h"
#include "player/ComfortLayer.h"
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"

#include <QDateTime>
#include <QEvent>
#include <QMouseEvent>

namespace kest {

namespace {

// Starts the timer for a wait the engine asks for, unless it is timing that wait already.
void arm(QTimer& timer, const std::optional<TimerDue>& due, std::uint64_t& armed) {
    if (!due) {
        timer.stop();
        return;
    }
    // Re-arming for the same serial while the timer runs would restart the countdown on every
    // showComforts call; a new serial or a stopped timer starts it afresh.
    if (timer.isActive() && armed == due->serial)
        return;
    armed = due->serial;
    timer.start(due->delay);
}

} // namespace

QStringList PlayerWindow::slotDetailsText(int slot) {
    const std::optional<SlotDetails> details = engine().slotDetails(slot);
    if (!details)
        return {};
    QStringList lines;
    if (!details->comment.empty())
        lines.append(toQString(details->comment));
    if (details->saved) {
        // Dividing by a million before fromMSecsSinceEpoch means `saved` counts nanoseconds since
        // the epoch.
        const QDateTime saved = QDateTime::fromMSecsSinceEpoch(*details->saved / 1'000'000);
        lines.append(QStringLiteral("保存 ") + saved.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    }
    return lines;
}

void PlayerWindow::showComforts() {
    ReadingEngine& e = *engine_;
    ComfortLook look;
    look.view = view_;
    QRect focused;
    int focusedSlot = 0;
    if (const int line = e.focusedLine(); line >= 0) {
        focused = mes[line]->geometry();
        focusedSlot = e.slotAtLine(line);
    } else if (const int i = e.focusedSlotLabel(); i >= 0) {
        // Slot labels sit inside titlepic, so their geometry is shifted by titlepic's position
        // into window coordinates, the same space as `mes`.
        focused = ls[i]->geometry().translated(titlepic->pos());
        focusedSlot = i + 1;
    }
    look.focus = focused;
    look.mode = toQString(e.modeIndicator());
    look.volume = toQString(e.volumeIndicator());
    look.help = e.helpShown;

    // The slot under the mouse, else the one the keyboard focus is on.
    int slot = 0;
    QRect anchor;
    if (hovered_ && hovered_->isVisible()) {
        for (int i = 1; i <= kSlotCount && slot == 0; ++i)
            if (hovered_ == mes[i] && e.slotAtLine(i) != 0) {
                slot = e.slotAtLine(i);
                anchor = mes[i]->geometry();
            }
        for (int i = 0; i < kSlotCount && slot == 0; ++i)
            if (hovered_ == ls[i] && e.ls[i].shown && e.titlepic.shown) {
                slot = i + 1;
                anchor = ls[i]->geometry().translated(titlepic->pos());
            }
    }
    if (slot == 0 && focusedSlot != 0) {
        slot = focusedSlot;
        anchor = focused;
    }
    // The details are read again only when the slot changes or a key press has marked them stale,
    // since a key may have saved or changed a slot.
    if (slot != detailsSlot_ || detailsStale_) {
        detailsSlot_ = slot;
        details_ = slot != 0 ? slotDetailsText(slot) : QStringList();
    }
    detailsStale_ = false;
    look.details = details_;
    // Without details there is no anchor, so the layer draws no details box.
    look.detailsAnchor = details_.isEmpty() ? QRect() : anchor;
    comforts->showLook(look);

    arm(turnTimer, e.autoTurnDue(), turnArmed_);
    arm(volumeTimer, e.volumeIndicatorDue(), volumeArmed_);
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        hovered_ = qobject_cast<QWidget*>(watched);
        if (engine_)
            showComforts();
        break;
    case QEvent::Leave:
        // Leave clears the hover only when it comes from the widget still recorded, so a Leave
        // arriving after another widget's Enter keeps the newer hover.
        if (hovered_ == watched) {
            hovered_ = nullptr;
            if (engine_)
                showComforts();
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == titlepic)
            takeKeysFromBoxes();
        break;
    default:
        break;
    }
    // The event is never consumed; the watched widget still handles it.
    return QWidget::eventFilter(watched, event);
}

} // namespace kest
