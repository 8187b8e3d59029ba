/*
 * Draws an overlay on the player window: a focus frame, a mode indicator, a volume indicator, a
 * details box near a label and a key help panel. showLook stores the whole look and repaints only
 * when it changed. The layer hides when there is nothing to show, and lets mouse presses through
 * except while help is shown, when a press emits helpClicked. Sizes come from layout constants
 * scaled through the look's ViewScale.
 */
#include "player/ComfortLayer.h"

#include "core/reading/Keys.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kest {

namespace {

namespace comfort = layout::comfort;

QColor colour(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

QFont gothic(const ViewScale& view, int pixels, bool bold = false) {
    QFont font(kGothicFamily);
    // The font is at least one pixel, even when the scaled length comes out at zero or less.
    font.setPixelSize(std::max(1, view.length(pixels)));
    font.setBold(bold);
    return font;
}

// Fills a rounded rectangle in one colour with no outline; every panel of the overlay uses this
// shape.
void panel(QPainter& painter, const QRectF& rect, double radius,
           std::uint32_t argb = comfort::kPanel) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, colour(argb));
}

} // namespace

bool ComfortLook::isEmpty() const {
    // Help counts as content by itself, so a look holding only help still shows the layer.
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
    // Mouse events pass to the widgets below unless help is shown; then mousePressEvent receives
    // them.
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
        // The pen scales with the view but never drops below the unscaled kFocusPen; if it were 3,
        // a factor of 0.5 keeps 3 and a factor of 2 gives 6.
        const double width = std::max(double(comfort::kFocusPen), comfort::kFocusPen * view.factor);
        painter.setPen(QPen(colour(comfort::kFocusColour), width));
        painter.setBrush(colour(comfort::kFocusFill));
        // The frame grows outward by a full pen width left and right and by half a pen width above
        // and below.
        painter.drawRoundedRect(QRectF(look_.focus).adjusted(-width, -width / 2, width, width / 2),
                                comfort::kFocusRadius * view.factor,
                                comfort::kFocusRadius * view.factor);
    }
    paintIndicator(painter, look_.mode, comfort::kModeLeft, false);
    paintIndicator(painter, look_.volume, comfort::kVolumeRight, true);
    paintDetails(painter);
    if (look_.help)
        paintHelp(painter);
}

void ComfortLayer::paintIndicator(QPainter& painter, const QString& text, int x, bool fromRight) {
    if (text.isEmpty())
        return;
    const ViewScale& view = look_.view;
    painter.setFont(gothic(view, comfort::kIndicatorPixels, true));
    const int padding = view.length(comfort::kIndicatorPadding);
    const int width = painter.fontMetrics().horizontalAdvance(text) + 2 * padding;
    // The box starts at x with zero width and takes its width from the text; for the right-hand
    // indicator, moveRight puts its right edge at x, so it grows leftward.
    QRect box = view.inWindow({x, comfort::kIndicatorTop, 0, comfort::kIndicatorHeight});
    box.setWidth(width);
    if (fromRight)
        box.moveRight(box.left());
    panel(painter, box, view.length(comfort::kIndicatorRadius));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

void ComfortLayer::paintDetails(QPainter& painter) {
    if (look_.details.isEmpty())
        return;
    const ViewScale& view = look_.view;
    painter.setFont(gothic(view, comfort::kDetailsPixels));
    const QFontMetrics metrics = painter.fontMetrics();
    const int padding = view.length(comfort::kDetailsPadding);
    int width = 0;
    for (const QString& line : look_.details)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Height is one font line per detail line plus padding above and below; width fits the widest
    // line.
    QRect box(0, 0, width + 2 * padding,
              int(look_.details.size()) * metrics.height() + 2 * padding);
    // Under the label, or over it where the frame ends; always inside the frame.
    const QRect frame = view.shownRect();
    const int gap = view.length(comfort::kDetailsGap);
    box.moveTopLeft(look_.detailsAnchor.bottomLeft() + QPoint(0, gap));
    // A box that would pass the frame's bottom moves above the label instead, its bottom a gap
    // above the anchor's top.
    if (box.bottom() > frame.bottom())
        box.moveBottom(look_.detailsAnchor.top() - gap);
    if (box.right() > frame.right())
        box.moveRight(frame.right());
    // The left edge is clamped last, so a box wider than the frame keeps its left side visible and
    // overflows at the right.
    box.moveLeft(std::max(box.left(), frame.left()));
    panel(painter, box, view.length(comfort::kDetailsRadius));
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
    const QRect box = view.inWindow(comfort::kHelpBox);
    panel(painter, box, view.length(comfort::kHelpRadius), comfort::kHelpPanel);
    painter.setPen(Qt::white);
    const int left = box.left() + view.length(comfort::kHelpIndent);
    const int meaningLeft = box.left() + view.length(comfort::kHelpMeaning);
    int y = box.top() + view.length(comfort::kHelpTop);
    painter.setFont(gothic(view, comfort::kHelpHeadingPixels, true));
    painter.drawText(QRect(left, y, box.width(), view.length(comfort::kHelpHeadingRow)),
                     Qt::AlignLeft | Qt::AlignVCenter, toQString(helpHeading()));
    // The heading row and its gap are added before scaling, so they are scaled as one length.
    y += view.length(comfort::kHelpHeadingRow + comfort::kHelpHeadingGap);
    painter.setFont(gothic(view, comfort::kHelpPixels));
    // Each help line draws its keys in the focus colour in the left column, and its meaning in
    // white from meaningLeft to the box's right edge.
    for (const HelpLine& line : helpLines()) {
        const int row = view.length(comfort::kHelpRow);
        painter.setPen(colour(comfort::kFocusColour));
        painter.drawText(QRect(left, y, meaningLeft - left, row), Qt::AlignLeft | Qt::AlignVCenter,
                         toQString(line.keys));
        painter.setPen(Qt::white);
        painter.drawText(QRect(meaningLeft, y, box.right() - meaningLeft, row),
                         Qt::AlignLeft | Qt::AlignVCenter, toQString(line.meaning));
        y += row;
    }
}

} // namespace kest
