// Cost of the decimal core's hot calls: building display texts, adding from texts,
// comparing, and normalising answers.
#include "core/number/TextTools.h"
#include "core/number/Decimal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

using namespace kommaflink;

namespace {

// Numbers of the size the task generators draw.
const std::array<TDezZahl, 8> kNumbers = {MakeDez(15, -1),       MakeDez(-25, -3), MakeDez(12345, 0),
                                          MakeDez(31415926, -7), MakeDez(5, 2),    MakeDez(12345, -4),
                                          MakeDez(-987, -2),     MakeDez(400, -3)};

void BM_UpdateText(benchmark::State& state) {
    size_t i = 0;
    TDezZahl n;
    for (auto _ : state) {
        n.Mantissa = kNumbers[i % kNumbers.size()].Mantissa;
        n.Exponent = kNumbers[i % kNumbers.size()].Exponent;
        UpdateText(n);
        benchmark::DoNotOptimize(n.Text.data());
        ++i;
    }
}
BENCHMARK(BM_UpdateText);

void BM_AddDez(benchmark::State& state) {
    size_t i = 0;
    TDezZahl r;
    for (auto _ : state) {
        AddDez(r, kNumbers[i % kNumbers.size()], kNumbers[(i + 3) % kNumbers.size()]);
        benchmark::DoNotOptimize(r.Mantissa);
        ++i;
    }
}
BENCHMARK(BM_AddDez);

void BM_CompareDez(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CompareDez(kNumbers[i % kNumbers.size()], kNumbers[(i + 5) % kNumbers.size()]));
        ++i;
    }
}
BENCHMARK(BM_CompareDez);

void BM_NormalizeAnswer(benchmark::State& state) {
    const std::array<const char*, 6> answers = {"3,80", "0,5", "(-1,5)", "1 234,567 8", "007", "-0,025"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NormalizeAnswer(answers[i % answers.size()]));
        ++i;
    }
}
BENCHMARK(BM_NormalizeAnswer);

// A long odd text that gives every step work: leading zeros, "+" before "-", blanks and
// brackets, trailing zeros after a comma. The time per character stays flat when the work is
// linear in the length.
void BM_NormalizeAnswerLongText(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::string text = "+" + std::string(n / 4, '0');
    while (text.size() < n / 2) {
        text += "1++-( )";
    }
    text += ",";
    text += std::string(n - std::min(n, text.size()), '0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(NormalizeAnswer(text));
    }
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NormalizeAnswerLongText)->RangeMultiplier(16)->Range(64, 1 << 20)->Complexity();

} // namespace

BENCHMARK_MAIN();
