/*
 * Draws the demo's figures and small pictures with QPainter. Each character is painted antialiased
 * onto a transparent 300 × 480 canvas from its row of kFigures, then split into a colour picture
 * and a mask: the mask is black where the figure is and white elsewhere, and the colour picture is
 * black wherever the page behind should show. The arrows are 64 × 32 buttons pointing forward or
 * back, up or pressed, and the overlay mask is a 640 × 480 white picture with a checkerboard of
 * black pixels. The numbered functions return a null image for numbers out of range.
 */
#include "tools/assets/DemoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

// Figures and small pictures: the characters with their masks, the arrows, the overlay mask.
namespace kest::assets {

namespace {

constexpr int kFigureWidth = 300;
constexpr int kFigureHeight = 480;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

enum class Hair { Long, Short, Bob, TwinTails };

struct Figure {
    Hair hair;
    QColor hairColour;
    QColor clothes;
    QColor accent;
    QColor eyes;
    QColor skin;
};

// Row n − 1 belongs to character n; each row's colours are, in order, hair, clothes, accent, eyes
// and skin.
const std::array<Figure, kDemoCharacterCount> kFigures = {{
    {Hair::Long, QColor(120, 74, 46), QColor(70, 104, 170), QColor(206, 60, 70), QColor(92, 60, 40),
     QColor(252, 226, 206)},
    {Hair::Short, QColor(40, 40, 52), QColor(72, 130, 88), QColor(240, 240, 232),
     QColor(50, 50, 70), QColor(246, 218, 192)},
    {Hair::Bob, QColor(222, 130, 80), QColor(236, 196, 80), QColor(150, 90, 60),
     QColor(70, 120, 80), QColor(254, 230, 212)},
    {Hair::TwinTails, QColor(120, 84, 160), QColor(244, 240, 248), QColor(140, 96, 190),
     QColor(110, 70, 150), QColor(252, 228, 214)},
}};

// The figure drawn with antialiasing on a transparent picture; its alpha decides the outline.
QImage drawFigure(const Figure& f) {
    // Painted premultiplied; splitFigure converts it back before it reads colours.
    QImage art(kFigureWidth, kFigureHeight, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor hairDark = f.hairColour.darker(125);

    // Hair that falls behind the body.
    p.setBrush(hairDark);
    // Back hair is painted first so the body and head cover it, since later shapes draw over
    // earlier ones; Short hair gets none.
    if (f.hair == Hair::Long)
        p.drawRoundedRect(QRectF(78, 100, 144, 290), 60, 60);
    else if (f.hair == Hair::Bob)
        p.drawRoundedRect(QRectF(82, 96, 136, 160), 50, 50);
    else if (f.hair == Hair::TwinTails) {
        p.drawEllipse(QRectF(34, 130, 64, 220));
        p.drawEllipse(QRectF(202, 130, 64, 220));
    }

    // Body and arms.
    QPainterPath body(QPointF(108, 246));
    body.cubicTo(QPointF(70, 252), QPointF(62, 300), QPointF(60, 340));
    body.lineTo(QPointF(50, 480));
    body.lineTo(QPointF(250, 480));
    body.lineTo(QPointF(240, 340));
    body.cubicTo(QPointF(238, 300), QPointF(230, 252), QPointF(192, 246));
    body.closeSubpath();
    QLinearGradient cloth(QPointF(0, 240), QPointF(0, 480));
    cloth.setColorAt(0, f.clothes.lighter(115));
    cloth.setColorAt(1, f.clothes.darker(120));
    p.setBrush(cloth);
    p.drawPath(body);
    p.setBrush(f.clothes.darker(112));
    p.drawRoundedRect(QRectF(46, 266, 36, 170), 18, 18);
    p.drawRoundedRect(QRectF(218, 266, 36, 170), 18, 18);
    p.setBrush(f.skin);
    p.drawEllipse(QRectF(48, 420, 32, 36));
    p.drawEllipse(QRectF(220, 420, 32, 36));

    // Neck, collar and ribbon.
    p.setBrush(f.skin.darker(106));
    p.drawRect(QRectF(134, 196, 32, 62));
    p.setBrush(f.accent);
    p.drawPolygon(QPolygonF({QPointF(104, 248), QPointF(150, 300), QPointF(196, 248),
                             QPointF(184, 244), QPointF(150, 278), QPointF(116, 244)}));
    p.drawEllipse(QPointF(150, 292), 10, 9);
    p.drawPolygon(QPolygonF({QPointF(150, 292), QPointF(128, 276), QPointF(126, 306)}));
    p.drawPolygon(QPolygonF({QPointF(150, 292), QPointF(172, 276), QPointF(174, 306)}));

    // Head and ears.
    p.setBrush(f.skin);
    // The ears come before the head, whose ellipse then covers their inner halves.
    p.drawEllipse(QPointF(90, 158), 10, 16);
    p.drawEllipse(QPointF(210, 158), 10, 16);
    // The head, from y 78 to 222, covers the top of the neck drawn from 196.
    p.drawEllipse(QPointF(150, 150), 62, 72);

    // Hair on top with a fringe.
    QPainterPath top(QPointF(82, 168));
    // The curve runs from the left temple over the crown to the right; the zigzag back along the
    // forehead forms the fringe points.
    top.cubicTo(QPointF(64, 36), QPointF(236, 36), QPointF(218, 168));
    top.lineTo(QPointF(206, 128));
    top.lineTo(QPointF(190, 138));
    top.lineTo(QPointF(178, 118));
    top.lineTo(QPointF(162, 134));
    top.lineTo(QPointF(150, 114));
    top.lineTo(QPointF(136, 134));
    top.lineTo(QPointF(122, 118));
    top.lineTo(QPointF(108, 138));
    top.lineTo(QPointF(94, 128));
    top.closeSubpath();
    QLinearGradient shine(QPointF(0, 76), QPointF(0, 160));
    shine.setColorAt(0, f.hairColour.lighter(130));
    shine.setColorAt(1, f.hairColour);
    p.setBrush(shine);
    p.drawPath(top);
    if (f.hair == Hair::TwinTails) {
        p.setBrush(f.accent);
        p.drawEllipse(QPointF(88, 118), 12, 9);
        p.drawEllipse(QPointF(212, 118), 12, 9);
    }

    // Face. Nothing inside the figure is pure black, so that its colour picture is black only
    // where the page behind shows.
    for (qreal x : {126.0, 174.0}) {
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(x, 164), 10, 13);
        p.setBrush(f.eyes);
        p.drawEllipse(QPointF(x, 166), 7.5, 10);
        p.setBrush(QColor(30, 26, 36));
        p.drawEllipse(QPointF(x, 167), 3.5, 5);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(x + 2.5, 162), 2, 2);
        // The blush is translucent, but it lies on the face, which is already opaque, so the mask
        // is unchanged there.
        p.setBrush(QColor(250, 150, 150, 90));
        // The left eye's blush moves 8 to the left (126 to 118), the right eye's 8 to the right
        // (174 to 182).
        p.drawEllipse(QPointF(x + (x < 150 ? -8 : 8), 186), 10, 5);
    }
    p.setPen(QPen(hairDark, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, so this is a 120° arc starting at 30°, the
    // top of its ellipse, for a brow.
    p.drawArc(QRectF(114, 140, 24, 10), 30 * 16, 120 * 16);
    p.drawArc(QRectF(162, 140, 24, 10), 30 * 16, 120 * 16);
    p.setPen(QPen(QColor(176, 80, 90), 2.5, Qt::SolidLine, Qt::RoundCap));
    // A 140° arc from 200° to 340°, the bottom of its ellipse, for the mouth.
    p.drawArc(QRectF(140, 190, 20, 12), 200 * 16, 140 * 16);
    return art;
}

// Splits the drawing into the pair the compositor needs: opaque enough pixels are the figure.
void splitFigure(const QImage& art, QImage* colour, QImage* mask) {
    // Converting to straight ARGB undoes the premultiplication, so edge pixels keep their full
    // colour instead of being darkened by their alpha.
    const QImage straight = art.convertToFormat(QImage::Format_ARGB32);
    QImage c(straight.size(), QImage::Format_RGB32);
    QImage m(straight.size(), QImage::Format_RGB32);
    for (int y = 0; y < straight.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        auto* cOut = reinterpret_cast<QRgb*>(c.scanLine(y));
        auto* mOut = reinterpret_cast<QRgb*>(m.scanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            // Alpha 128 and up is figure; an antialiased edge pixel at alpha 127 becomes
            // background in both pictures.
            const bool figure = qAlpha(in[x]) >= 128;
            // OR-ing in full alpha keeps the RGB and makes the pixel opaque.
            QRgb rgb = 0xFF000000 | in[x];
            // A figure pixel that came out pure black is lifted to 0xFF101010, since black in the
            // colour picture means background.
            if (figure && (rgb & 0xFFFFFF) == 0)
                rgb = 0xFF101010;
            cOut[x] = figure ? rgb : kBlack;
            mOut[x] = figure ? kBlack : kWhite;
        }
    }
    // Either output may be null, so a caller asks only for the picture it needs.
    if (colour != nullptr)
        *colour = c;
    if (mask != nullptr)
        *mask = m;
}

QImage arrow(bool forward, bool pressed) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(QPointF(0, 0), QPointF(0, 32));
    face.setColorAt(0, pressed ? QColor(28, 48, 80) : QColor(72, 112, 166));
    face.setColorAt(1, pressed ? QColor(44, 74, 120) : QColor(36, 64, 106));
    p.setBrush(face);
    p.setPen(QPen(pressed ? QColor(120, 150, 196) : QColor(176, 202, 236), 1.5));
    p.drawRoundedRect(QRectF(1.5, 1.5, 61, 29), 8, 8);
    QPolygonF shape({QPointF(16, 12), QPointF(34, 12), QPointF(34, 6), QPointF(48, 16),
                     QPointF(34, 26), QPointF(34, 20), QPointF(16, 20)});
    // Mirroring each x to 64 − x turns the right-pointing arrow left: its tip at 48 moves to 16.
    if (!forward)
        for (QPointF& point : shape)
            point.setX(64 - point.x());
    // A pressed arrow sits one pixel right and down, on a darker face.
    if (pressed)
        shape.translate(1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(214, 226, 240) : QColor(255, 255, 255));
    p.drawPolygon(shape);
    return image;
}

} // namespace

QImage characterPicture(int number) {
    if (number < 1 || number > kDemoCharacterCount)
        return {};
    QImage colour;
    // The figure is drawn anew on each call; a picture and its mask come from separate drawings of
    // the same row.
    splitFigure(drawFigure(kFigures[size_t(number - 1)]), &colour, nullptr);
    return colour;
}

QImage characterMask(int number) {
    if (number < 1 || number > kDemoCharacterCount)
        return {};
    QImage mask;
    splitFigure(drawFigure(kFigures[size_t(number - 1)]), nullptr, &mask);
    return mask;
}

QImage arrowPicture(int number) {
    if (number < 1 || number > kDemoArrowCount)
        return {};
    // Number 1 gives forward and up, 2 forward and pressed; 3 and above point back, odd numbers up
    // and even ones pressed.
    return arrow(number <= 2, number % 2 == 0);
}

QImage overlayMask() {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(kWhite);
    // Rows 8 through 440 get the pattern; the rows above and below stay white.
    for (int y = 8; y <= 440; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Starting at y % 2 alternates the columns: row 8 blackens x = 0, 2, 4 and so on, row 9 x
        // = 1, 3, 5.
        for (int x = (y % 2); x < 640; x += 2)
            row[x] = kBlack;
    }
    return image;
}

} // namespace kest::assets
