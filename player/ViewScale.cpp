/*
 * Fits the fixed 640 x 456 layout into any window with one uniform factor and centres it. Every
 * layout rectangle then goes through inFrame, which scales its edges, and inWindow, which adds the
 * centring origin.
 */
#include "player/ViewScale.h"

#include <algorithm>
#include <cmath>

namespace kest {

ViewScale ViewScale::fitting(QSize window) {
    ViewScale view;
    // The smaller ratio makes both sides fit. A 1280 x 1000 window gives 2.0 and about 2.19, so
    // the factor is 2.0, the shown area is 1280 x 912 and the origin is (0, 44).
    view.factor = std::min(double(window.width()) / layout::kWindowWidth,
                           double(window.height()) / layout::kWindowHeight);
    // An empty or negative window size gives the default view: factor 1 at the origin.
    if (view.factor <= 0)
        return {};
    const QSize shown(view.length(layout::kWindowWidth), view.length(layout::kWindowHeight));
    view.origin =
        QPoint((window.width() - shown.width()) / 2, (window.height() - shown.height()) / 2);
    return view;
}

bool ViewScale::isWhole() const {
    return factor == std::floor(factor);
}

int ViewScale::length(double pixels) const {
    return int(std::lround(pixels * factor));
}

// Edges are scaled rather than sizes, so that neighbouring controls never overlap or part.
QRect ViewScale::inFrame(const layout::Rect& r) const {
    const int left = length(r.x), top = length(r.y);
    // At factor 1.5, a rectangle at x 1 and width 1 spans 2..3, and its neighbour at x 2 starts at
    // 3, so no gap opens.
    return QRect(left, top, length(r.x + r.width) - left, length(r.y + r.height) - top);
}

QRect ViewScale::inWindow(const layout::Rect& r) const {
    return inFrame(r).translated(origin);
}

QRect ViewScale::shownRect() const {
    return inWindow({0, 0, layout::kWindowWidth, layout::kWindowHeight});
}

} // namespace kest
