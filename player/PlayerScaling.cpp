// The window at 1x, 2x or 3x, or full screen: the frame drawn enlarged and every control moved,
// resized and given its font at the enlarged size, so that text stays sharp and clicks land where
// the reader sees the control.
#include "player/ComfortLayer.h"
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>

namespace kest {

namespace {

QFont scaledFont(QFont font, const ViewScale& view) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, view.length(font.pixelSize())));
    else
        font.setPointSizeF(font.pointSizeF() * view.factor);
    return font;
}

layout::Rect at(layout::Point point) {
    return {point.x, point.y, 0, 0};
}

} // namespace

void PlayerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    comforts->setGeometry(rect());
    const ViewScale view = ViewScale::fitting(size());
    if (view == view_)
        return;
    view_ = view;
    placeControls();
    if (engine_)
        showComforts();
}

void PlayerWindow::applyWindowSettings() {
    const ReaderSettings& wanted = engine_->settings;
    if (wanted.scale == windowShown_.scale && wanted.fullScreen == windowShown_.fullScreen)
        return;
    windowShown_ = wanted;
    const QScreen* where = QWidget::screen();
    if (wanted.fullScreen) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
        // Also where no window manager makes it so.
        if (where)
            setGeometry(where->geometry());
        return;
    }
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    const int factor = wholeScaleThatFits(wanted.scale);
    const QSize size(layout::kWindowWidth * factor, layout::kWindowHeight * factor);
    setFixedSize(size);
    if (where && isVisible()) {
        QRect frame(QPoint(0, 0), size + (frameGeometry().size() - geometry().size()));
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
}

// A window larger than the screen would hide part of the page: the largest whole factor up to the
// one asked for that fits.
int PlayerWindow::wholeScaleThatFits(int wanted) const {
    const QScreen* where = QWidget::screen();
    if (!where)
        return wanted;
    const QSize available = where->availableGeometry().size();
    const QSize decoration = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    for (int factor = wanted; factor > 1; --factor) {
        const QSize window(layout::kWindowWidth * factor, layout::kWindowHeight * factor);
        if ((window + decoration).boundedTo(available) == window + decoration)
            return factor;
    }
    return 1;
}

void PlayerWindow::placeControls() {
    const ViewScale& view = view_;
    lineWidth_ = std::max(1, view.length(1));
    const QFont lines = scaledFont(lineFont(), view);
    for (int i = 0; i < kLinesPerPage; ++i) {
        mes[i]->setGeometry(view.inWindow(layout::lineRect(i)));
        mes[i]->setFont(lines);
        if (mes[i]->frameShape() != QFrame::NoFrame)
            mes[i]->setLineWidth(lineWidth_);
    }
    yazitusi1->move(view.inWindow(at(layout::kForwardArrow)).topLeft());
    yazitusi1->setScale(view.factor);
    yazitusi2->move(view.inWindow(at(layout::kBackArrow)).topLeft());
    yazitusi2->setScale(view.factor);

    // The title picture ends where the frame's shown rows end, as the window ends them at 1x.
    titlepic->move(view.origin);
    titlepic->setScale(view.factor, view.isIdentity() ? QSize() : view.shownRect().size());
    const QFont labels = scaledFont(titleLabelFont(), view);
    startlabel->setGeometry(view.inFrame(layout::kStartLabel));
    rl->setGeometry(view.inFrame(layout::kContinueLabel));
    Lll->setGeometry(view.inFrame({build_.slotHeadingPos.x, build_.slotHeadingPos.y,
                                   layout::kSlotHeadingWidth, layout::kSlotHeadingHeight}));
    for (PressLabel* label : {startlabel, rl, Lll})
        label->setFont(labels);
    for (int i = 0; i < kSlotCount; ++i) {
        ls[i]->setGeometry(view.inFrame(layout::slotLabelRect(i)));
        ls[i]->setFont(labels);
    }

    for (int i = 1; i < static_cast<int>(Text1.size()); ++i) {
        if (!Text1[i])
            continue;
        Text1[i]->setGeometry(view.inWindow(layout::flagBoxRect(i)));
        Text1[i]->setFont(scaledFont(flagFont_, view));
    }
    update();
}

} // namespace kest
