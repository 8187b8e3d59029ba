// Start-up to the first painted frame, timed from outside with hyperfine
// (scripts/bench-startup.sh). Built twice: as the player, which opens the story folder given as
// its argument exactly as kestrun opens its own, and as the baseline, a bare window that paints
// the folder's gra/title.bmp. Each quits after its window's first paint.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#ifdef KEST_PROBE_PLAYER
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Sequencer.h"
#include "player/PlayerWindow.h"
#endif

namespace {

// Quits the application at the first paint of the watched window.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

#ifndef KEST_PROBE_PLAYER
class PictureWindow : public QWidget {
public:
    explicit PictureWindow(const QString& path) : picture_(path) { setFixedSize(640, 456); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};
#endif

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: startup probe STORY_FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    FirstPaint firstPaint;
#ifdef KEST_PROBE_PLAYER
    kest::installFontSubstitutions();
    kest::RealClock clock;
    std::unique_ptr<kest::Mci> sequencer = kest::createSequencer();
    kest::PlayerEnvironment env;
    env.folder = folder;
    env.clock = &clock;
    env.mci = sequencer.get();
    env.endProgram = [] { QCoreApplication::exit(0); };
    kest::PlayerWindow window(kest::PlayerBuild::release(), std::move(env));
#else
    PictureWindow window(folder + QStringLiteral("/gra/title.bmp"));
#endif
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
