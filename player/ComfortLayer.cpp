#include "player/ComfortLayer.h"

#include "core/reading/Keys.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kest {

namespace {

// In pixels of the 640 x 456 layout; drawn enlarged with the page.
constexpr int kIndicatorTop = 429; // below the ninth line, between the arrows
constexpr int kIndicatorHeight = 22;
constexpr int kModeLeft = 44;     // right of the back arrow
constexpr int kVolumeRight = 560; // left of the forward arrow
constexpr int kIndicatorPixels = 15;
constexpr int kHelpPixels = 15;
constexpr int kHelpRow = 22;
constexpr int kDetailsPixels = 15;
constexpr layout::Rect kHelpBox{36, 14, 568, 428};

const QColor kPanel(0, 0, 0, 215);
// The help's many lines read better on a nearly opaque panel.
const QColor kHelpPanel(0, 0, 0, 235);
const QColor kFocus(255, 210, 74);

QFont gothic(const ViewScale& view, int pixels, bool bold = false) {
    QFont font(kGothicFamily);
    font.setPixelSize(std::max(1, view.length(pixels)));
    font.setBold(bold);
    return font;
}

void panel(QPainter& painter, const QRectF& rect, double radius, const QColor& colour = kPanel) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, colour);
}

} // namespace

bool ComfortLook::isEmpty() const {
    return focus.isEmpty() && mode.isEmpty() && volume.isEmpty() && !help && details.isEmpty();
}

ComfortLayer::ComfortLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ComfortLayer::showLook(const ComfortLook& look) {
    if (look == look_)
        return;
    look_ = look;
    setAttribute(Qt::WA_TransparentForMouseEvents, !look_.help);
    setVisible(!look_.isEmpty());
    if (!look_.isEmpty())
        update();
}

void ComfortLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT helpClicked();
}

void ComfortLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ViewScale& view = look_.view;
    if (!look_.focus.isEmpty()) {
        const double width = std::max(2.0, 2 * view.factor);
        painter.setPen(QPen(kFocus, width));
        painter.setBrush(QColor(255, 210, 74, 48));
        painter.drawRoundedRect(QRectF(look_.focus).adjusted(-width, -width / 2, width, width / 2),
                                3 * view.factor, 3 * view.factor);
    }
    paintIndicator(painter, look_.mode, kModeLeft, false);
    paintIndicator(painter, look_.volume, kVolumeRight, true);
    paintDetails(painter);
    if (look_.help)
        paintHelp(painter);
}

void ComfortLayer::paintIndicator(QPainter& painter, const QString& text, int x, bool fromRight) {
    if (text.isEmpty())
        return;
    const ViewScale& view = look_.view;
    painter.setFont(gothic(view, kIndicatorPixels, true));
    const int padding = view.length(8);
    const int width = painter.fontMetrics().horizontalAdvance(text) + 2 * padding;
    QRect box = view.inWindow({x, kIndicatorTop, 0, kIndicatorHeight});
    box.setWidth(width);
    if (fromRight)
        box.moveRight(box.left());
    panel(painter, box, view.length(6));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

void ComfortLayer::paintDetails(QPainter& painter) {
    if (look_.details.isEmpty())
        return;
    const ViewScale& view = look_.view;
    painter.setFont(gothic(view, kDetailsPixels));
    const QFontMetrics metrics = painter.fontMetrics();
    const int padding = view.length(6);
    int width = 0;
    for (const QString& line : look_.details)
        width = std::max(width, metrics.horizontalAdvance(line));
    QRect box(0, 0, width + 2 * padding,
              int(look_.details.size()) * metrics.height() + 2 * padding);
    // Under the label, or over it where the frame ends; always inside the frame.
    const QRect frame = view.shownRect();
    box.moveTopLeft(look_.detailsAnchor.bottomLeft() + QPoint(0, view.length(4)));
    if (box.bottom() > frame.bottom())
        box.moveBottom(look_.detailsAnchor.top() - view.length(4));
    if (box.right() > frame.right())
        box.moveRight(frame.right());
    box.moveLeft(std::max(box.left(), frame.left()));
    panel(painter, box, view.length(4));
    painter.setPen(Qt::white);
    int y = box.top() + padding;
    for (const QString& line : look_.details) {
        painter.drawText(QRect(box.left() + padding, y, width, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.height();
    }
}

void ComfortLayer::paintHelp(QPainter& painter) {
    const ViewScale& view = look_.view;
    const QRect box = view.inWindow(kHelpBox);
    panel(painter, box, view.length(8), kHelpPanel);
    painter.setPen(Qt::white);
    const int left = box.left() + view.length(16);
    const int meaningLeft = box.left() + view.length(236);
    int y = box.top() + view.length(10);
    painter.setFont(gothic(view, kHelpPixels + 2, true));
    painter.drawText(QRect(left, y, box.width(), view.length(kHelpRow + 4)),
                     Qt::AlignLeft | Qt::AlignVCenter, toQString(helpHeading()));
    y += view.length(kHelpRow + 8);
    painter.setFont(gothic(view, kHelpPixels));
    for (const HelpLine& line : helpLines()) {
        const int row = view.length(kHelpRow);
        painter.setPen(kFocus);
        painter.drawText(QRect(left, y, meaningLeft - left, row), Qt::AlignLeft | Qt::AlignVCenter,
                         toQString(line.keys));
        painter.setPen(Qt::white);
        painter.drawText(QRect(meaningLeft, y, box.right() - meaningLeft, row),
                         Qt::AlignLeft | Qt::AlignVCenter, toQString(line.meaning));
        y += row;
    }
}

} // namespace kest
