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
void SurfaceBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    afterDoubleClick_ = true;
}

} // namespace kest
