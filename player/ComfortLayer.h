#pragma once

#include "player/ViewScale.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

namespace kest {

// What the reader's comforts put in front of the page, in window pixels.
struct ComfortLook {
    ViewScale view;
    QRect focus;         // the keyboard focus' frame; empty for none
    QString mode;        // "スキップ" or "オート"
    QString volume;      // the volume's level for a second
    bool help = false;   // the keys' help
    QRect detailsAnchor; // the slot label pointed at
    QStringList details; // what its slot holds; empty for none

    bool isEmpty() const;
    friend bool operator==(const ComfortLook&, const ComfortLook&) = default;
};

// A layer over the whole window that draws the keyboard focus, the skip and auto indicator, the
// volume, the keys' help and the slots' details. It is hidden while it has nothing to show, and
// lets the mouse through to the page except on the help, which a click closes.
class ComfortLayer : public QWidget {
    Q_OBJECT

public:
    explicit ComfortLayer(QWidget* parent);
    void showLook(const ComfortLook& look);
    const ComfortLook& look() const { return look_; }

Q_SIGNALS:
    void helpClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintIndicator(QPainter& painter, const QString& text, int x, bool fromRight);
    void paintHelp(QPainter& painter);
    void paintDetails(QPainter& painter);

    ComfortLook look_;
};

} // namespace kest
