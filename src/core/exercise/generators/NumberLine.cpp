// Number line tasks: reading the number at the arrow, and clicking on a number.

#include "core/exercise/TaskGenerator.h"
#include "core/exercise/generators/Basics.h"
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

int32_t TargetColumn(const NumberLinePicture& line) {
    return line.TargetSteps * line.StepWidth + NumberLineLeft;
}

int32_t AxisRight(double scaleFactor) {
    return NumberLineLeft + RoundHalfEven(430 * scaleFactor);
}

int32_t ArrowTop(double scaleFactor) {
    return NumberLineLabelTop - RoundHalfEven(27 * scaleFactor);
}

std::vector<NumberLineTick> NumberLineTicks(const NumberLinePicture& line) {
    std::vector<NumberLineTick> ticks;
    ticks.reserve(108 + 22 + 11);
    for (int32_t k = 0; k <= 107; ++k) {
        ticks.push_back({TickSize::Small, NumberLineLeft + k * line.StepWidth, 65});
    }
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
    UpdateText(n);
    return n.text;
}

namespace {

// Integer value of the target column held in CorrectAnswer; nothing when it holds none
// (after a hit it is "ok" until the next task replaces it).
std::optional<int32_t> TargetColumnOf(std::string_view correctAnswer) {
    const std::string digits = RemoveChars(correctAnswer, " ");
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

NumberLineClickResult NumberLineClick(ExerciseKind kind, Task& task, int32_t x, int32_t y) {
    NumberLineClickResult result;
    if (LayoutOf(kind) != TaskLayout::NumberLineClick) {
        return result;
    }
    result.SetsAnswerBox = true;
    if (y < NumberLineClickTop || y > NumberLineClickBottom) {
        return result; // empties the answer box, no answer
    }
    const std::optional<int32_t> target = TargetColumnOf(task.CorrectAnswer);
    if (!target) {
        // A second click that arrives after a hit, before the next task exists: the task is
        // already solved, so the click must neither count nor end up in an integer parse error.
        result.SetsAnswerBox = false;
        return result;
    }
    if (std::abs(static_cast<int64_t>(x) - *target) <= NumberLineHitTolerance) {
        task.CorrectAnswer = "ok";
        result.AnswerBoxText = "ok";
        result.Hit = true;
    } else {
        result.AnswerBoxText = GroupDigits(x);
    }
    result.Evaluate = true;
    return result;
}

void MakeNumberLineTask(const TaskRequest& request, Task& task, Random& random, bool click) {
    task.GapPosition = 0;

    Decimal target;
    int32_t stepWidth = 0;
    do {
        target.mantissa = random.Next(99) + 1;
        target.exponent = -random.Next(task.TaskLevel + 1);
        if (target.exponent == 0) {
            target.exponent = -random.Next(task.TaskLevel + 1); // integers are rarer
        }
        UpdateText(target);
        stepWidth = RoundHalfEven((random.Next(5) + 4) * request.ScaleFactor);
    } while (target.mantissa * stepWidth >= NumberLineMaxColumn);

    SetNumberLine(task.NumberLine, target.mantissa / 100, target.exponent + 1, target.mantissa, stepWidth);

    task.QuestionText =
        click ? std::string(NumberLineShowQuestion) + target.text : std::string(NumberLineReadQuestion);
    task.RightText.clear();
    task.NumberText = target.text;
    task.LeftText = task.NumberText;
    task.CorrectAnswer = task.NumberText;

    if (click) {
        task.SolutionText = std::string(NumberLineHints[random.Next(5)]);
        task.NumberText = GroupDigits(TargetColumn(task.NumberLine));
        task.CorrectAnswer = task.NumberText;
    }
}

} // namespace kommaflink
