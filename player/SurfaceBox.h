#pragma once

#include "core/reading/Image.h"
#include "player/PressTracker.h"

#include <QImage>
#include <QWidget>

namespace kest {

// A picture box: it shows the picture given to it and takes its size. It reports mouse presses,
// releases and clicks and keeps them to itself. Without a picture it paints nothing and keeps its
// place and size, so an arrow without its file still takes presses.
class SurfaceBox : public QWidget {
    Q_OBJECT

public:
    explicit SurfaceBox(QWidget* parent = nullptr);

    // The box shows the picture and takes its size; a null picture empties it. The box keeps its
    // own copy, which shares the pixels until one side draws on them.
    void setPicture(const Image& picture);
    const QImage& picture() const { return view_; }
    // Shows the picture enlarged by the factor, and no larger than limit when one is given.
    void setScale(double factor, QSize limit = {});

Q_SIGNALS:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitSize();

    Image picture_;
    QImage view_; // picture_ as Qt paints it
    PressTracker presses_;
    QSize shownSize_; // of the last picture, before scaling
    double factor_ = 1.0;
    QSize limit_;
};

} // namespace kest
