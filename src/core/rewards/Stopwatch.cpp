#include "core/rewards/Stopwatch.h"

#include <ctime>

namespace kommaflink {

int32_t start() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000U + static_cast<uint64_t>(ts.tv_nsec) / 1000000U;
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

int32_t stop(int32_t startTick) {
    return ElapsedTicks(start(), startTick);
}

int32_t ElapsedTicks(int32_t now, int32_t startTick) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(startTick));
}

} // namespace kommaflink
