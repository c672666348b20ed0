/*
 * Holds the table of reward animations, picks a row at random and computes where a frame is
 * placed. The pick has two stages: a first draw selects a single row or the group of hares, and a
 * second draw selects the hare. RewardIndex turns both numbers into a row, so it depends on the
 * order and size of the table.
 */
#include "core/rewards/RewardTable.h"

#include "core/platform/Clock.h"

namespace kommaflink {

namespace {

constexpr RewardAnimation Row(std::string_view p1, std::string_view p2, int32_t w, int32_t h, int32_t stepX,
                              int32_t stepY, int32_t delay) {
    // Enters one size twice; a row whose two sizes differ, such as ELE_1, is written out in full.
    return RewardAnimation{p1, p2, w, h, w, h, stepX, stepY, delay};
}

// The hares must stay together at rows 20 to 24, where RewardIndex expects them. A new row also
// needs a larger first draw in ChooseRewardRow, or the last row is never reached.
constexpr std::array<RewardAnimation, RewardAnimationCount> Animations = {{
    Row("DANCE_1", "DANCE_2", 100, 108, 0, 0, 40),
    Row("PLANE_1", "PLANE_2", 100, 100, 2, 1, 0),
    Row("AUTO_1", "AUTO_2", 100, 100, 3, 0, 0),
    Row("LAMPE_1", "LAMPE_2", 100, 105, 0, 0, 0),
    Row("V_1", "V_2", 100, 100, 0, 0, 0),
    Row("DAUM_1", "DAUM_2", 100, 100, 0, 0, 0),
    Row("SHUTTLE_1", "SHUTTLE_2", 80, 105, 0, 3, 0),
    Row("STIEFEL_1", "STIEFEL_2", 100, 100, 2, -1, 0),
    RewardAnimation{"ELE_1", "ELE_2", 92, 106, 92, 102, 0, 0, 40},
    Row("PIG_1", "PIG_2", 100, 100, 3, 0, 30),
    Row("BEE_1", "BEE_2", 95, 105, 0, 0, 80),
    Row("HUND_QV1", "HUND_QV2", 120, 119, 0, 0, 120),
    Row("HUND_WT1", "HUND_WT2", 120, 120, 0, 0, 120),
    Row("HUND_PN1", "HUND_PN2", 120, 120, 0, 0, 120),
    Row("TOMATO_1", "TOMATO_2", 102, 71, 0, 0, 120),
    Row("HUHN_1", "HUHN_2", 126, 93, 0, 0, 120),
    Row("STEIN_1", "STEIN_2", 100, 100, 0, 0, 120),
    Row("BIKE_1", "BIKE_2", 80, 106, 0, -1, 180),
    Row("RAK_1", "RAK_2", 114, 87, 2, 1, 20),
    Row("JOG_1", "JOG_2", 54, 150, 0, 0, 120),
    Row("KY_HASE1", "KY_HASE2", 110, 90, 0, 0, 75),
    Row("WT_HASE1", "WT_HASE2", 125, 80, 0, 0, 200),
    Row("QV_HASE1", "QV_HASE2", 128, 72, 0, 0, 150),
    Row("ZG_HASE1", "ZG_HASE2", 123, 77, 0, 0, 100),
    Row("YD_HASE1", "YD_HASE2", 101, 68, 0, 0, 100),
    Row("EI_1", "EI_2", 60, 100, 0, 0, 250),
    Row("PANDA_1", "PANDA_2", 52, 82, 0, 0, 200),
    Row("PINGU_1", "PINGU_2", 76, 86, 0, 0, 200),
    Row("JIB_1", "JIB_2", 100, 100, 0, 0, 350),
}};

constexpr int32_t HareDraw = 20;
constexpr int32_t HareCount = 5;

} // namespace

const std::array<RewardAnimation, RewardAnimationCount>& RewardAnimations() {
    return Animations;
}

// Expects draw from 0 to 24 and hareDraw from 0 to 4. Draw 19 gives row 19, draw 20 with hareDraw
// 3 gives row 23, and draw 21 gives 21 + 5 - 1 = 25.
int32_t RewardIndex(int32_t draw, int32_t hareDraw) {
    if (draw < HareDraw) {
        return draw;
    }
    if (draw == HareDraw) {
        return HareDraw + hareDraw;
    }
    // The hares take five rows where the first draw has one.
    return draw + HareCount - 1;
}

int32_t ChooseRewardRow(Random& random) {
    const int32_t draw = random.Next(25);
    // The second number is taken from random only for the hares.
    const int32_t hare = draw == HareDraw ? random.Next(HareCount) : 0;
    return RewardIndex(draw, hare);
}

const RewardAnimation& ChooseRewardAnimation(Random& random) {
    return Animations[static_cast<size_t>(ChooseRewardRow(random))];
}

// A positive stepY lowers the second value: frame 10 with steps 2 and 1 in an area 400 high gives
// 70, 240 and false.
RewardFramePosition RewardFramePlacement(int32_t frame, int32_t stepX, int32_t stepY, int32_t areaHeight) {
    return RewardFramePosition{50 + frame * stepX, areaHeight - 150 - frame * stepY, frame % 2 != 0};
}

} // namespace kommaflink
