/*
 * Qt mouse handlers become pressed, released and clicked signals. Every press and release is
 * accepted, so it stops at the label. The PressTracker decides whether a release counts as a
 * click, which keeps a double click from acting twice.
 */
#include "player/PressLabel.h"

#include <QMouseEvent>

namespace kest {

PressLabel::PressLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Story text is shown as written, never read as markup.
    setTextFormat(Qt::PlainText);
}

void PressLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed(event->button());
}

void PressLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = presses_.releaseIsClick(*event, rect());
    Q_EMIT released(event->button());
    if (click)
        Q_EMIT clicked();
}

void PressLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    presses_.doubleClicked();
}

} // namespace kest
