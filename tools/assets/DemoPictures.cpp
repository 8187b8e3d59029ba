/*
 * Draws the demo story's scenes into 640 x 480 white RGB32 images with QPainter: the title, the
 * ending and six backgrounds chosen by number. Each scene function takes a fresh canvas, sets
 * antialiasing and no outline, and paints back to front. It builds the scene from shared helpers
 * for gradients, glows, hills, clouds, trees, birds and shadowed text. Scattered details such as
 * flowers, books, lit windows and stars come from QRandomGenerator objects with fixed seeds, so
 * each run paints the same picture. Helpers that switch to a pen switch back to none, because
 * later fills expect no outline.
 */
#include "tools/assets/DemoPictures.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

// Scenes: the title, the ending and the six backgrounds.
namespace kest::assets {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The white fill is what shows wherever a scene leaves the canvas unpainted.
QImage canvas() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Shapes are filled without outlines by default; only the code that sets a QPen draws lines.
void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
}

// A vertical gradient through the given stops over a rectangle.
void gradient(QPainter& p, const QRectF& area,
              std::initializer_list<std::pair<qreal, QColor>> stops) {
    // Stop positions run from the top of area (0) to its bottom (1). With a full-height area, a
    // stop at 0.65 lands at y 312. Below the last stop, its colour is held.
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(area, g);
}

// The brush fades from core at the centre to edge at the radius. The callers give edge an alpha of
// 0, so the disc fades out into what lies beneath it.
void glow(QPainter& p, QPointF centre, qreal radius, QColor core, QColor edge) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, core);
    g.setColorAt(1, edge);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A rolling hill line across the picture, filled down to the bottom edge.
QPainterPath hill(qreal baseY, qreal amplitude, qreal wavelength, qreal phase) {
    // The path starts at the bottom-left corner and closes along the bottom edge. Sampling every 8
    // pixels gives 81 points from x 0 to 640. With baseY 300, amplitude 22 and phase 0.6, x 0
    // gives 300 - 22 * sin(0.6), which is about 287.6.
    QPainterPath path(QPointF(0, kHeight));
    for (int x = 0; x <= kWidth; x += 8)
        path.lineTo(x,
                    baseY - amplitude * std::sin((x / wavelength) * 2 * std::numbers::pi + phase));
    path.lineTo(kWidth, kHeight);
    path.closeSubpath();
    return path;
}

// Three overlapping ellipses make up the cloud. Under the default odd-even rule the overlaps would
// become holes, so the winding rule fills them and simplified() merges them into one outline. A
// translucent brush is then applied once everywhere.
void cloud(QPainter& p, QPointF at, qreal size, int alpha = 230) {
    p.setBrush(QColor(255, 255, 255, alpha));
    QPainterPath shape;
    shape.addEllipse(at, size * 1.4, size * 0.55);
    shape.addEllipse(at + QPointF(-size * 0.55, -size * 0.25), size * 0.6, size * 0.5);
    shape.addEllipse(at + QPointF(size * 0.35, -size * 0.4), size * 0.75, size * 0.6);
    shape.setFillRule(Qt::WindingFill);
    p.drawPath(shape.simplified());
}

// A round broad-leaved tree standing on groundY.
void roundTree(QPainter& p, qreal x, qreal groundY, qreal height, QColor leaves) {
    // Every part scales with height. For height 60 the trunk is 6 wide and 27 tall, and the crown
    // has radius 18 and is centred 42 above the ground, so its top reaches 60. Lighter and darker
    // side lobes give the crown some shading.
    p.setBrush(QColor(110, 78, 52));
    p.drawRect(QRectF(x - height * 0.05, groundY - height * 0.45, height * 0.1, height * 0.45));
    p.setBrush(leaves);
    const qreal r = height * 0.3;
    p.drawEllipse(QPointF(x, groundY - height * 0.7), r, r);
    p.setBrush(leaves.lighter(112));
    p.drawEllipse(QPointF(x - r * 0.55, groundY - height * 0.58), r * 0.7, r * 0.65);
    p.setBrush(leaves.darker(108));
    p.drawEllipse(QPointF(x + r * 0.6, groundY - height * 0.6), r * 0.65, r * 0.6);
}

// A fir of three stacked triangles.
void fir(QPainter& p, qreal x, qreal groundY, qreal height, QColor colour) {
    // The trunk is 0.15 of the height. Each triangle starts 0.22 of the height lower than the one
    // above, is 0.45 tall and is 0.08 wider per side. The lowest triangle therefore ends 0.11
    // above the ground and overlaps the top of the trunk.
    p.setBrush(colour.darker(150));
    p.drawRect(QRectF(x - height * 0.04, groundY - height * 0.15, height * 0.08, height * 0.15));
    p.setBrush(colour);
    for (int i = 0; i < 3; ++i) {
        const qreal top = groundY - height + i * height * 0.22;
        const qreal half = height * (0.2 + 0.08 * i);
        const qreal bottom = top + height * 0.45;
        p.drawPolygon(
            QPolygonF({QPointF(x, top), QPointF(x + half, bottom), QPointF(x - half, bottom)}));
    }
}

// A small bird in flight: two curved wings.
void bird(QPainter& p, QPointF at, qreal size, QColor colour) {
    // The outline runs from the left wing tip over the centre to the right tip. It comes back
    // under both wings through a point just below the centre and closes as one filled shape.
    QPainterPath path(at + QPointF(-size, -size * 0.3));
    path.quadTo(at + QPointF(-size * 0.5, -size * 0.7), at);
    path.quadTo(at + QPointF(size * 0.5, -size * 0.7), at + QPointF(size, -size * 0.3));
    path.quadTo(at + QPointF(size * 0.5, -size * 0.35), at + QPointF(0, size * 0.25));
    path.quadTo(at + QPointF(-size * 0.5, -size * 0.35), at + QPointF(-size, -size * 0.3));
    p.setBrush(colour);
    p.drawPath(path);
}

// Large text in the Mincho face, with a soft shadow; skipped where the face is not installed.
void title(QPainter& p, const QString& text, QRectF box, int pixelSize, QColor colour,
           QColor shadow) {
    // The text needs this one family. If it is missing, nothing is drawn and the picture keeps
    // only its scenery.
    const QString family = QStringLiteral("IPAPMincho");
    if (!QFontDatabase::families().contains(family))
        return;
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(font);
    p.setPen(shadow);
    // Four offset copies in the shadow colour give a soft halo, and the main text is drawn on top
    // of them.
    for (const QPointF& offset : {QPointF(2, 2), QPointF(-1, 1), QPointF(1, -1), QPointF(3, 3)})
        p.drawText(box.translated(offset), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
    p.setPen(Qt::NoPen);
}

// Background 1, painted from the far hills to the front hill and the path.
QImage skyAndHills() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, kHeight),
             {{0, QColor(96, 168, 232)}, {0.65, QColor(206, 234, 250)}});
    glow(p, QPointF(520, 90), 90, QColor(255, 250, 210, 220), QColor(255, 250, 210, 0));
    p.setBrush(QColor(255, 246, 200));
    p.drawEllipse(QPointF(520, 90), 34, 34);
    cloud(p, QPointF(140, 90), 48);
    cloud(p, QPointF(330, 150), 34, 210);
    cloud(p, QPointF(600, 200), 28, 200);
    p.setBrush(QColor(150, 200, 140));
    p.drawPath(hill(300, 22, 420, 0.6));
    p.setBrush(QColor(112, 180, 102));
    p.drawPath(hill(345, 28, 520, 2.2));
    // The trees alternate in position, ground line and size through i % 2 and i % 3. For example,
    // tree 1 stands at x 220 on y 338 and is 76 tall.
    for (int i = 0; i < 5; ++i)
        roundTree(p, 60 + i * 130 + (i % 2) * 30, 330 + (i % 3) * 8, 60 + (i % 2) * 16,
                  QColor(70, 140, 70));
    p.setBrush(QColor(84, 158, 80));
    p.drawPath(hill(400, 16, 700, 4.0));
    // A path winding down to the viewer.
    QPainterPath way(QPointF(300, 392));
    way.cubicTo(QPointF(360, 420), QPointF(250, 440), QPointF(330, 480));
    way.lineTo(QPointF(420, 480));
    way.cubicTo(QPointF(330, 440), QPointF(420, 420), QPointF(314, 392));
    p.setBrush(QColor(226, 206, 160));
    p.drawPath(way);
    // The fixed seed keeps the flowers in the same places on every run. They cover y 405 to 479,
    // and their colours follow i % 3.
    QRandomGenerator random(11);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(random.bounded(kWidth), 405 + random.bounded(75));
        static const QColor kFlowers[] = {QColor(255, 255, 255), QColor(255, 214, 90),
                                          QColor(240, 150, 180)};
        p.setBrush(kFlowers[i % 3]);
        p.drawEllipse(at, 2.5, 2.5);
    }
    return image;
}

// Background 2: wall, plank floor, window, curtains, bookshelf, picture and rug.
QImage room() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, 340),
             {{0, QColor(246, 232, 206)}, {1, QColor(230, 206, 168)}});
    gradient(p, QRectF(0, 340, kWidth, 140), {{0, QColor(176, 122, 76)}, {1, QColor(140, 92, 56)}});
    p.setPen(QPen(QColor(120, 80, 48), 2));
    // Board seams run every 26 pixels from y 360. The vertical joints below sit each in one row
    // chosen by i % 5, so they stagger across the floor.
    for (int y = 360; y < kHeight; y += 26)
        p.drawLine(0, y, kWidth, y);
    for (int i = 0; i < 12; ++i) {
        const int y = 340 + (i % 5) * 26;
        p.drawLine(40 + i * 53, y, 40 + i * 53, y + 26);
    }
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 332, kWidth, 12), QColor(250, 246, 236));
    // Window with the morning outside.
    const QRectF window(80, 60, 200, 190);
    gradient(p, window, {{0, QColor(120, 186, 240)}, {1, QColor(214, 238, 250)}});
    // The clip keeps the cloud and the green hill inside the window pane. Clipping is turned off
    // again before the frame is drawn over the pane's edge.
    p.setClipRect(window);
    cloud(p, QPointF(150, 120), 26);
    p.setBrush(QColor(130, 190, 120));
    p.drawEllipse(QPointF(240, 250), 80, 40);
    p.setClipping(false);
    p.setPen(QPen(QColor(250, 248, 240), 10));
    p.setBrush(Qt::NoBrush);
    p.drawRect(window);
    p.drawLine(QPointF(180, 60), QPointF(180, 250));
    p.drawLine(QPointF(80, 150), QPointF(280, 150));
    p.setPen(Qt::NoPen);
    // Two curtains, at x 50 and x 262, each 48 wide. The gradient spans exactly that width and
    // shades the folds from dark to light to dark.
    for (int side = 0; side < 2; ++side) {
        const qreal x = side == 0 ? 50 : 262;
        QLinearGradient folds(QPointF(x, 0), QPointF(x + 48, 0));
        folds.setSpread(QGradient::ReflectSpread);
        folds.setColorAt(0, QColor(236, 150, 160));
        folds.setColorAt(0.5, QColor(250, 196, 200));
        folds.setColorAt(1, QColor(226, 132, 146));
        p.setBrush(folds);
        p.drawRect(QRectF(x, 46, 48, 230));
    }
    p.fillRect(QRectF(40, 40, 280, 10), QColor(150, 100, 60));
    // Bookshelf.
    p.fillRect(QRectF(420, 100, 170, 240), QColor(132, 88, 52));
    QRandomGenerator random(5);
    static const QColor kBooks[] = {QColor(196, 72, 64),  QColor(64, 110, 170),
                                    QColor(230, 190, 80), QColor(90, 150, 100),
                                    QColor(150, 90, 150), QColor(240, 236, 220)};
    // Three shelves with bottoms at y 170, 246 and 322. Books 10 to 19 wide and 40 to 63 tall fill
    // a shelf from x 432 until x reaches 570. The last book is cut at x 578: from x 565 with width
    // 17, only 13 is drawn.
    for (int shelf = 0; shelf < 3; ++shelf) {
        const qreal bottom = 170 + shelf * 76;
        p.fillRect(QRectF(428, bottom, 154, 6), QColor(104, 68, 40));
        qreal x = 432;
        while (x < 570) {
            const qreal w = 10 + random.bounded(10);
            const qreal h = 40 + random.bounded(24);
            p.fillRect(QRectF(x, bottom - h, std::min(w, 578 - x), h), kBooks[random.bounded(6)]);
            x += w + 1;
        }
    }
    // A framed picture and a round rug.
    p.fillRect(QRectF(330, 120, 60, 46), QColor(150, 110, 70));
    gradient(p, QRectF(336, 126, 48, 34), {{0, QColor(250, 200, 160)}, {1, QColor(120, 170, 120)}});
    p.setBrush(QColor(214, 120, 110));
    p.drawEllipse(QPointF(330, 430), 190, 36);
    p.setBrush(QColor(238, 200, 150));
    p.drawEllipse(QPointF(330, 430), 150, 24);
    return image;
}

// Background 3, with buildings in random widths under an evening gradient.
QImage streetAtDusk() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, 360),
             {{0, QColor(44, 40, 96)}, {0.5, QColor(196, 96, 126)}, {1, QColor(248, 170, 96)}});
    glow(p, QPointF(420, 330), 110, QColor(255, 220, 150, 230), QColor(255, 200, 120, 0));
    QRandomGenerator random(3);
    // Buildings start left of the edge at x -10 and stand on y 360. Each is 50 to 109 wide and 110
    // to 259 tall, with a gap of 4. The loop stops once x passes the right edge.
    qreal x = -10;
    while (x < kWidth) {
        const qreal w = 50 + random.bounded(60);
        const qreal h = 110 + random.bounded(150);
        const QRectF building(x, 360 - h, w, h);
        p.fillRect(building, QColor(46 + random.bounded(16), 36, 70 + random.bounded(20)));
        // Window rows are 22 apart and start 12 below the roof. Rows stop above y 340, and about
        // one window in three is lit.
        for (qreal wy = building.top() + 12; wy < 340; wy += 22)
            for (qreal wx = building.left() + 8; wx < building.right() - 12; wx += 16)
                if (random.bounded(3) == 0)
                    p.fillRect(QRectF(wx, wy, 8, 11), QColor(255, 214, 120));
        x += w + 4;
    }
    gradient(p, QRectF(0, 360, kWidth, 120), {{0, QColor(70, 62, 84)}, {1, QColor(40, 36, 52)}});
    p.fillRect(QRectF(0, 360, kWidth, 14), QColor(120, 104, 120));
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(20 + i * 120, 428, 60, 6), QColor(230, 220, 200));
    // Each lamp's glow sits 14 to the right of the post, where the arm and the bulb are.
    for (qreal lamp : {90.0, 330.0, 570.0}) {
        glow(p, QPointF(lamp + 14, 222), 60, QColor(255, 230, 160, 170), QColor(255, 220, 140, 0));
        p.fillRect(QRectF(lamp - 3, 220, 6, 150), QColor(40, 34, 50));
        p.fillRect(QRectF(lamp, 218, 22, 5), QColor(40, 34, 50));
        p.setBrush(QColor(255, 240, 190));
        p.drawEllipse(QPointF(lamp + 16, 226), 7, 5);
    }
    p.setPen(QPen(QColor(30, 26, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    // The two wires sag as quadratic curves, 14 pixels apart.
    for (int wire = 0; wire < 2; ++wire) {
        QPainterPath line(QPointF(0, 150 + wire * 14));
        line.quadTo(QPointF(320, 200 + wire * 14), QPointF(kWidth, 140 + wire * 14));
        p.drawPath(line);
    }
    return image;
}

// Background 4. Pale firs form the far layer, and the near tree trunks reach from y 120 so their
// crowns fill the top.
QImage forest() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, kHeight),
             {{0, QColor(214, 236, 196)}, {1, QColor(120, 160, 100)}});
    for (int i = 0; i < 9; ++i)
        fir(p, 20 + i * 76, 400, 240 + (i % 3) * 30, QColor(150, 190, 140));
    // Shafts of light between the trees.
    p.setBrush(QColor(255, 255, 230, 46));
    // The light shafts are faint translucent quads that slant right down to y 400.
    for (qreal x : {120.0, 300.0, 470.0})
        p.drawPolygon(QPolygonF(
            {QPointF(x, 0), QPointF(x + 50, 0), QPointF(x + 150, 400), QPointF(x + 60, 400)}));
    gradient(p, QRectF(0, 360, kWidth, 120), {{0, QColor(96, 140, 70)}, {1, QColor(70, 110, 52)}});
    QPainterPath way(QPointF(280, 360));
    way.cubicTo(QPointF(250, 400), QPointF(360, 430), QPointF(250, 480));
    way.lineTo(QPointF(420, 480));
    way.cubicTo(QPointF(420, 430), QPointF(300, 400), QPointF(330, 360));
    p.setBrush(QColor(176, 150, 104));
    p.drawPath(way);
    const qreal trunks[] = {40, 170, 470, 600};
    for (int i = 0; i < 4; ++i) {
        const qreal x = trunks[i];
        p.fillRect(QRectF(x - 14, 120, 28, 260 + (i % 2) * 20), QColor(104, 74, 48));
        roundTree(p, x, 200, 260, QColor(60 + i * 6, 120 + i * 8, 60));
    }
    // The grass tufts are small triangles with random shades of green, placed over y 380 to 479.
    QRandomGenerator random(8);
    for (int i = 0; i < 60; ++i) {
        const QPointF at(random.bounded(kWidth), 380 + random.bounded(100));
        p.setBrush(QColor(60, 110 + random.bounded(40), 50));
        p.drawPolygon(QPolygonF({at, at + QPointF(4, -14), at + QPointF(8, 0)}));
    }
    for (const QPointF& at : {QPointF(130, 420), QPointF(520, 440), QPointF(548, 452)}) {
        p.fillRect(QRectF(at.x() - 2, at.y() - 8, 4, 10), QColor(245, 236, 220));
        p.setBrush(QColor(210, 60, 50));
        // drawChord takes angles in sixteenths of a degree. 0 to 180 * 16 gives the upper half,
        // the mushroom cap on its stem.
        p.drawChord(QRectF(at.x() - 9, at.y() - 16, 18, 16), 0, 180 * 16);
    }
    return image;
}

// Background 5: stars, the moon and a dark hill with firs and a lit house.
QImage nightSky() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, kHeight),
             {{0, QColor(6, 10, 36)}, {0.6, QColor(28, 44, 92)}, {1, QColor(52, 70, 122)}});
    QRandomGenerator random(21);
    // Stars appear only in the top 330 pixels. About 85 in 100 are small, and each has a random
    // brightness.
    for (int i = 0; i < 260; ++i) {
        const QPointF at(random.bounded(kWidth), random.bounded(330));
        const qreal r = random.bounded(100) < 85 ? 0.8 : 1.6;
        p.setBrush(QColor(255, 255, 240, 120 + random.bounded(135)));
        p.drawEllipse(at, r, r);
    }
    // A faint band of stars across the sky.
    for (int i = 0; i < 400; ++i) {
        // The band climbs 0.35 pixels per pixel across, with a scatter of -30 to 29. At x 0 it
        // spans y 10 to 69, and near x 639 it spans about y 234 to 293.
        const qreal t = random.bounded(kWidth);
        const QPointF at(t, 40 + t * 0.35 + (random.bounded(60) - 30));
        p.setBrush(QColor(220, 220, 255, 50 + random.bounded(60)));
        p.drawEllipse(at, 0.7, 0.7);
    }
    glow(p, QPointF(500, 100), 80, QColor(255, 246, 210, 120), QColor(255, 246, 210, 0));
    p.setBrush(QColor(255, 248, 214));
    p.drawEllipse(QPointF(500, 100), 36, 36);
    p.setBrush(QColor(232, 224, 190));
    p.drawEllipse(QPointF(488, 92), 7, 7);
    p.drawEllipse(QPointF(512, 112), 5, 5);
    p.setBrush(QColor(16, 22, 44));
    p.drawPath(hill(380, 26, 600, 1.2));
    fir(p, 120, 370, 110, QColor(16, 24, 44));
    fir(p, 160, 378, 80, QColor(16, 24, 44));
    // A small house with one lit window.
    p.setBrush(QColor(20, 26, 48));
    p.drawRect(QRectF(440, 340, 80, 50));
    p.drawPolygon(QPolygonF({QPointF(430, 342), QPointF(480, 306), QPointF(530, 342)}));
    glow(p, QPointF(480, 362), 30, QColor(255, 210, 120, 150), QColor(255, 210, 120, 0));
    p.fillRect(QRectF(470, 352, 20, 18), QColor(255, 214, 120));
    return image;
}

// Background 6: sky, an island, the sea, the beach, foam and shells.
QImage seaside() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, 250),
             {{0, QColor(110, 190, 240)}, {1, QColor(228, 244, 252)}});
    cloud(p, QPointF(180, 80), 40);
    cloud(p, QPointF(470, 130), 30, 210);
    // A distant island with a lighthouse.
    p.setBrush(QColor(90, 130, 110));
    p.drawChord(QRectF(420, 226, 150, 50), 0, 180 * 16);
    p.fillRect(QRectF(500, 206, 8, 26), QColor(250, 250, 250));
    p.fillRect(QRectF(500, 214, 8, 5), QColor(210, 70, 60));
    gradient(p, QRectF(0, 250, kWidth, 140),
             {{0, QColor(48, 140, 200)}, {1, QColor(96, 190, 220)}});
    QRandomGenerator random(17);
    for (int i = 0; i < 70; ++i) {
        const qreal y = 256 + random.bounded(120);
        const qreal x = random.bounded(kWidth);
        // Glints get wider toward the shore. At y 256 a glint is 10.9 wide, and at y 375 it is
        // 28.75 wide.
        p.fillRect(QRectF(x, y, 10 + (y - 250) * 0.15, 2), QColor(255, 255, 255, 120));
    }
    gradient(p, QRectF(0, 380, kWidth, 100),
             {{0, QColor(244, 224, 172)}, {1, QColor(228, 200, 140)}});
    // The foam band is bounded by two sine lines, the lower at 386 ± 5 and the upper at 376 ± 4.
    // The second loop walks back from right to left so that the path closes around the band.
    QPainterPath foam(QPointF(0, 386));
    for (int x = 0; x <= kWidth; x += 10)
        foam.lineTo(x, 386 + 5 * std::sin(x / 30.0));
    for (int x = kWidth; x >= 0; x -= 10)
        foam.lineTo(x, 376 + 4 * std::sin(x / 24.0 + 1));
    foam.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawPath(foam);
    for (const QPointF& at : {QPointF(120, 440), QPointF(380, 456), QPointF(560, 430)}) {
        p.setBrush(QColor(250, 210, 200));
        p.drawPie(QRectF(at.x() - 9, at.y() - 8, 18, 16), 0, 180 * 16);
    }
    return image;
}

} // namespace

// The title scene. Its labels' area is kept open and pale, and the text is drawn last so nothing
// covers it.
QImage titlePicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(
        p, QRectF(0, 0, kWidth, 330),
        {{0, QColor(160, 196, 236)}, {0.55, QColor(248, 214, 206)}, {1, QColor(252, 236, 208)}});
    glow(p, QPointF(320, 300), 220, QColor(255, 246, 220, 200), QColor(255, 246, 220, 0));
    gradient(p, QRectF(0, 300, kWidth, 180),
             {{0, QColor(220, 236, 190)}, {1, QColor(186, 214, 150)}});
    // Woods on both sides; the middle stays an open clearing.
    for (int row = 0; row < 3; ++row) {
        const QColor colour = QColor(120, 170, 120).darker(100 + row * 28);
        const qreal ground = 330 + row * 50;
        for (int i = 0; i < 4; ++i) {
            fir(p, 10 + i * 50 + row * 12, ground, 130 - row * 6 + (i % 2) * 24, colour);
            fir(p, 630 - i * 50 - row * 12, ground, 124 - row * 6 + (i % 2) * 26, colour);
        }
    }
    roundTree(p, 168, 470, 150, QColor(70, 126, 70));
    roundTree(p, 478, 476, 160, QColor(64, 120, 66));
    // Flowers in the grass of the clearing, away from the labels.
    QRandomGenerator random(2);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(random.bounded(kWidth), 400 + random.bounded(80));
        static const QColor kFlowers[] = {QColor(255, 255, 255), QColor(255, 220, 120),
                                          QColor(246, 170, 196)};
        p.setBrush(kFlowers[i % 3]);
        p.drawEllipse(at, 2.5, 2.5);
    }
    // A soft pale panel behind the two labels.
    p.setBrush(QColor(255, 255, 250, 120));
    // The panel spans x 232 to 398 and y 302 to 406.
    p.drawRoundedRect(QRectF(232, 302, 166, 104), 18, 18);
    const QColor birdColour(90, 90, 120);
    bird(p, QPointF(210, 230), 12, birdColour);
    bird(p, QPointF(240, 250), 9, birdColour);
    bird(p, QPointF(430, 236), 10, birdColour);
    title(p, QStringLiteral("ことりの森"), QRectF(0, 90, kWidth, 110), 76, QColor(52, 84, 58),
          QColor(255, 255, 255, 180));
    return image;
}

// The ending scene. The sun's disc is centred at y 330, so the first hill, based at y 340, covers
// its lower part.
QImage endPicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    gradient(p, QRectF(0, 0, kWidth, 340),
             {{0, QColor(58, 62, 122)}, {0.55, QColor(216, 120, 138)}, {1, QColor(248, 194, 122)}});
    glow(p, QPointF(320, 330), 160, QColor(255, 226, 160, 230), QColor(255, 210, 140, 0));
    p.setBrush(QColor(255, 232, 176));
    p.drawEllipse(QPointF(320, 330), 44, 44);
    p.setBrush(QColor(86, 60, 100));
    p.drawPath(hill(340, 20, 500, 0.4));
    p.setBrush(QColor(60, 42, 78));
    p.drawPath(hill(390, 24, 360, 2.0));
    p.setBrush(QColor(40, 30, 58));
    p.drawPath(hill(440, 12, 700, 3.1));
    // The birds fall back to the left and shrink by 0.8 each, from size 9 to 5.8.
    for (int i = 0; i < 5; ++i)
        bird(p, QPointF(380 - i * 34, 250 - (i % 2) * 16 + i * 6), 9 - i * 0.8, QColor(60, 40, 70));
    title(p, QStringLiteral("おわり"), QRectF(0, 110, kWidth, 110), 72, QColor(255, 252, 240),
          QColor(80, 40, 70, 160));
    return image;
}

// Any number outside 1 to 6 gives a null QImage.
QImage backgroundPicture(int number) {
    switch (number) {
    case 1:
        return skyAndHills();
    case 2:
        return room();
    case 3:
        return streetAtDusk();
    case 4:
        return forest();
    case 5:
        return nightSky();
    case 6:
        return seaside();
    default:
        return {};
    }
}

} // namespace kest::assets
