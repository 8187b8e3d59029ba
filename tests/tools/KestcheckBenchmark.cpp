// Full exploration (both plays and every finding) of the demo story and of a generated 301-page
// story with ten flags in use.
#include "tests/tools/CheckStories.h"
#include "tools/kestcheck/Checker.h"
#include "tools/kestconv/StoryJson.h"

#include <benchmark/benchmark.h>

namespace {

void run(benchmark::State& state, const kest::Story& story) {
    const kest::check::CheckOptions options;
    std::size_t states = 0;
    for (auto _ : state) {
        const kest::check::Analysis a = kest::check::analyse(story, options);
        states = a.runs[0].states.size() + a.runs[1].states.size();
        benchmark::DoNotOptimize(a.findings.data());
    }
    state.counters["states"] = static_cast<double>(states);
}

void DemoStory(benchmark::State& state) {
    kest::Story story = kest::Story::empty();
    if (!kest::storyjson::readJsonFile(QString::fromUtf8(KEST_DEMO_STORY), story)) {
        state.SkipWithError("demo story not readable");
        return;
    }
    run(state, story);
}

void GeneratedStory(benchmark::State& state) {
    run(state, kest::test::generatedStory());
}

BENCHMARK(DemoStory)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratedStory)->Unit(benchmark::kMillisecond);

} // namespace
