#include "player/PlayerWindow.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace kest {

namespace {

// Sizes are given in points for a 96 dpi screen; as pixels they keep the window's fixed layout
// whatever the screen's resolution (high-dpi scaling enlarges the whole window alike).
QFont playerFont(const QString& family, int points) {
    QFont font(family);
    font.setPixelSize(points * 96 / 72);
    font.setBold(true);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

PressLabel* titleLabel(const QString& caption, QRect place, QWidget* parent) {
    auto* label = new PressLabel(caption, parent);
    label->setFont(playerFont(kGothicFamily, 24));
    label->setGeometry(place);
    return label;
}

} // namespace

PlayerWindow::PlayerWindow(const PlayerBuild& build, PlayerEnvironment env, QWidget* parent)
    : QWidget(parent), screen(QSize(kWidth, kFrameHeight)), P(QSize(kWidth, kFrameHeight)),
      Pic1(QSize(kWidth, kFrameHeight)), build_(build), env_(std::move(env)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    bgmTimer.setInterval(50);
    Timer1.setInterval(100);

    createControls();
    wireEvents();
    PlayerStartUp();
    if (build_.flagMonitor)
        Timer1.start();
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::createControls() {
    // Creation order is stacking order: the page's lines and arrows, then the title picture in
    // front of them, then the flag monitor in front of everything.
    const QFont mincho = playerFont(kMinchoFamily, 18);
    for (int i = 0; i < 9; ++i) {
        auto* line = new PressLabel(QString(), this);
        line->setGeometry(8, 16 + 48 * i, 617, 25);
        line->setFont(mincho);
        line->setWordWrap(false);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColour(line, Qt::white);
        mes[i] = line;
    }

    yazitusi1 = new SurfaceBox(this);
    yazitusi1->move(568, 424);
    yazitusi2 = new SurfaceBox(this);
    yazitusi2->move(8, 424);
    yazitusi2->hide();

    titlepic = new SurfaceBox(this);
    titlepic->move(0, 0);
    startlabel = titleLabel(QStringLiteral("始める"), QRect(248, 312, 105, 33), titlepic);
    rl = titleLabel(QStringLiteral("続きから"), QRect(248, 360, 129, 33), titlepic);

    // A label of its own, so that a press on it never reaches the title picture's click.
    Lll = new PressLabel(QStringLiteral("読み込むセーブファイルの選択"), titlepic);
    Lll->setFont(playerFont(kGothicFamily, 24));
    Lll->setGeometry(QRect(build_.slotHeadingPos, QSize(441, 33)));
    setTextColour(Lll, Qt::white);
    Lll->hide();

    static const char16_t* const digits[] = {u"１", u"２", u"３", u"４",
                                             u"５", u"６", u"７", u"８"};
    for (int i = 0; i < 8; ++i) {
        const QRect place((i % 2 == 0) ? 56 : 320, 96 + 72 * (i / 2), 225, 33);
        ls[i] =
            titleLabel(QStringLiteral("ファイル") + QString::fromUtf16(digits[i]), place, titlepic);
        setTextColour(ls[i], Qt::white);
        ls[i]->hide();
    }

    if (build_.flagMonitor) {
        for (int i = 1; i <= 11; ++i) {
            auto* box = new QLineEdit(QStringLiteral("Text1"), this);
            box->setGeometry(584, 16 + 24 * (i - 1), 49, 18);
            box->setTextMargins(0, 0, 0, 0);
            Text1[i] = box;
        }
    }
}

void PlayerWindow::wireEvents() {
    for (int i = 0; i < 9; ++i)
        connect(mes[i], &PressLabel::pressed, this,
                [this, i](Qt::MouseButton button) { LinePress(i, button); });
    connect(yazitusi1, &SurfaceBox::pressed, this, [this] { ForwardArrowPress(); });
    connect(yazitusi1, &SurfaceBox::released, this, [this] { ForwardArrowRelease(); });
    connect(yazitusi2, &SurfaceBox::pressed, this, [this] { BackArrowPress(); });
    connect(yazitusi2, &SurfaceBox::released, this, [this] { BackArrowRelease(); });
    connect(titlepic, &SurfaceBox::clicked, this, [this] { FinishStory(); });
    connect(startlabel, &PressLabel::clicked, this, [this] { StartLabelClick(); });
    connect(rl, &PressLabel::clicked, this, [this] { ContinueLabelClick(); });
    for (int i = 0; i < 8; ++i)
        connect(ls[i], &PressLabel::clicked, this, [this, i] { SlotLabelClick(i); });
    connect(&bgmTimer, &QTimer::timeout, this, [this] { LoopMusic(); });
    connect(&Timer1, &QTimer::timeout, this, [this] { ShowFlags(); });
}

QString PlayerWindow::programPath(const QString& relative) const {
    return env_.folder + QLatin1Char('/') + relative;
}

QImage PlayerWindow::loadRequiredPicture(const QString& relative) const {
    QImage picture = loadPicture(programPath(relative));
    if (picture.isNull()) {
        picture = QImage(kWidth, kFrameHeight, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    return picture;
}

void PlayerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window shows the top rows of the frame; drawn into the window's rectangle so that a
    // scaled screen shows the whole of it.
    painter.drawImage(QRect(0, 0, kWidth, kHeight), screen.image(), QRect(0, 0, kWidth, kHeight));
}

void PlayerWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    ToggleMenu(event->button());
}

// The second press of a double click is not a press (see PressLabel).
void PlayerWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void PlayerWindow::showEvent(QShowEvent* event) {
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        // The window's own activation, when it is first shown; the reader switching between
        // programs later must not move it again.
        activated_ = true;
        PlaceWindow();
    }
}

} // namespace kest
