#pragma once

#include "core/reading/Layout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kest {

// Where the frame's shown rows and the controls stand in a window of any size: the 640 x 456
// layout enlarged by one factor and centred, so that the picture keeps its proportions and black
// bars fill the rest.
struct ViewScale {
    double factor = 1.0;
    QPoint origin; // the frame's top left in the window

    static ViewScale fitting(QSize window);

    bool isIdentity() const { return factor == 1.0 && origin.isNull(); }
    // Whole factors show every pixel as a square block; others are drawn smoothly.
    bool isWhole() const;
    int length(double pixels) const;
    // A rectangle of the layout inside the frame (titlepic's children), or in the window.
    QRect inFrame(const layout::Rect& r) const;
    QRect inWindow(const layout::Rect& r) const;
    QRect shownRect() const; // the frame's 640 x 456 shown rows in the window

    friend bool operator==(const ViewScale&, const ViewScale&) = default;
};

} // namespace kest
