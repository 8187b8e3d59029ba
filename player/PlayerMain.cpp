#include "player/PlayerMain.h"

#include "platform/AppIcon.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Sequencer.h"
#include "player/PlayerWindow.h"

#include <QApplication>

namespace kest {

int runPlayer(int argc, char** argv, const PlayerBuild& build) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setWindowIcon(appIcon());

    RealClock clock;
    std::unique_ptr<Mci> sequencer = createSequencer();
    PlayerEnvironment env;
    env.folder = QCoreApplication::applicationDirPath();
    env.clock = &clock;
    env.mci = sequencer.get();
    // Leaves the event loop at once; the caller returns and no further event is handled.
    env.endProgram = [] { QCoreApplication::exit(0); };

    PlayerWindow window(build, std::move(env));
    window.show();
    return app.exec();
}

} // namespace kest
