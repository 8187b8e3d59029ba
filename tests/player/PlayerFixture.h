#pragma once

#include "core/reading/ReadingEngine.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "tests/support/TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QTest>
#include <QWindow>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace kest::test {

// The sequencer boundary as the player sees it: every command is recorded, and the mode query
// is answered with statusReply, written the way the sequencer writes a reply.
class RecordingMci final : public Mci {
public:
    int mciSend(const Bytes& command, char* reply, int replyLength) override {
        commands.append(toQByteArray(command));
        if (command.rfind("status", 0) == 0 && reply && replyLength > 0) {
            const int n = std::min<int>(int(statusReply.size()), replyLength - 1);
            std::memcpy(reply, statusReply.constData(), size_t(n));
            reply[n] = '\0';
        }
        return 0;
    }
    QList<QByteArray> commands;
    QByteArray statusReply;
};

// How the reader sees the nine lines and the two arrows on the window.
struct LineLook {
    QString text;
    int frame = 0; // the frame shape
    Qt::Alignment horizontal;
    friend bool operator==(const LineLook&, const LineLook&) = default;
};

struct PageLook {
    std::array<LineLook, kLinesPerPage> lines;
    bool forwardShown = false;
    bool backShown = false;
    friend bool operator==(const PageLook&, const PageLook&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const PageLook& look) {
    for (const LineLook& line : look.lines)
        out << "\n  [" << line.text.toStdString() << "] frame " << line.frame << " align "
            << int(line.horizontal);
    return out << "\n  forward " << look.forwardShown << " back " << look.backShown;
}

inline QImage solid(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Pictures of the arrows, told apart by colour.
inline constexpr QRgb kArrowColours[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
inline constexpr QRgb kTitleColour = 0xFFC08040;
inline constexpr QRgb kOverlayMask = 0xFF808080;

// A small story that exercises the choice rules:
//   page 0: text, forward arrow.
//   page 1: line 6 -> page 2, raises flag 3 by 2 and sets flag 8 to 250 directly;
//           line 7 -> page 0 (301), offered once flag 3 >= 2;
//           line 8 -> ending, offered while flag 3 <= 1.
//   page 2: line 6 -> page 1, flag 8 + 10 (clamped at 255), flag 7 - 10 (clamped at 0);
//           line 7 -> ending; line 8 is text.
//   pages 3..300: text, forward arrow.
inline Story engineStory() {
    Story story = Story::editorDefaults();
    story.title = u"試しの物語";
    for (int p = 0; p < kPages; ++p) {
        for (int i = 0; i < kLinesPerPage; ++i)
            story.lines[p][i] = toText(QStringLiteral("%1頁%2行").arg(p).arg(i));
        story.comments[p] = toText(QStringLiteral("注釈%1").arg(p));
    }
    auto choice = [&](int page, int k, PageNo target, ChoiceRule rule) {
        story.branches[page][k] = target;
        story.setRule(page, k, rule);
    };
    ChoiceRule r{};
    r.addDelta1 = r.addDelta2 = kDeltaZero;

    ChoiceRule raise = r;
    raise.addFlag1 = 3;
    raise.addDelta1 = 130;
    raise.minValue = 8;
    raise.maxValue = 250;
    choice(1, 0, 2, raise);
    ChoiceRule atLeast = r;
    atLeast.minFlag = 3;
    atLeast.minValue = 2;
    choice(1, 1, kBranchPageZero, atLeast);
    ChoiceRule atMost = r;
    atMost.maxFlag = 3;
    atMost.maxValue = 1;
    choice(1, 2, kBranchEnding, atMost);

    ChoiceRule clamp = r;
    clamp.addFlag1 = 8;
    clamp.addDelta1 = 138;
    clamp.addFlag2 = 7;
    clamp.addDelta2 = 118;
    choice(2, 0, 1, clamp);
    choice(2, 1, kBranchEnding, r);
    return story;
}

// A story folder in a temporary directory, with the pictures the player needs, and a player
// window on it driven by real mouse events.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.mkdir(QStringLiteral("gra"));
        for (int i = 0; i < 4; ++i)
            writePicture(QStringLiteral("gra/yazirus%1.bmp").arg(i + 1),
                         solid(QSize(24, 24), kArrowColours[i]));
        writePicture(QStringLiteral("gra/title.bmp"), solid(QSize(640, 480), kTitleColour));
        writePicture(QStringLiteral("gra/amikake.bmp"), solid(QSize(640, 480), kOverlayMask));
    }

    void writePicture(const QString& relative, const QImage& picture) {
        dir.mkdir(QFileInfo(relative).path());
        ASSERT_TRUE(picture.save(dir.file(relative), "BMP")) << relative.toStdString();
    }
    // The story as the plain pair; the player reads it at start-up.
    void writeStory() {
        dir.mkdir(QStringLiteral("date"));
        ASSERT_TRUE(WritePlainTables(story, dir.path()));
        ASSERT_TRUE(WritePlainText(story, dir.path()));
    }

    PlayerWindow& open(const PlayerBuild& build = PlayerBuild::release()) {
        writeStory();
        return openAsItIs(build);
    }
    PlayerWindow& openAsItIs(const PlayerBuild& build = PlayerBuild::release()) {
        makeWindow(build).show();
        return *window;
    }
    // The window on the folder as it is, not shown yet.
    PlayerWindow& makeWindow(const PlayerBuild& build = PlayerBuild::release()) {
        PlayerEnvironment env;
        env.folder = dir.path();
        env.clock = &clock;
        env.mci = &mci;
        env.endProgram = [this] { ++ended; };
        window = std::make_unique<PlayerWindow>(build, std::move(env));
        return *window;
    }

    PlayerWindow& w() { return *window; }
    const ReadingEngine& e() const { return window->engine(); }

    // Real presses and releases, as the reader makes them.
    static void press(QWidget* widget, Qt::MouseButton button) {
        QTest::mousePress(widget, button, {}, QPoint(4, 4));
        QTest::mouseRelease(widget, button, {}, QPoint(4, 4));
    }
    void pressLine(int i, Qt::MouseButton button = Qt::LeftButton) { press(w().mes[i], button); }
    void rightPressWindow() { press(window.get(), Qt::RightButton); }
    void forward(Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_FALSE(w().yazitusi1->isHidden());
        press(w().yazitusi1, button);
    }
    void back() {
        ASSERT_FALSE(w().yazitusi2->isHidden());
        press(w().yazitusi2, Qt::LeftButton);
    }
    void menuItem(int line) {
        rightPressWindow();
        pressLine(line);
    }
    void start() { QTest::mouseClick(w().startlabel, Qt::LeftButton); }
    // A press and a release where the reader clicks, found by the window system as a real click
    // is, not sent to a chosen widget.
    void clickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWindow* handle = window->windowHandle();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                handle, new QMouseEvent(type, at, handle->mapToGlobal(at), button,
                                        type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                        Qt::NoModifier));
        QCoreApplication::processEvents();
    }

    // Start and read on to page 0, 1 or 2 of the engine story.
    void reach(int page) {
        start();
        if (page >= 1)
            forward();
        if (page >= 2)
            pressLine(6);
        ASSERT_EQ(e().currentPage, page);
    }

    QStringList texts() const {
        QStringList all;
        for (const PressLabel* line : window->mes)
            all.append(line->text());
        return all;
    }
    QStringList pageText(int page) const {
        QStringList all;
        for (const Text& line : story.lines[page])
            all.append(toQString(line));
        return all;
    }

    PageLook look() const {
        PageLook look;
        for (int i = 0; i < kLinesPerPage; ++i) {
            const PressLabel* line = window->mes[i];
            look.lines[i] = {line->text(), line->frameShape(),
                             line->alignment() & Qt::AlignHorizontal_Mask};
        }
        look.forwardShown = !window->yazitusi1->isHidden();
        look.backShown = !window->yazitusi2->isHidden();
        return look;
    }
    // What the engine says the window should show, in the window's terms.
    PageLook engineLook() const {
        PageLook look;
        for (int i = 0; i < kLinesPerPage; ++i) {
            const TextLine& line = e().mes[i];
            look.lines[i] = {toQString(line.text), line.border ? QFrame::Box : QFrame::NoFrame,
                             line.centred ? Qt::AlignHCenter : Qt::AlignLeft};
        }
        look.forwardShown = e().yazitusi1.shown;
        look.backShown = e().yazitusi2.shown;
        return look;
    }

    TempDir dir;
    RecordingClock clock;
    RecordingMci mci;
    Story story = engineStory();
    std::unique_ptr<PlayerWindow> window;
    int ended = 0;
};

} // namespace kest::test
