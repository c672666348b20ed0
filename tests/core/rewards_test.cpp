/*
 * Checks three separate things: the table of reward pictures with the draw and frame placement
 * built on it, the millisecond stopwatch, and the long text that AnimInfoText returns. The table
 * tests walk RewardAnimations() directly or reach a row through RewardIndex with given numbers,
 * while the frequency test runs the real draw on a seeded Random, so it gives the same counts each
 * time. The first stopwatch test passes HandClock, which reads the shared handClockNow, so the
 * time has to be set before StartOn or StopOn is called.
 */
#include "core/rewards/AnimationInfo.h"
#include "core/rewards/RewardTable.h"
#include "core/rewards/Stopwatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace kommaflink {
namespace {

TEST(RewardTable, EveryBitmapBelongsToExactlyOneRow) {
    std::set<std::string_view> names;
    for (const RewardAnimation& row : RewardAnimations()) {
        names.insert(row.Picture1);
        names.insert(row.Picture2);
        // The pair differs only in its last character, "1" then "2".
        ASSERT_EQ(row.Picture1.size(), row.Picture2.size()) << row.Picture1;
        EXPECT_EQ(row.Picture1.substr(0, row.Picture1.size() - 1),
                  row.Picture2.substr(0, row.Picture2.size() - 1));
        EXPECT_EQ(row.Picture1.back(), '1');
        EXPECT_EQ(row.Picture2.back(), '2');
    }
    // The set drops duplicates: 29 rows with two pictures each give 58 names, and a bitmap used
    // twice would leave fewer.
    EXPECT_EQ(names.size(), 58u);
}

// The two numbers handed to RewardIndex and what the chosen row must hold. In the cases below hare
// matters for draw 20: hare 0 gives KY_HASE1, hare 4 gives YD_HASE1.
struct RowCase {
    int32_t draw;
    int32_t hare;
    std::string_view picture1;
    int32_t stepX, stepY, delay;
};

TEST(RewardTable, DrawsMapToTheirRows) {
    const RowCase cases[] = {
        {0, 0, "DANCE_1", 0, 0, 40},   {2, 0, "AUTO_1", 3, 0, 0},      {6, 0, "SHUTTLE_1", 0, 3, 0},
        {7, 0, "STIEFEL_1", 2, -1, 0}, {17, 0, "BIKE_1", 0, -1, 180},  {19, 0, "JOG_1", 0, 0, 120},
        {20, 0, "KY_HASE1", 0, 0, 75}, {20, 4, "YD_HASE1", 0, 0, 100}, {21, 0, "EI_1", 0, 0, 250},
        {24, 0, "JIB_1", 0, 0, 350},
    };
    for (const RowCase& c : cases) {
        const RewardAnimation& row = RewardAnimations()[static_cast<size_t>(RewardIndex(c.draw, c.hare))];
        EXPECT_EQ(row.Picture1, c.picture1) << "draw " << c.draw << "/" << c.hare;
        EXPECT_EQ(row.StepX, c.stepX) << c.picture1;
        EXPECT_EQ(row.StepY, c.stepY) << c.picture1;
        EXPECT_EQ(row.ExtraDelay, c.delay) << c.picture1;
    }
    // Row 8 is fetched by position, so a row inserted before it breaks this check. Its two
    // pictures differ in height.
    const RewardAnimation& ele = RewardAnimations()[8];
    EXPECT_EQ(ele.Picture1, "ELE_1");
    EXPECT_EQ(ele.Height1, 106);
    EXPECT_EQ(ele.Height2, 102);
}

// The 25 draw values are equally likely, so each gets about 125000 / 25 = 5000. Draw 20 is shared
// by five hares, which leaves 5000 / 5 = 1000 for each; 24 single rows and 5 hares make the 29
// names.
TEST(RewardChoice, SingleRowsAreTwentyFiveTimesAsLikelyAsAFifthOfTheHares) {
    Random random(7);
    std::map<std::string_view, int> counts;
    constexpr int Draws = 125000;
    for (int i = 0; i < Draws; ++i) {
        ++counts[ChooseRewardAnimation(random).Picture1];
    }
    // The size is checked before the lookups below, because operator[] would add a missing name
    // and change it.
    EXPECT_EQ(counts.size(), 29u);
    // Expected 5000 for a single row and 1000 for a hare; the bounds are many deviations wide.
    EXPECT_NEAR(counts["AUTO_1"], 5000, 400);
    EXPECT_NEAR(counts["JIB_1"], 5000, 400);
    EXPECT_NEAR(counts["KY_HASE1"], 1000, 150);
    EXPECT_NEAR(counts["YD_HASE1"], 1000, 150);
}

struct FrameCase {
    std::string_view name;
    int32_t frame;
    int32_t x, y;
};

TEST(RewardFrames, MovingRowsStepPerFrame) {
    // Area height 201 (the designed picture area): frame 0 sits at (50, 51).
    const FrameCase cases[] = {
        {"AUTO", 0, 50, 51},    {"AUTO", 1, 53, 51},     {"AUTO", 15, 95, 51},
        {"SHUTTLE", 0, 50, 51}, {"SHUTTLE", 1, 50, 48},  {"SHUTTLE", 15, 50, 6},
        {"STIEFEL", 1, 52, 52}, {"STIEFEL", 15, 80, 66}, {"DANCE", 9, 50, 51},
    };
    // A positive StepX moves right and a positive StepY moves up, since y counts downwards.
    // STIEFEL has steps 2 and -1, so frame 15 is at 50 + 15 * 2 = 80 and 51 + 15 = 66; SHUTTLE
    // with StepY 3 ends at 51 - 45 = 6.
    for (const FrameCase& c : cases) {
        const RewardAnimation* row = nullptr;
        for (const RewardAnimation& r : RewardAnimations()) {
            // The underscore is part of the comparison, so a longer name that merely begins the
            // same does not match.
            if (r.Picture1.substr(0, c.name.size() + 1) == std::string(c.name) + "_") {
                row = &r;
            }
        }
        ASSERT_NE(row, nullptr) << c.name;
        const RewardFramePosition pos = RewardFramePlacement(c.frame, row->StepX, row->StepY, 201);
        EXPECT_EQ(pos.X, c.x) << c.name << " frame " << c.frame;
        EXPECT_EQ(pos.Y, c.y) << c.name << " frame " << c.frame;
    }
}

TEST(RewardFrames, FirstFrameShowsTheSecondPictureThenTheyAlternate) {
    for (int32_t k = 0; k < RewardFrameCount; ++k) {
        EXPECT_EQ(RewardFramePlacement(k, 0, 0, 201).FirstPicture, k % 2 == 1) << k;
    }
    // Frame numbers start at 0: 15 still belongs to the animation, 16 is the first one past its
    // end.
    EXPECT_FALSE(RewardAnimationDone(15));
    EXPECT_TRUE(RewardAnimationDone(16));
}

// A hand-set clock: the test moves it, nothing waits.
int32_t handClockNow = 0;
int32_t HandClock() {
    return handClockNow;
}

TEST(Stopwatch, StopGivesTheMillisecondsOfTheClockSinceStart) {
    handClockNow = 1000;
    const int32_t t = StartOn(HandClock);
    EXPECT_EQ(t, 1000);
    EXPECT_EQ(StopOn(HandClock, t), 0);
    handClockNow += 30;
    EXPECT_EQ(StopOn(HandClock, t), 30);
    handClockNow = INT32_MAX;
    const int32_t late = StartOn(HandClock);
    // From INT32_MAX one tick leads to INT32_MIN and nine more to this value, hence 10.
    handClockNow = INT32_MIN + 9; // the 32-bit counter wrapped
    EXPECT_EQ(StopOn(HandClock, late), 10);
}

// The program's stopwatch runs on the monotonic clock: it never goes back.
TEST(Stopwatch, ProgramStopwatchNeverRunsBackwards) {
    const int32_t t = start();
    const int32_t first = stop(t);
    // Real time passes between the calls, so only the order of the readings can be checked, not
    // exact values.
    EXPECT_GE(first, 0);
    EXPECT_GE(stop(t), first);
}

TEST(Stopwatch, ElapsedSurvivesTheCounterWrapping) {
    // The later reading comes first. Four ticks lead to INT32_MAX, one wraps to INT32_MIN and five
    // follow, 10 in all.
    EXPECT_EQ(ElapsedTicks(INT32_MIN + 5, INT32_MAX - 4), 10);
    EXPECT_EQ(ElapsedTicks(3, -2), 5);
    EXPECT_EQ(ElapsedTicks(1000, 1000), 0);
}

TEST(AnimInfo, TwentyThreeCarriageReturnLinesInWindows1252) {
    const char* text = AnimInfoText();
    // Compares the pointers, not the characters: each call must hand out the same buffer.
    EXPECT_EQ(text, AnimInfoText());
    const std::string s(text); // stops at the terminating NUL
    EXPECT_EQ(s.find('\n'), std::string::npos);
    // The carriage returns stand between the lines and none follows the last, so 23 lines have 22.
    EXPECT_EQ(std::count(s.begin(), s.end(), '\r'), 22);
    EXPECT_NE(s.back(), '\r');
    EXPECT_EQ(text[s.size()], '\0');
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // text starts.
    EXPECT_EQ(s.rfind("  Ein besonderes Dankesch\xF6n f\xFCr die Mitarbeit", 0), 0u);
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" would become part of it.
    EXPECT_NE(s.find("\r      2.) Ungef\xE4hre Bildgr\xF6\xDF"
                     "e: 100 x 100 Pixel\r"),
              std::string::npos);
    EXPECT_NE(s.find("\r\r  Vielen Dank f\xFCr alle Beitr\xE4ge und Anregungen!\r\r  "), std::string::npos);
    // No address that nobody answers.
    for (const char* invented : {"@", "example", "http"}) {
        EXPECT_EQ(s.find(invented), std::string::npos) << invented;
    }
}

} // namespace
} // namespace kommaflink
