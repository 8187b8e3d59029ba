/*
 * Times how long the Qt player window takes to compose one page. A temporary folder is filled with
 * plain BMPs: a background, three characters with black masks, and a white overlay. The window
 * turns to page 1 once, outside the timed loop, so loading the pictures and the recording clock's
 * pauses are not measured. Each iteration then draws the background, the characters and the
 * overlay again and copies the result to the window's image.
 */
#include "platform/Clock.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one QApplication per process on first call; the offscreen platform is chosen only when
// QT_QPA_PLATFORM is unset, and it must be set before the application is built.
QApplication& application() {
    static int argc = 1;
    static char name[] = "player_compose_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

QImage picture(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One page as GoToPage composes it, without its pauses: background, three characters, overlay,
// and the copy to the window's image.
void BM_ComposePage(benchmark::State& state) {
    application();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("gra"));
    auto save = [&](const QString& name, const QImage& image) {
        image.save(folder.filePath(QStringLiteral("gra/") + name), "BMP");
    };
    save(QStringLiteral("bg1.bmp"), picture({640, 480}, 0xFF336699));
    save(QStringLiteral("amikake.bmp"), picture({640, 480}, 0xFFFFFFFF));
    for (int n = 1; n <= 3; ++n) {
        save(QStringLiteral("ch%1.bmp").arg(n), picture({300, 480}, 0xFF102030u * unsigned(n)));
        save(QStringLiteral("ch%1s.bmp").arg(n), picture({300, 480}, 0xFF000000));
    }
    kest::RecordingClock clock;
    kest::PlayerEnvironment env;
    env.folder = folder.path();
    env.clock = &clock;
    kest::PlayerWindow window(kest::PlayerBuild::release(), env);
    window.story.background[1] = 1;
    window.story.characters[1] = {1, 2, 3};
    window.GoToPage(1);

    for (auto _ : state) {
        window.DrawBackground();
        window.DrawCharacters();
        window.DrawOverlay();
        window.PresentBuffer();
        // Reading the image's bits keeps the composed result from being optimised away.
        benchmark::DoNotOptimize(window.screen.image().constBits());
    }
}
BENCHMARK(BM_ComposePage)->Unit(benchmark::kMicrosecond);

} // namespace
