/*
 * Turns two readings of a millisecond clock into an elapsed time; no state is kept here, so the
 * caller holds the first reading and passes it back.
 */
#include "core/rewards/Stopwatch.h"

#include "core/platform/Clock.h"

namespace kommaflink {

int32_t StartOn(MillisecondClock clock) {
    return clock();
}

int32_t StopOn(MillisecondClock clock, int32_t startTick) {
    return ElapsedTicks(clock(), startTick);
}

int32_t start() {
    return StartOn(MonotonicMilliseconds);
}

int32_t stop(int32_t startTick) {
    return StopOn(MonotonicMilliseconds, startTick);
}

int32_t ElapsedTicks(int32_t now, int32_t startTick) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(startTick));
}

} // namespace kommaflink
