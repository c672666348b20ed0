#pragma once
// The think-time stopwatch: a millisecond tick counter kept in a signed 32-bit value.
// start() is the start time itself; stop() gives the milliseconds since then.

#include <cstdint>

namespace kommaflink {

// Monotonic clock in milliseconds, truncated to 32 bits.
int32_t start();

// Milliseconds since startTick, a value that start() returned.
int32_t stop(int32_t startTick);

// The stopwatch on another millisecond clock (tests pass a hand-set one): start() and stop() are
// these on the monotonic clock.
using MillisecondClock = int32_t (*)();
int32_t StartOn(MillisecondClock clock);
int32_t StopOn(MillisecondClock clock, int32_t startTick);

// now - startTick in unsigned 32-bit arithmetic, so a wrap of the counter
// between the two readings still gives the elapsed time.
int32_t ElapsedTicks(int32_t now, int32_t startTick);

} // namespace kommaflink
