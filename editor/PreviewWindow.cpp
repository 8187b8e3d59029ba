/*
 * Shows the page being edited as the player would draw it, under flags that follow the live
 * check's shortest route to that page. PreviewWindow owns a ReadingEngine made from the editor's
 * folder and edited story; compose starts it at the current page with flags() and hands it to
 * PreviewView, whose paintEvent draws the engine's screen image, text lines, arrows and title
 * picture. Edits, page changes, play choices and check results all go through applyRoute, which
 * fills the flag row unless the author pinned it and then calls refresh. refresh restarts a
 * single-shot timer, so compose runs once per burst, and only while the window is visible.
 */
#include "editor/PreviewWindow.h"

#include "core/reading/Layout.h"
#include "editor/EditorWindow.h"
#include "editor/LiveCheck.h"
#include "platform/DesktopFiles.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/QtText.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace kest {

namespace {

namespace texts {
const char* const kCaption = QT_TRANSLATE_NOOP("PreviewWindow", "Preview");
const char* const kFlag = QT_TRANSLATE_NOOP("PreviewWindow", "Flag %1");
const char* const kFirstPlay = QT_TRANSLATE_NOOP("PreviewWindow", "First play");
const char* const kAfterFinishing = QT_TRANSLATE_NOOP("PreviewWindow", "After finishing");
const char* const kRoute = QT_TRANSLATE_NOOP("PreviewWindow", "Back to the shortest route's flags");
const char* const kFromRoute =
    QT_TRANSLATE_NOOP("PreviewWindow", "The flags of the shortest route to this page.");
const char* const kNoRoute =
    QT_TRANSLATE_NOOP("PreviewWindow", "No route reaches this page. All flags are 0.");
const char* const kChecking = QT_TRANSLATE_NOOP("PreviewWindow", "Looking for the route…");
const char* const kByHand = QT_TRANSLATE_NOOP("PreviewWindow", "Flags set by hand.");
} // namespace texts

// A text of this window in the editor's language.
QString said(const char* text) {
    // The context must match the one given to QT_TRANSLATE_NOOP above, or no translation is found.
    return QCoreApplication::translate("PreviewWindow", text);
}

// Each refresh within this time restarts the timer, so a burst of edits composes only once, this
// long after the last one.
constexpr int kPauseAfterEdit = 20; // milliseconds: well inside the 100 the author may wait

// The faces the player draws its lines with: sizes in points as pixels at 96 dpi, bold.
QFont playerFont(const QString& family, int points) {
    QFont font(family);
    // A pixel size, unlike a point size, does not change with the screen's dpi, so lines break
    // where the player's do.
    font.setPixelSize(layout::pixelsOfPoints(points));
    font.setBold(true);
    return font;
}

QRect toQRect(const layout::Rect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

} // namespace

PreviewView::PreviewView(QWidget* parent) : QWidget(parent) {
    // The view is fixed at the player's window size, so engine coordinates map one to one onto
    // widget pixels and nothing is scaled.
    setFixedSize(layout::kWindowWidth, layout::kWindowHeight);
    // paintEvent fills the whole rectangle in every case, so Qt is spared clearing the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(playerFont(kMinchoFamily, layout::kLinePoints));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    // WindowText serves both as the text colour and as the pen for bordered lines.
    palette.setColor(QPalette::WindowText, QColor::fromRgba(layout::kLineColour));
    setPalette(palette);
}

// The engine is only pointed at, not owned: it must stay alive until another show call replaces
// it. update only schedules a repaint.
void PreviewView::show(const ReadingEngine* engine) {
    engine_ = engine;
    update();
}

void PreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect shown(0, 0, layout::kWindowWidth, layout::kWindowHeight);
    // Before the first compose there is no engine; black is painted by hand because the
    // opaque-paint attribute means nothing else clears the area.
    if (!engine_) {
        painter.fillRect(shown, Qt::black);
        return;
    }
    const ReadingEngine& e = *engine_;
    // Source and target rectangles are the same, so the frame is copied pixel for pixel, unscaled.
    painter.drawImage(shown, viewOf(e.screen.image()), shown);

    // The lines as the player's labels draw them: plain text, vertically centred; a bordered line
    // has a one-pixel frame and its text indented by half an x.
    const QFontMetrics metrics(font());
    for (int i = 0; i < kLinesPerPage; ++i) {
        const TextLine& line = e.mes[i];
        QRect place = toQRect(layout::lineRect(i));
        int indent = 0;
        if (line.border) {
            painter.setPen(palette().color(QPalette::WindowText));
            // Shrinking the rectangle by one at the right and bottom keeps the one-pixel outline
            // inside place; the text area then shrinks one pixel on every side, inside the frame.
            painter.drawRect(place.adjusted(0, 0, -1, -1));
            place.adjust(1, 1, -1, -1);
            indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        }
        const Qt::Alignment horizontal = line.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        // The half-x indent applies only to left-aligned text; centred text stays centred in the
        // framed area.
        if (!line.centred)
            place.setLeft(place.left() + indent);
        // TextForceLeftToRight keeps each line left to right whatever the application's layout
        // direction.
        style()->drawItemText(&painter, place,
                              int(horizontal | Qt::AlignVCenter) | Qt::TextForceLeftToRight,
                              palette(), true, toQString(line.text), QPalette::WindowText);
    }

    const std::array<std::pair<const ArrowBox*, layout::Point>, 2> arrows{
        {{&e.yazitusi1, layout::kForwardArrow}, {&e.yazitusi2, layout::kBackArrow}}};
    // An arrow is drawn only when its box is shown and its picture loaded; a null image is skipped
    // instead of drawn.
    for (const auto& [arrow, at] : arrows)
        if (arrow->shown && !e.arrowImg[arrow->picture].isNull())
            painter.drawImage(QPoint(at.x, at.y), viewOf(e.arrowImg[arrow->picture]));
    // The title picture is drawn last, at the origin, so it covers the page, the lines and the
    // arrows.
    if (e.titlepic.shown)
        painter.drawImage(QPoint(0, 0), viewOf(e.titlepic.surface.image()));
}

// Qt::Window makes this a window of its own while the editor, as parent, still owns it.
PreviewWindow::PreviewWindow(EditorWindow& editor, LiveCheck& check, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), check_(check) {
    setWindowTitle(said(texts::kCaption));
    auto* column = new QVBoxLayout(this);
    view = new PreviewView(this);
    column->addWidget(view);

    // Flags 1 to 10 in two rows of five, under the page.
    auto* grid = new QGridLayout;
    // For flag 7: row (7−1)/5 = 1 and column 2·((7−1)%5) = 2, so its label goes at column 2 and
    // its box at column 3 of the second row. Flag kClearedFlag has the radio buttons instead.
    for (int f = 1; f < kClearedFlag; ++f) {
        auto* label = new QLabel(said(texts::kFlag).arg(f), this);
        flagBox[f] = new QSpinBox(this);
        // The range matches the uint8 cast in flags(), so no value is cut short.
        flagBox[f]->setRange(0, 255);
        label->setBuddy(flagBox[f]);
        const int row = (f - 1) / 5;
        const int at = 2 * ((f - 1) % 5);
        grid->addWidget(label, row, at, Qt::AlignRight);
        grid->addWidget(flagBox[f], row, at + 1);
        // Changes made by setFlags are not the author's and do not pin; applyRoute also returns at
        // once while setFlags runs.
        connect(flagBox[f], &QSpinBox::valueChanged, this, [this] {
            if (!settingFlags_)
                pinned_ = true;
            applyRoute();
        });
    }
    column->addLayout(grid);

    auto* plays = new QHBoxLayout;
    firstPlay = new QRadioButton(said(texts::kFirstPlay), this);
    afterFinishing = new QRadioButton(said(texts::kAfterFinishing), this);
    auto* group = new QButtonGroup(this);
    // The ids are the play numbers passed to routeFlags and stored in flag kClearedFlag.
    group->addButton(firstPlay, 0);
    group->addButton(afterFinishing, 1);
    firstPlay->setChecked(true);
    // idClicked comes from clicks alone, not from setChecked in setFlags. Choosing a play does not
    // pin the flags; it only selects which play's route is looked up.
    connect(group, &QButtonGroup::idClicked, this, [this](int play) {
        play_ = play;
        applyRoute();
    });
    routeButton = new QPushButton(said(texts::kRoute), this);
    connect(routeButton, &QPushButton::clicked, this, [this] { followRoute(); });
    routeNote = new QLabel(this);
    plays->addWidget(firstPlay);
    plays->addWidget(afterFinishing);
    plays->addWidget(routeButton);
    plays->addWidget(routeNote, 1);
    column->addLayout(plays);

    pause.setSingleShot(true);
    pause.setInterval(kPauseAfterEdit);
    connect(&pause, &QTimer::timeout, this, [this] { compose(); });
    // A check that starts sets the note to the looking text; one that finishes brings its new
    // route into the flags.
    connect(&check_, &LiveCheck::finished, this, [this] { applyRoute(); });
    connect(&check_, &LiveCheck::started, this, [this] { applyRoute(); });
    connect(&editor_, &EditorWindow::pageShown, this, [this] {
        // Another page has another shortest route.
        pinned_ = false;
        play_ = -1;
        applyRoute();
    });
}

PreviewWindow::~PreviewWindow() = default;

// Index 0 stays 0; flag kClearedFlag comes from the radio buttons, not from a box.
FlagTable PreviewWindow::flags() const {
    FlagTable table{};
    for (int f = 1; f < kClearedFlag; ++f)
        table[f] = static_cast<std::uint8_t>(flagBox[f]->value());
    table[kClearedFlag] = afterFinishing->isChecked() ? 1 : 0;
    return table;
}

void PreviewWindow::setFlags(const FlagTable& table) {
    // Each setValue fires valueChanged; the guard keeps those signals from pinning the flags or
    // running applyRoute again part-way through.
    settingFlags_ = true;
    for (int f = 1; f < kClearedFlag; ++f)
        flagBox[f]->setValue(table[f]);
    (table[kClearedFlag] ? afterFinishing : firstPlay)->setChecked(true);
    settingFlags_ = false;
}

void PreviewWindow::followRoute() {
    pinned_ = false;
    play_ = -1;
    applyRoute();
}

// Sets the flags of the shortest route to the page in the play chosen (or the first play that
// reaches it), unless the author set them by hand; then composes the page again.
void PreviewWindow::applyRoute() {
    if (settingFlags_)
        return;
    if (pinned_) {
        routeNote->setText(said(texts::kByHand));
    } else {
        const int page = editor_.currentPage;
        std::optional<FlagTable> route;
        // With play_ at −1 the first play is tried, then the after-finishing play; play becomes 1
        // only when only the second has a route.
        int play = play_ < 0 ? 0 : play_;
        if (play_ < 0) {
            route = check_.routeFlags(page, 0);
            if (!route && (route = check_.routeFlags(page, 1)))
                play = 1;
        } else {
            route = check_.routeFlags(page, play_);
        }
        // Without a route every flag is 0 except flag kClearedFlag, which keeps the play tried: no
        // route in either play gives play 0, so First play is checked.
        FlagTable table{};
        table[kClearedFlag] = static_cast<std::uint8_t>(play);
        setFlags(route.value_or(table));
        // While the check has no result or is still running, the looking text wins, even when a
        // route from an older check was just applied.
        routeNote->setText(!check_.latest() || check_.running() ? said(texts::kChecking)
                           : route                              ? said(texts::kFromRoute)
                                                                : said(texts::kNoRoute));
    }
    // A pinned page is composed again too, because edits to the story still change it.
    refresh();
}

void PreviewWindow::refresh() {
    // A hidden window does not compose; showEvent composes anyway when it opens.
    if (isVisible())
        pause.start();
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Paired with the watch(this, true) in showEvent.
    check_.watch(this, false);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flags follow the shortest route, which the check finds.
    check_.watch(this, true);
    // Pictures changed on disk since the last look are read anew.
    engine_.reset();
    compose();
}

void PreviewWindow::compose() {
    // Stopping the timer keeps a compose pending from a burst from running a second time after
    // this direct one.
    pause.stop();
    if (!engine_) {
        ReadingServices services;
        services.files = &desktopFiles();
        services.pictures = &desktopPictures();
        // The engine is made once per showing; later composes only swap in the edited story and
        // keep the pictures it has read.
        engine_ = std::make_unique<ReadingEngine>(toText(editor_.folder), services,
                                                  editor_.editedStory());
    } else {
        engine_->story = editor_.editedStory();
    }
    engine_->StartAtPage(editor_.currentPage, flags());
    engine_->finishTransition();
    view->show(engine_.get());
}

QImage PreviewWindow::frame() {
    // grab renders the view through its paintEvent, so the image shows what the author sees.
    return view->grab().toImage();
}

} // namespace kest
