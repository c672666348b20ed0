// Task generation: time per accepted task and attempts per task of the dispatcher, per kind.
// Each benchmark runs one long run of a kind: every task follows the one before (the no-repeat
// rule sees it) and the counts stay fixed, so the task level stays as set.

#include "core/exercise/ExerciseKind.h"
#include "core/number/Random.h"
#include "core/session/RunRules.h"
#include "core/session/RunState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

using namespace kommaflink;

// start: chosen level 1, no answers yet (TaskLevel 1). expert: level 4 with negative numbers
// (TaskLevel 4), where the most draws are thrown away.
void BM_NextTask(benchmark::State& bench, int32_t kind, bool expert) {
    Random random(12345);
    RunState state;
    state.Kind = *KindOfCode(kind);
    state.Level = expert ? 4 : 1;
    state.NegativeNumbers = expert;
    state.CorrectCount = expert ? 10 : 0;
    state.AnswerButtonCount = LayoutOf(state.Kind) == TaskLayout::Comparison ? 3 : 0;

    std::array<int64_t, 33> histogram{}; // attempts 1 … 32, the last bucket for more
    int64_t attempts = 0;
    int32_t most = 0;
    for (auto _ : bench) {
        MakeNextTask(state, random);
        benchmark::DoNotOptimize(state.CurrentTask.Content);
        attempts += state.CurrentTask.AttemptCount;
        most = std::max(most, state.CurrentTask.AttemptCount);
        ++histogram[static_cast<size_t>(std::min(state.CurrentTask.AttemptCount, 33) - 1)];
    }
    const int64_t tasks = bench.iterations();
    int64_t seen = 0;
    int32_t p99 = 0;
    for (size_t i = 0; i < histogram.size(); ++i) {
        seen += histogram[i];
        if (seen * 100 >= tasks * 99) {
            p99 = static_cast<int32_t>(i) + 1;
            break;
        }
    }
    bench.counters["tasks/s"] = benchmark::Counter(static_cast<double>(tasks), benchmark::Counter::kIsRate);
    bench.counters["attempts"] = static_cast<double>(attempts) / static_cast<double>(tasks);
    bench.counters["p99"] = p99;
    bench.counters["max"] = most;
}

void RegisterAll() {
    std::set<int32_t> codes;
    for (const ExerciseKindRow& kind : ExerciseKinds) {
        codes.insert(kind.Code);
    }
    for (const int32_t code : codes) {
        for (const bool expert : {false, true}) {
            const std::string name = "NeueAufgabe/" + std::to_string(code) + (expert ? "/expert" : "/start");
            benchmark::RegisterBenchmark(name.c_str(), BM_NextTask, code, expert)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
