#pragma once
// The four functions the program exports by name (ordinals 1 to 4 on Windows):
// the animation information text, the stopwatch and the reward choice.

#include "core/number/Random.h"

#include <cstdint>

class QImage;

#if defined(_WIN32)
#define KOMMAFLINK_EXPORT __declspec(dllexport)
#else
#define KOMMAFLINK_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Windows-1252 text, lines separated by a carriage return, NUL-terminated; same pointer every call.
KOMMAFLINK_EXPORT const char* GetAnimInfo();

// Milliseconds since startTick, a value that start() returned.
KOMMAFLINK_EXPORT int32_t stop(int32_t startTick);

// The millisecond tick counter.
KOMMAFLINK_EXPORT int32_t start();

// Reseeds the program's generator from the time of day, then ChooseRewardPictures. Chooses a
// reward animation and loads its two pictures into the caller's images
// (*Picture1, *Picture2 must point to existing images; they are filled, never replaced).
KOMMAFLINK_EXPORT void GetThePicture(QImage** Picture1, QImage** Picture2, int32_t* StepX, int32_t* StepY,
                                     int32_t* ExtraDelay);
}

namespace kommaflink {

// The reward choice behind GetThePicture with a generator of the caller's: the row the Session
// would draw, its numbers into StepX, StepY, ExtraDelay and its pictures into *Picture1, *Picture2.
void ChooseRewardPictures(Random& random, QImage** Picture1, QImage** Picture2, int32_t* StepX,
                          int32_t* StepY, int32_t* ExtraDelay);

} // namespace kommaflink
