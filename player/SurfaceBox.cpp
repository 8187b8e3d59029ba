#include "player/SurfaceBox.h"

#include "core/reading/Layout.h"
#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kest {

namespace {
// The size of an arrow box that has never had a picture: large enough to press.
constexpr QSize kEmptyBoxSize(layout::kEmptyArrowSide, layout::kEmptyArrowSide);
} // namespace

SurfaceBox::SurfaceBox(QWidget* parent) : QWidget(parent), shownSize_(kEmptyBoxSize) {
    resize(kEmptyBoxSize);
}

void SurfaceBox::setPicture(const Image& picture) {
    picture_ = picture;
    view_ = viewOf(picture_);
    if (!view_.isNull())
        shownSize_ = view_.size();
    fitSize();
    update();
}

void SurfaceBox::setScale(double factor, QSize limit) {
    factor_ = factor;
    limit_ = limit;
    fitSize();
    update();
}

void SurfaceBox::fitSize() {
    QSize size(int(std::lround(shownSize_.width() * factor_)),
               int(std::lround(shownSize_.height() * factor_)));
    if (limit_.isValid())
        size = size.boundedTo(limit_);
    if (size != this->size())
        resize(size);
}

void SurfaceBox::paintEvent(QPaintEvent*) {
    if (view_.isNull())
        return;
    QPainter painter(this);
    if (factor_ == 1.0) {
        // Drawn into the box's rectangle so that a scaled screen shows the whole image.
        painter.drawImage(QRect(QPoint(0, 0), view_.size()), view_);
        return;
    }
    // Whole factors keep every pixel square and sharp; others are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, factor_ != std::floor(factor_));
    painter.drawImage(QRectF(0, 0, view_.width() * factor_, view_.height() * factor_), view_,
                      QRectF(view_.rect()));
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
