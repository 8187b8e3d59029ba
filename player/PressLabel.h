#pragma once

#include "player/PressTracker.h"

#include <QLabel>

namespace kest {

// A label that reports mouse presses, releases and clicks with the button, and keeps the press to
// itself: a press on a label never reaches the window behind it.
class PressLabel : public QLabel {
    Q_OBJECT

public:
    explicit PressLabel(const QString& text = {}, QWidget* parent = nullptr);

Q_SIGNALS:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PressTracker presses_;
};

} // namespace kest
