// Cost of the decimal core's hot calls: building display texts, adding from texts,
// comparing, and normalising answers.
#include "core/number/Decimal.h"
#include "core/number/TextTools.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

using namespace kommaflink;

namespace {

// Numbers of the size the task generators draw.
const std::array<Decimal, 8> kNumbers = {
    MakeDecimal(15, -1), MakeDecimal(-25, -3),   MakeDecimal(12345, 0), MakeDecimal(31415926, -7),
    MakeDecimal(5, 2),   MakeDecimal(12345, -4), MakeDecimal(-987, -2), MakeDecimal(400, -3)};

void BM_UpdateText(benchmark::State& state) {
    size_t i = 0;
    Decimal n;
    for (auto _ : state) {
        n.mantissa = kNumbers[i % kNumbers.size()].mantissa;
        n.exponent = kNumbers[i % kNumbers.size()].exponent;
        UpdateText(n);
        benchmark::DoNotOptimize(n.text.data());
        ++i;
    }
}
BENCHMARK(BM_UpdateText);

void BM_Add(benchmark::State& state) {
    size_t i = 0;
    Decimal r;
    for (auto _ : state) {
        r = Add(kNumbers[i % kNumbers.size()], kNumbers[(i + 3) % kNumbers.size()]);
        benchmark::DoNotOptimize(r.mantissa);
        ++i;
    }
}
BENCHMARK(BM_Add);

void BM_Compare(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compare(kNumbers[i % kNumbers.size()], kNumbers[(i + 5) % kNumbers.size()]));
        ++i;
    }
}
BENCHMARK(BM_Compare);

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
