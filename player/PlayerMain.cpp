#include "player/PlayerMain.h"

#include "platform/AppIcon.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Sequencer.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <future>
#include <thread>

namespace kest {

int runPlayer(int argc, char** argv, const PlayerBuild& build) {
    QApplication app(argc, argv);

    RealClock clock;
    std::unique_ptr<Mci> sequencer = createSequencer();
    PlayerEnvironment env;
    env.folder = QCoreApplication::applicationDirPath();
    env.clock = &clock;
    env.mci = sequencer.get();
    // Leaves the event loop at once; the caller returns and no further event is handled.
    env.endProgram = [] { QCoreApplication::exit(0); };

    // The first title frame comes sooner when its parts are made side by side: the story and the
    // title screen's pictures on one thread, the font database on another, the window's controls
    // on this one.
    std::future<std::unique_ptr<ReadingEngine>> reading =
        std::async(std::launch::async, [&env] { return startReading(env); });
    std::thread fonts([] { QFontDatabase::families(); });
    installFontSubstitutions();
    QApplication::setWindowIcon(appIcon());

    PlayerWindow window(build, env, std::move(reading));
    window.show();
    const int status = app.exec();
    fonts.join();
    return status;
}

} // namespace kest
