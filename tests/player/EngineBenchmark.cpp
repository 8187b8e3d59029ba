// The engine's work for a page on the desktop's services, without the pauses a front end plays.
#include "core/reading/ReadingEngine.h"
#include "platform/DesktopFiles.h"
#include "platform/Picture.h"
#include "platform/QtText.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kest::ReadingEngine;

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "kest_engine_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

QImage picture(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A story folder with a background, three characters and the overlay, and an engine on it whose
// page 1 shows all of them, as the demo's pages do.
struct Folder {
    Folder() {
        QDir(dir.path()).mkpath(QStringLiteral("gra"));
        auto save = [&](const QString& name, const QImage& image) {
            image.save(dir.filePath(QStringLiteral("gra/") + name), "BMP");
        };
        save(QStringLiteral("bg1.bmp"), picture({640, 480}, 0xFF336699));
        save(QStringLiteral("bg2.bmp"), picture({640, 480}, 0xFF996633));
        save(QStringLiteral("amikake.bmp"), picture({640, 480}, 0xFFFFFFFF));
        for (int n = 1; n <= 3; ++n) {
            save(QStringLiteral("ch%1.bmp").arg(n), picture({300, 480}, 0xFF102030u * unsigned(n)));
            save(QStringLiteral("ch%1s.bmp").arg(n), picture({300, 480}, 0xFF000000));
        }
        kest::ReadingServices services;
        services.files = &kest::desktopFiles();
        services.pictures = &kest::desktopPictures();
        engine = std::make_unique<ReadingEngine>(kest::toText(dir.path()), services);
        for (int p = 1; p <= 2; ++p) {
            engine->story.background[p] = static_cast<std::uint8_t>(p);
            engine->story.characters[p] = {1, 2, 3};
        }
    }
    QTemporaryDir dir;
    std::unique_ptr<ReadingEngine> engine;
};

// One page as a page change composes it: background, three characters, overlay, present.
void BM_ComposePage(benchmark::State& state) {
    application();
    Folder folder;
    ReadingEngine& e = *folder.engine;
    e.GoToPage(1);
    e.finishTransition();
    for (auto _ : state) {
        e.DrawBackground();
        e.DrawCharacters();
        e.DrawOverlay();
        e.PresentBuffer();
        benchmark::DoNotOptimize(e.screen.image().bits());
    }
}
BENCHMARK(BM_ComposePage)->Unit(benchmark::kMicrosecond);

// A whole page change through the engine, every frame drawn, the pauses left out: the pictures
// read and decoded, the wipe, the composition, the lines. The background alternates, so each
// change wipes.
void BM_PageChange(benchmark::State& state) {
    application();
    Folder folder;
    ReadingEngine& e = *folder.engine;
    int page = 1;
    for (auto _ : state) {
        e.GoToPage(static_cast<kest::PageNo>(page));
        e.finishTransition();
        page = 3 - page;
        benchmark::DoNotOptimize(e.screen.image().bits());
    }
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMicrosecond);

// The reading's start-up on the demo game folder: the story files read, the title screen's
// pictures decoded.
void BM_StartUp(benchmark::State& state) {
    application();
    kest::ReadingServices services;
    services.files = &kest::desktopFiles();
    services.pictures = &kest::desktopPictures();
    for (auto _ : state) {
        ReadingEngine engine(kest::toText(QStringLiteral(KEST_DEMO_GAME)), services);
        benchmark::DoNotOptimize(engine.titlepic.surface.image().bits());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

} // namespace
