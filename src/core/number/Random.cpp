#include "core/number/Random.h"

namespace kommaflink {

int32_t Random::Next(int32_t n) {
    if (n <= 0) {
        return 0;
    }
    std::uniform_int_distribution<int32_t> dist(0, n - 1);
    return dist(engine_);
}

double Random::Fraction() {
    // 53 random bits give every double of [0, 1) on an even grid, never 1.0.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace kommaflink
