#pragma once
// The program's one random generator. Tests and the sampler seed it; the program
// seeds it with ClockSeed() (core/platform/Clock.h) at start-up, at the start of every run and
// at every reward.

#include <cstdint>
#include <random>

namespace kommaflink {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform whole number 0 … n − 1; 0 when n <= 0 (the design's R(0) is 0).
    int32_t Next(int32_t n);
    // Uniform in [0, 1).
    double Fraction();

private:
    std::mt19937_64 engine_;
};

} // namespace kommaflink
