// Reading orbo.cfg at start-up: the whole configuration step (both keys) for the worst files
// within the size limit, each as large as the limit allows.
#include "core/resultlog/Config.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace kommaflink;

namespace {

constexpr size_t kLimit = kMaxConfigFileBytes;

std::string Filled(std::string text, const std::string& piece) {
    while (text.size() + piece.size() <= kLimit) {
        text += piece;
    }
    return text;
}

// Half the file one long value, the other half empty lines after it: every line once cleaned
// the whole value again.
std::string LongValueThenManyLines() {
    std::string text = "LogFilePath=/" + std::string(kLimit / 2, 'a') + "\n";
    return text + std::string(kLimit - text.size(), '\n');
}

// A value that the cleaning shortens by one character per round.
std::string ValueOfCommas() {
    std::string text = "MinimumLog=5" + std::string(kLimit / 2, ',') + "\nLogFilePath=/a\n";
    return text + std::string(kLimit - text.size(), '\n');
}

std::string ValueOfPlusRun() {
    std::string text = "LogFilePath=/a\nMinimumLog=1" + std::string(kLimit / 2, '+') + "-2\n";
    return text + std::string(kLimit - text.size(), '\n');
}

std::string ValueOfPlusZeroFront() {
    std::string value;
    while (value.size() < kLimit / 2) {
        value += "+0";
    }
    std::string text = "LogFilePath=/a\nMinimumLog=" + value + "5\n";
    return text + std::string(kLimit - text.size(), '\n');
}

std::string EveryLineMatches() {
    return Filled("", "LogFilePath = ( /srv/schule/kommaflink/protokolle )\n");
}

std::string LongKeyOnEveryLine() {
    return Filled("", std::string(4000, '(') + "LogFilePath" + std::string(4000, ')') + "=/a\n");
}

std::string OneCharacterLines() {
    return Filled("LogFilePath=/a\n", "x\n");
}

void RunFile(benchmark::State& state, const std::string& content) {
    const std::string path = "/tmp/kommaflink-config-bench-" + std::to_string(::getpid()) + ".cfg";
    std::ofstream(path, std::ios::binary) << content;
    for (auto _ : state) {
        LogConfig config = ReadLogConfig("/nowhere/kommaflink", path);
        benchmark::DoNotOptimize(config.LogDirectory.data());
    }
    state.counters["bytes"] = static_cast<double>(content.size());
    std::remove(path.c_str());
}

} // namespace

BENCHMARK_CAPTURE(RunFile, long_value_then_empty_lines, LongValueThenManyLines())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFile, value_of_commas, ValueOfCommas())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFile, value_of_plus_run, ValueOfPlusRun())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFile, value_of_plus_zero_front, ValueOfPlusZeroFront())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFile, every_line_matches, EveryLineMatches())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFile, long_key_on_every_line, LongKeyOnEveryLine())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFile, one_character_lines, OneCharacterLines())->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
