#pragma once

#include "platform/Blit.h"
#include "player/PressTracker.h"

#include <QWidget>

namespace kest {

// A picture box: a surface with a persistent image that takes the size of the picture given to
// it. It reports mouse presses, releases and clicks and keeps them to itself. Without a picture it
// paints nothing and keeps its place and size, so an arrow without its file still takes presses.
class SurfaceBox : public QWidget {
    Q_OBJECT

public:
    explicit SurfaceBox(QWidget* parent = nullptr);

    // The box shows the picture and takes its size; a null picture empties it.
    void setPicture(const QImage& picture);
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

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
    Surface surface_;
    PressTracker presses_;
};

} // namespace kest
