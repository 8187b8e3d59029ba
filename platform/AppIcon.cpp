/*
 * Paints the program icon in code on a 64-unit grid that is scaled to any pixel size, and gathers
 * several painted sizes into one QIcon.
 */
#include "platform/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kest {

// All coordinates below are in 64 x 64 logical units. Later shapes cover earlier ones, which is
// why the tail is painted before the body and the eye's white highlight after the dark eye.
QImage appIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent so the corners outside the round field show through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 64-unit drawing onto the image: for size 16 the factor is 0.25, so the field's
    // 58-unit circle comes out 14.5 pixels wide.
    painter.scale(size / 64.0, size / 64.0);

    QRadialGradient field(QPointF(26, 22), 40);
    field.setColorAt(0, QColor(0x9c, 0xd6, 0x8a));
    field.setColorAt(1, QColor(0x3f, 0x8a, 0x4e));
    painter.setPen(QPen(QColor(0x2c, 0x5e, 0x36), 2));
    painter.setBrush(field);
    painter.drawEllipse(QRectF(3, 3, 58, 58));

    // The bird: a round body, a wing, a tail, a beak and an eye.
    painter.setPen(Qt::NoPen);
    QPainterPath tail;
    tail.moveTo(18, 38);
    tail.lineTo(8, 46);
    tail.lineTo(14, 33);
    tail.closeSubpath();
    painter.setBrush(QColor(0x3d, 0x6f, 0xb6));
    painter.drawPath(tail);
    painter.setBrush(QColor(0x5b, 0x9b, 0xe6));
    painter.drawEllipse(QRectF(14, 22, 32, 24));
    painter.setBrush(QColor(0xfb, 0xf3, 0xdc));
    painter.drawEllipse(QRectF(24, 32, 18, 12));
    painter.setBrush(QColor(0x5b, 0x9b, 0xe6));
    painter.drawEllipse(QRectF(34, 16, 18, 18));
    QPainterPath wing;
    wing.moveTo(20, 30);
    wing.quadTo(30, 22, 38, 34);
    wing.quadTo(28, 38, 20, 30);
    painter.setBrush(QColor(0x2f, 0x5f, 0xa8));
    painter.drawPath(wing);
    QPainterPath beak;
    beak.moveTo(51, 23);
    beak.lineTo(58, 26);
    beak.lineTo(51, 28);
    beak.closeSubpath();
    painter.setBrush(QColor(0xf2, 0xa5, 0x3a));
    painter.drawPath(beak);
    painter.setBrush(QColor(0x1b, 0x1b, 0x2a));
    painter.drawEllipse(QRectF(43, 21, 4, 4));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(44, 21.6, 1.4, 1.4));
    // Legs on a branch.
    painter.setPen(QPen(QColor(0x6b, 0x4a, 0x2b), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 50), QPointF(52, 50));
    painter.setPen(QPen(QColor(0xf2, 0xa5, 0x3a), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(28, 45), QPointF(27, 49));
    painter.drawLine(QPointF(34, 45), QPointF(35, 49));
    return image;
}

// Each size is painted at its own resolution rather than scaled down from one bitmap, so small
// sizes get their own antialiasing; QIcon chooses among the pixmaps by the size it is asked for.
QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}

} // namespace kest
