// Time to turn a result log of n lines into the viewer's text, for n from 1 000 to 1 000 000.
// The lines are realistic: what the program writes for random runs of 26 exercises at 4 levels.

#include "LogFixture.h"
#include "core/resultlog/LogReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using namespace kommaflink;
using kommaflink::bench::MakeLog;

void BM_FormatLogView(benchmark::State& state) {
    const std::string raw = MakeLog(state.range(0));
    size_t shown = 0;
    for (auto _ : state) {
        const std::string text = FormatLogView(raw, RankByFoldedBytes);
        shown = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FormatLogView)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
