#include "player/SurfaceBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace kest {

namespace {
// The size of an arrow box that has never had a picture: large enough to press.
constexpr QSize kEmptyBoxSize(32, 32);
} // namespace

SurfaceBox::SurfaceBox(QWidget* parent) : QWidget(parent) {
    resize(kEmptyBoxSize);
}

void SurfaceBox::setPicture(const QImage& picture) {
    surface_.setPicture(picture);
    if (!surface_.isEmpty())
        resize(surface_.image().size());
    update();
}

void SurfaceBox::paintEvent(QPaintEvent*) {
    if (surface_.isEmpty())
        return;
    QPainter painter(this);
    // Drawn into the box's rectangle so that a scaled screen shows the whole image.
    painter.drawImage(QRect(QPoint(0, 0), surface_.image().size()), surface_.image());
}

void SurfaceBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed(event->button());
}

void SurfaceBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = presses_.releaseIsClick(*event, rect());
    Q_EMIT released(event->button());
    if (click)
        Q_EMIT clicked();
}

void SurfaceBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    presses_.doubleClicked();
}

} // namespace kest
