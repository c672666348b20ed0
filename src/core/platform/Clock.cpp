#include "core/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace kommaflink {

int32_t MonotonicMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000U + static_cast<uint64_t>(ts.tv_nsec) / 1000000U;
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

uint64_t ClockSeed() {
    // Nanoseconds: two seedings within the same millisecond (a run start right after a reward)
    // still differ.
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace kommaflink
