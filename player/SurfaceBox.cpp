#include "player/SurfaceBox.h"

#include "core/reading/Layout.h"
#include "platform/Picture.h"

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

void SurfaceBox::setPicture(const Image& picture) {
    picture_ = picture;
    view_ = viewOf(picture_);
    if (!view_.isNull())
        resize(view_.size());
    update();
}

void SurfaceBox::paintEvent(QPaintEvent*) {
    if (view_.isNull())
        return;
    QPainter painter(this);
    // Drawn into the box's rectangle so that a scaled screen shows the whole image.
    painter.drawImage(QRect(QPoint(0, 0), view_.size()), view_);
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
