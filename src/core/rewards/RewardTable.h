#pragma once
// Reward animations: the table of picture pairs, the choice of one, and where each
// frame of an animation is drawn. Pictures themselves are loaded by the window layer.

#include "core/number/Random.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kommaflink {

struct RewardAnimation {
    std::string_view Picture1; // resource name, shown on odd frames
    std::string_view Picture2; // shown on even frames, so it is the first one seen
    int32_t Width1 = 0;
    int32_t Height1 = 0;
    int32_t Width2 = 0;
    int32_t Height2 = 0;
    int32_t StepX = 0;      // pixels to the right per frame
    int32_t StepY = 0;      // pixels upwards per frame
    int32_t ExtraDelay = 0; // milliseconds on top of RewardBaseInterval
};

inline constexpr int32_t RewardBaseInterval = 125;
inline constexpr int32_t RewardFrameCount = 16;
inline constexpr int32_t RewardAnimationCount = 29;

// The 29 rows in table order: the 20 single rows 0..19, the five hares, then 21..24.
const std::array<RewardAnimation, RewardAnimationCount>& RewardAnimations();

// Row index for a first draw 0..24 and, for 20, the hare draw 0..4.
int32_t RewardIndex(int32_t draw, int32_t hareDraw);

// Draws one row: 0..24 uniformly, and for 20 one of the five hares uniformly.
int32_t ChooseRewardRow(Random& random);
const RewardAnimation& ChooseRewardAnimation(Random& random);

struct RewardFramePosition {
    int32_t X = 0;
    int32_t Y = 0;
    bool FirstPicture = false; // Picture1 on odd frames, Picture2 on even ones
};

// Where frame k (0-based) of an animation goes in an area of the given height.
RewardFramePosition RewardFramePlacement(int32_t frame, int32_t stepX, int32_t stepY, int32_t areaHeight);

// After this many frames drawn the animation is over and the area is cleared.
inline bool RewardAnimationDone(int32_t framesDrawn) {
    return framesDrawn >= RewardFrameCount;
}

} // namespace kommaflink
