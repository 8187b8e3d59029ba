#include "player/PlayerWindow.h"

#include "platform/DesktopFiles.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "player/ComfortLayer.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace kest {

namespace {

QRect toQRect(const layout::Rect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

PressLabel* titleLabel(const QString& caption, const layout::Rect& place, QWidget* parent) {
    auto* label = new PressLabel(caption, parent);
    label->setFont(titleLabelFont());
    label->setGeometry(toQRect(place));
    return label;
}

// The window is moved up by 22 twips on a 640 x 480 screen; at 15 twips per pixel that is
// 1.47 pixels, and a window moves by whole pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kRaiseTwips = 22;
int raisePixels() {
    return (kRaiseTwips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// Sizes are given in points for a 96 dpi screen; as pixels they keep the window's fixed layout
// whatever the screen's resolution (high-dpi scaling enlarges the whole window alike).
QFont playerFont(const QString& family, int points) {
    QFont font(family);
    font.setPixelSize(layout::pixelsOfPoints(points));
    font.setBold(true);
    return font;
}

} // namespace

QFont lineFont() {
    return playerFont(kMinchoFamily, layout::kLinePoints);
}

QFont titleLabelFont() {
    return playerFont(kGothicFamily, layout::kTitleLabelPoints);
}

std::unique_ptr<ReadingEngine> startReading(const PlayerEnvironment& env) {
    ReadingServices services;
    services.files = &desktopFiles();
    services.pictures = &desktopPictures();
    services.mci = env.mci;
    services.endProgram = env.endProgram;
    return std::make_unique<ReadingEngine>(toText(env.folder), std::move(services));
}

PlayerWindow::PlayerWindow(const PlayerBuild& build, PlayerEnvironment env, QWidget* parent)
    : PlayerWindow(build, env, std::future<std::unique_ptr<ReadingEngine>>(), parent) {
    attach(startReading(env_));
}

PlayerWindow::PlayerWindow(const PlayerBuild& build, PlayerEnvironment env,
                           std::future<std::unique_ptr<ReadingEngine>> reading, QWidget* parent)
    : QWidget(parent), build_(build), env_(std::move(env)), reading_(std::move(reading)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(layout::kWindowWidth, layout::kWindowHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    bgmTimer.setInterval(50);
    Timer1.setInterval(100);
    turnTimer.setSingleShot(true);
    volumeTimer.setSingleShot(true);

    createControls();
    wireEvents();
    if (build_.flagMonitor)
        Timer1.start();
}

ReadingEngine& PlayerWindow::engine() {
    if (!engine_)
        attach(reading_.get());
    return *engine_;
}

void PlayerWindow::attach(std::unique_ptr<ReadingEngine> engine) {
    engine_ = std::move(engine);
    setWindowTitle(toQString(engine_->story.title));
    showEngine();
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::createControls() {
    // Creation order is stacking order: the page's lines and arrows, then the title picture in
    // front of them, then the flag monitor in front of everything.
    const QFont mincho = lineFont();
    for (int i = 0; i < kLinesPerPage; ++i) {
        auto* line = new PressLabel(QString(), this);
        line->setGeometry(toQRect(layout::lineRect(i)));
        line->setFont(mincho);
        line->setWordWrap(false);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColour(line, QColor::fromRgba(layout::kLineColour));
        mes[i] = line;
    }

    yazitusi1 = new SurfaceBox(this);
    yazitusi1->move(layout::kForwardArrow.x, layout::kForwardArrow.y);
    yazitusi2 = new SurfaceBox(this);
    yazitusi2->move(layout::kBackArrow.x, layout::kBackArrow.y);
    yazitusi2->hide();

    titlepic = new SurfaceBox(this);
    titlepic->move(0, 0);
    startlabel = titleLabel(QStringLiteral("始める"), layout::kStartLabel, titlepic);
    rl = titleLabel(QStringLiteral("続きから"), layout::kContinueLabel, titlepic);

    // A label of its own, so that a press on it never reaches the title picture's click.
    Lll = new PressLabel(QStringLiteral("読み込むセーブファイルの選択"), titlepic);
    Lll->setFont(titleLabelFont());
    Lll->setGeometry(build_.slotHeadingPos.x, build_.slotHeadingPos.y, layout::kSlotHeadingWidth,
                     layout::kSlotHeadingHeight);
    setTextColour(Lll, Qt::white);
    Lll->hide();

    static const char16_t* const digits[] = {u"１", u"２", u"３", u"４",
                                             u"５", u"６", u"７", u"８"};
    for (int i = 0; i < kSlotCount; ++i) {
        ls[i] = titleLabel(QStringLiteral("ファイル") + QString::fromUtf16(digits[i]),
                           layout::slotLabelRect(i), titlepic);
        setTextColour(ls[i], Qt::white);
        ls[i]->hide();
    }

    if (build_.flagMonitor) {
        for (int i = 1; i <= 11; ++i) {
            auto* box = new QLineEdit(QStringLiteral("Text1"), this);
            box->setGeometry(toQRect(layout::flagBoxRect(i)));
            box->setTextMargins(0, 0, 0, 0);
            Text1[i] = box;
        }
        flagFont_ = Text1[1]->font();
    }

    comforts = new ComfortLayer(this);
    comforts->setGeometry(rect());
    // Pointing at a slot label shows what its slot holds.
    for (int i = 1; i <= kSlotCount; ++i)
        mes[i]->installEventFilter(this);
    for (PressLabel* label : ls)
        label->installEventFilter(this);
    titlepic->installEventFilter(this);
}

void PlayerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window shows the top rows of the frame; drawn into the window's rectangle so that a
    // scaled screen shows the whole of it.
    const QRect shown(0, 0, layout::kWindowWidth, layout::kWindowHeight);
    if (view_.isIdentity()) {
        painter.drawImage(shown, viewOf(engine().screen.image()), shown);
        return;
    }
    const QRect target = view_.shownRect();
    if (target != rect()) {
        QRegion bars(rect());
        bars -= target;
        for (const QRect& bar : bars)
            painter.fillRect(bar, Qt::black);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !view_.isWhole());
    painter.drawImage(target, viewOf(engine().screen.image()), shown);
}

void PlayerWindow::showEvent(QShowEvent* event) {
    engine(); // the reading is there before anything of it is painted
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (QScreen* where = QWidget::screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void PlayerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A Ctrl let go in another window never reaches this one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && engine_ &&
        engine_->skipHeld)
        run([](ReadingEngine& e) { e.KeyRelease(Key::Control); });
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        // The window's own activation, when it is first shown; the reader switching between
        // programs later must not move it again.
        activated_ = true;
        PlaceWindow();
    }
}

void PlayerWindow::PlaceWindow() {
    if (!(windowFlags() & Qt::WindowStaysOnTopHint)) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
    const QScreen* where = QWidget::screen();
    if (where && where->geometry().size() == QSize(640, 480))
        move(x(), y() - raisePixels());
}

} // namespace kest
