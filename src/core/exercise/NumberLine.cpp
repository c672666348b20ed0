/*
 * Computes where the parts of a number line stand, what its labels say and what a click on it
 * means. Ticks, target and click test share one formula, NumberLineLeft plus steps times
 * StepWidth, so a change to it must reach all of them. The functions keep no state; the caller
 * acts on the returned click result.
 */
#include "core/exercise/NumberLine.h"

#include "core/exercise/TaskTexts.h"
#include "core/number/Decimal.h"
#include "core/number/TextTools.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kommaflink {

int32_t RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return static_cast<int32_t>(std::nearbyint(value));
}

void SetNumberLine(NumberLinePicture& line, int32_t startLabel, int32_t labelExponent, int32_t targetSteps,
                   int32_t stepWidth) {
    line.StartLabel = startLabel;
    line.LabelExponent = labelExponent;
    line.TargetSteps = targetSteps;
    line.StepWidth = stepWidth;
}

// Same formula as the small ticks, so the target stands exactly on one: 23 steps of 6 pixels give
// column 148.
int32_t TargetColumn(const NumberLinePicture& line) {
    return line.TargetSteps * line.StepWidth + NumberLineLeft;
}

int32_t AxisRight(double scaleFactor) {
    return NumberLineLeft + RoundHalfEven(430 * scaleFactor);
}

// At scale 1.5 the offset 40.5 rounds to 40, which gives 34.
int32_t ArrowTop(double scaleFactor) {
    return NumberLineLabelTop - RoundHalfEven(27 * scaleFactor);
}

std::vector<NumberLineTick> NumberLineTicks(const NumberLinePicture& line) {
    std::vector<NumberLineTick> ticks;
    ticks.reserve(108 + 22 + 11);
    for (int32_t k = 0; k <= 107; ++k) {
        ticks.push_back({TickSize::Small, NumberLineLeft + k * line.StepWidth, 65});
    }
    // Every fifth small tick is overlaid by a medium one and every tenth by a big one; a smaller
    // Top means a longer line.
    for (int32_t k = 0; k <= 21; ++k) {
        ticks.push_back({TickSize::Medium, NumberLineLeft + 5 * k * line.StepWidth, 61});
    }
    for (int32_t k = 0; k <= 10; ++k) {
        ticks.push_back({TickSize::Big, NumberLineLeft + 10 * k * line.StepWidth, 57});
    }
    return ticks;
}

std::string NumberLineLabel(const NumberLinePicture& line, int32_t k) {
    Decimal n;
    n.mantissa = line.StartLabel + k;
    n.exponent = line.LabelExponent;
    // Builds the text from mantissa and exponent, so it must follow both assignments.
    UpdateText(n);
    return n.text;
}

NumberLineClickResult NumberLineClick(const Task& task, bool solved, int32_t x, int32_t y) {
    NumberLineClickResult result;
    if (LayoutOf(task.DrawnKind) != TaskLayout::NumberLineClick) {
        return result;
    }
    result.SetsAnswerBox = true;
    if (y < NumberLineClickTop || y > NumberLineClickBottom) {
        return result; // empties the answer box, no answer
    }
    if (solved) {
        // A second click that arrives after a hit, before the next task exists: the task is
        // already solved, so the click must not count.
        result.SetsAnswerBox = false;
        return result;
    }
    const int32_t target = TargetColumn(std::get<NumberLineData>(task.Content).Picture);
    // The subtraction is done in 64 bits so that an extreme x cannot overflow. Target 148 accepts
    // 146 … 150.
    if (std::abs(static_cast<int64_t>(x) - target) <= NumberLineHitTolerance) {
        result.AnswerBoxText = "ok";
        result.Hit = true;
    } else {
        result.AnswerBoxText = GroupDigits(x);
    }
    // Hits and misses both get here, so a miss is submitted as an answer too.
    result.Evaluate = true;
    return result;
}

} // namespace kommaflink
