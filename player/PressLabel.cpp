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
    const Qt::MouseButton button = event->button();
    const bool inside = rect().contains(event->position().toPoint());
    const bool click = inside && button == Qt::LeftButton && !afterDoubleClick_;
    afterDoubleClick_ = false;
    Q_EMIT released(button);
    if (click)
        Q_EMIT clicked();
}

// A double click is press, release, double click, release: the second press is no press and its
// release no click, so a quick second click never acts twice.
void PressLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    afterDoubleClick_ = true;
}

} // namespace kest
