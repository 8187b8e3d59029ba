#include "player/PlayerMain.h"

#include "platform/AppIcon.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Sequencer.h"
#include "player/PlayerOptions.h"
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <future>

namespace kest {

namespace {

// Runs an action once the watched window has painted its first frame, after that paint.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> action) : action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, action_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
    bool done_ = false;
};

void printTo(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

} // namespace

int runPlayer(int argc, char** argv, const PlayerBuild& build) {
    QApplication app(argc, argv);
    const ParsedOptions parsed = parsePlayerOptions(QCoreApplication::arguments().mid(1));
    if (parsed.outcome == ParsedOptions::Outcome::Help) {
        printTo(stdout, parsed.text);
        return 0;
    }
    if (parsed.outcome == ParsedOptions::Outcome::Error) {
        printTo(stderr, parsed.text + QLatin1Char('\n'));
        return 2;
    }
    const PlayerOptions& options = parsed.options;
    installFontSubstitutions();

    RealClock clock;
    std::unique_ptr<Mci> sequencer = createSequencer();
    PlayerEnvironment env;
    env.folder = options.folder.isEmpty() ? QCoreApplication::applicationDirPath() : options.folder;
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
    if (options.page) {
        // Straight onto the page, as the first frame the reader sees.
        window.run([&options](ReadingEngine& e) {
            FlagTable flags{};
            flags[kClearedFlag] = e.cleared;
            e.StartAtPage(*options.page, options.flags.value_or(flags));
            e.finishTransition();
        });
    }
    // The icon is drawn in code: the reader's first look at the title screen need not wait for it.
    AfterFirstPaint icon([] { QApplication::setWindowIcon(appIcon()); });
    window.installEventFilter(&icon);
    // Prints the lines the window shows, then leaves the event loop.
    AfterFirstPaint printer([&window] {
        QString lines;
        for (const QLabel* line : window.mes)
            lines += (line->isVisible() ? line->text() : QString()) + QLatin1Char('\n');
        printTo(stdout, lines);
        QCoreApplication::exit(0);
    });
    if (options.printLines)
        window.installEventFilter(&printer);
    window.show();
    const int status = app.exec();
    fonts.wait();
    return status;
}

} // namespace kest
