// The workbench's own costs: a live check (every finding and the drawn map) of the demo story and
// of a generated 301-page story with ten flags, a keystroke while such a check runs, and the
// preview's update after a keystroke.
#include "editor/EditorWindow.h"
#include "editor/LiveCheck.h"
#include "editor/PreviewWindow.h"
#include "editor/Workbench.h"
#include "platform/Fonts.h"
#include "tests/tools/CheckStories.h"
#include "tools/kestconv/StoryJson.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "kest_workbench_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static const bool fonts = (kest::installFontSubstitutions(), true);
    Q_UNUSED(fonts);
    return app;
}

kest::Story demoStory() {
    kest::Story story = kest::Story::empty();
    kest::storyjson::readJsonFile(QString::fromUtf8(KEST_DEMO_STORY), story);
    return story;
}

// The pictures and music are looked for in assets (the game folder for the demo story; for the
// generated story an empty folder, which adds a finding per missing file).
void check(benchmark::State& state, const kest::Story& story, const QString& assets = {}) {
    application();
    QTemporaryDir empty;
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto result = kest::runCheck(story, assets.isEmpty() ? empty.path() : assets, 1);
        findings = result->analysis.findings.size();
        benchmark::DoNotOptimize(result->mapSvg.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}

void LiveCheckDemoStory(benchmark::State& state) {
    check(state, demoStory(), QString::fromUtf8(KEST_DEMO_GAME));
}

void LiveCheckGeneratedStory(benchmark::State& state) {
    check(state, kest::test::generatedStory());
}

// An editor on the generated story with its check window's check running.
struct Editor {
    Editor() {
        application();
        window = std::make_unique<kest::EditorWindow>(kest::EditorBuild::kestedit(), dir.path());
        window->story = kest::test::generatedStory();
        window->ShowPage();
        window->show();
        window->mes[0]->setFocus();
    }
    QTemporaryDir dir;
    std::unique_ptr<kest::EditorWindow> window;
};

// A key typed into a text line, with no check running: what the next one is compared with.
void Keystroke(benchmark::State& state) {
    Editor editor;
    for (auto _ : state)
        QTest::keyClick(editor.window->mes[0], Qt::Key_A);
}

// A key typed into a text line while the generated story is checked: the check runs beside the
// window's thread, so the key costs what it costs without one.
void KeystrokeWhileChecking(benchmark::State& state) {
    Editor editor;
    kest::LiveCheck& check = editor.window->workbench->liveCheck();
    std::int64_t whileRunning = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!check.running())
            check.checkNow();
        state.ResumeTiming();
        QTest::keyClick(editor.window->mes[0], Qt::Key_A);
        whileRunning += check.running();
    }
    state.counters["while_running"] = static_cast<double>(whileRunning);
}

// From a key typed into a text line to the preview's picture of the page with it.
void PreviewAfterKeystroke(benchmark::State& state) {
    Editor editor;
    kest::PreviewWindow& preview = editor.window->workbench->preview();
    preview.show();
    for (auto _ : state) {
        QTest::keyClick(editor.window->mes[0], Qt::Key_A);
        preview.compose();
        benchmark::DoNotOptimize(preview.frame().constBits());
    }
}

BENCHMARK(LiveCheckDemoStory)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveCheckGeneratedStory)->Unit(benchmark::kMillisecond);
BENCHMARK(Keystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeystrokeWhileChecking)->Unit(benchmark::kMicrosecond);
BENCHMARK(PreviewAfterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
