/*
 * Gives callers a plain C interface to the reward code: each exported function forwards to a
 * kommaflink function, and the picture request draws its row from a generator seeded anew on each
 * call.
 */
#include "app/ExportedFunctions.h"

#include "core/platform/Clock.h"
#include "core/rewards/AnimationInfo.h"
#include "core/rewards/RewardTable.h"
#include "core/rewards/Stopwatch.h"
#include "ui/RewardPictures.h"

namespace kommaflink {

void ChooseRewardPictures(Random& random, QImage** Picture1, QImage** Picture2, int32_t* StepX,
                          int32_t* StepY, int32_t* ExtraDelay) {
    // The access is bounds-checked: a row number outside the table, negative ones included, throws
    // instead of reading past its end.
    const RewardAnimation& row = RewardAnimations().at(static_cast<size_t>(ChooseRewardRow(random)));
    // Each number is optional; a null pointer skips just that one.
    if (StepX != nullptr) {
        *StepX = row.StepX;
    }
    if (StepY != nullptr) {
        *StepY = row.StepY;
    }
    if (ExtraDelay != nullptr) {
        *ExtraDelay = row.ExtraDelay;
    }
    // The pointers are followed one level here, so the loader gets the caller's own image objects.
    LoadRewardPictures(row, Picture1 != nullptr ? *Picture1 : nullptr,
                       Picture2 != nullptr ? *Picture2 : nullptr);
}

} // namespace kommaflink

extern "C" {

const char* GetAnimInfo() {
    return kommaflink::AnimInfoText();
}

int32_t stop(int32_t startTick) {
    // The namespace must be spelled out: a bare stop would name this exported function and call
    // itself without end.
    return kommaflink::stop(startTick);
}

int32_t start() {
    return kommaflink::start();
}

void GetThePicture(QImage** Picture1, QImage** Picture2, int32_t* StepX, int32_t* StepY,
                   int32_t* ExtraDelay) {
    // Every reward is drawn from a generator seeded from the time of day, as in a run.
    kommaflink::Random random;
    random.Seed(kommaflink::ClockSeed());
    kommaflink::ChooseRewardPictures(random, Picture1, Picture2, StepX, StepY, ExtraDelay);
}
}
