// The story pairs as bytes, both ways, for a full story: the work a save or a load does before
// the disk, the same on the desktop and in the browser.
#include "core/story/StoryFiles.h"
#include "core/text/TextUtil.h"
#include "tests/core/story/StorySamples.h"

#include <benchmark/benchmark.h>

namespace kest {
namespace {

void check(benchmark::State& state, const FileResult& result) {
    if (!result)
        state.SkipWithError(toUtf8(result.error).c_str());
}

void BM_WritePlainPairBytes(benchmark::State& state) {
    const Story story = test::fullStory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainTablesBytes(story));
        benchmark::DoNotOptimize(plainTextBytes(story));
    }
}

void BM_ReadPlainPairBytes(benchmark::State& state) {
    const Story full = test::fullStory();
    const Bytes tables = plainTablesBytes(full);
    const Bytes text = plainTextBytes(full);
    for (auto _ : state) {
        Story story = Story::empty();
        check(state, readPlainTablesBytes(story, tables, tables.size()));
        check(state, readPlainTextBytes(story, text));
        benchmark::DoNotOptimize(story);
    }
}

// The editor's protected save: pad, build the columns, both files' bytes.
void BM_WriteProtectedPairBytes(benchmark::State& state) {
    Story story = test::fullStory();
    for (auto _ : state) {
        PadLines(story);
        benchmark::DoNotOptimize(protectedTablesBytes(story));
        benchmark::DoNotOptimize(protectedTextBytes(story, BuildColumnTable(story)));
    }
}

void BM_ReadProtectedPairBytes(benchmark::State& state) {
    Story full = test::fullStory();
    PadLines(full);
    const Bytes tables = protectedTablesBytes(full);
    const Bytes text = protectedTextBytes(full, BuildColumnTable(full));
    for (auto _ : state) {
        Story story = Story::empty();
        check(state, readProtectedTablesBytes(story, tables, tables.size()));
        check(state, readProtectedTextBytes(story, text));
        benchmark::DoNotOptimize(story);
    }
}

BENCHMARK(BM_WritePlainPairBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainPairBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProtectedPairBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProtectedPairBytes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kest
