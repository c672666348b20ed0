#pragma once
// The clocks of the program: the think-time tick counter and the one seed taken from the time.

#include <cstdint>
#include <ctime>

namespace kommaflink {

// Monotonic clock in milliseconds, truncated to a signed 32-bit value (it wraps after ~49 days).
int32_t MonotonicMilliseconds();

// A seed for the random generator from the wall clock; every seeding from the time uses this.
uint64_t ClockSeed();

// The local date and time now, for the result log's line.
std::tm LocalTimeNow();

} // namespace kommaflink
