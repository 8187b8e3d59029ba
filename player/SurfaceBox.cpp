#include "player/SurfaceBox.h"

#include "core/reading/Layout.h"

#include <QMouseEvent>
#include <QPainter>

namespace kest {

namespace {
// The size of an arrow box that has never had a picture: large enough to press.
constexpr QSize kEmptyBoxSize(layout::kEmptyArrowSide, layout::kEmptyArrowSide);
} // namespace

SurfaceBox::SurfaceBox(QWidget* parent) : QWidget(parent) {
    resize(kEmptyBoxSize);
}

void SurfaceBox::setPicture(const QImage& picture) {
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    if (!picture_.isNull())
        resize(picture_.size());
    update();
}

void SurfaceBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Drawn into the box's rectangle so that a scaled screen shows the whole image.
    painter.drawImage(QRect(QPoint(0, 0), picture_.size()), picture_);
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
