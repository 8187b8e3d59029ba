// Writing and reading each story pair of a full story in a real folder: the bytes and the disk,
// each write through a temporary file that is synced before it replaces the old one.
#include "core/text/TextUtil.h"
#include "platform/StoryFolder.h"
#include "tests/core/story/StorySamples.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace kest {
namespace {

// A folder with date/ and a full story: every line 40 full-width characters.
struct Fixture {
    Fixture() { QDir(dir.path()).mkpath(QStringLiteral("date")); }
    QTemporaryDir dir;
    Story story = test::fullStory();
};

void check(benchmark::State& state, const FileResult& result) {
    if (!result)
        state.SkipWithError(toUtf8(result.error).c_str());
}

void BM_WritePlainPair(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        check(state, WritePlainTables(f.story, f.dir.path()));
        check(state, WritePlainText(f.story, f.dir.path()));
    }
}

void BM_ReadPlainPair(benchmark::State& state) {
    Fixture f;
    check(state, WritePlainTables(f.story, f.dir.path()));
    check(state, WritePlainText(f.story, f.dir.path()));
    for (auto _ : state) {
        Story story = Story::empty();
        check(state, ReadPlainTables(story, f.dir.path()));
        check(state, ReadPlainText(story, f.dir.path()));
        benchmark::DoNotOptimize(story);
    }
}

// The editor's protected save: pad, build the columns, write both files.
void BM_WriteProtectedPair(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        PadLines(f.story);
        check(state, WriteProtectedTables(f.story, f.dir.path()));
        check(state, WriteProtectedText(f.story, BuildColumnTable(f.story), f.dir.path()));
    }
}

void BM_ReadProtectedPair(benchmark::State& state) {
    Fixture f;
    check(state, WriteProtectedTables(f.story, f.dir.path()));
    check(state, WriteProtectedText(f.story, BuildColumnTable(f.story), f.dir.path()));
    for (auto _ : state) {
        Story story = Story::empty();
        check(state, ReadProtectedTables(story, f.dir.path()));
        check(state, ReadProtectedText(story, f.dir.path()));
        benchmark::DoNotOptimize(story);
    }
}

BENCHMARK(BM_WritePlainPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProtectedPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProtectedPair)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kest
