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
    Q_EMIT released(button);
    if (inside && button == Qt::LeftButton)
        Q_EMIT clicked();
}

} // namespace kest
