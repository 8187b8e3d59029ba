#include "player/PlayerMain.h"

#include "platform/AppIcon.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Sequencer.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTimer>
#include <future>

namespace kest {

namespace {

// Gives the application its icon once the window has painted its first frame: the icon is drawn
// in code, and the reader's first look at the title screen need not wait for it.
class IconAfterFirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(appIcon()); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

} // namespace

int runPlayer(int argc, char** argv, const PlayerBuild& build) {
    QApplication app(argc, argv);
    installFontSubstitutions();

    RealClock clock;
    std::unique_ptr<Mci> sequencer = createSequencer();
    PlayerEnvironment env;
    env.folder = QCoreApplication::applicationDirPath();
    env.clock = &clock;
    env.mci = sequencer.get();
    // Leaves the event loop at once; the caller returns and no further event is handled.
    env.endProgram = [] { QCoreApplication::exit(0); };

    // The first title frame comes sooner when its parts are made side by side: the story and the
    // title screen's pictures on one thread, the fonts of the title screen's labels looked up on
    // another, the window's controls on this one.
    std::future<std::unique_ptr<ReadingEngine>> reading =
        std::async(std::launch::async, [&env] { return startReading(env); });
    std::future<void> fonts = std::async(std::launch::async, [] {
        QFontMetrics(titleLabelFont()).horizontalAdvance(QStringLiteral("始める続きから"));
    });

    PlayerWindow window(build, env, std::move(reading));
    IconAfterFirstFrame icon;
    window.installEventFilter(&icon);
    window.show();
    const int status = app.exec();
    fonts.wait();
    return status;
}

} // namespace kest
