// Number line tasks: reading the number at the arrow, and clicking on a number.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskTexts.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"
#include "core/number/TextTools.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kommaflink {

namespace {

// Draws until mantissa times step width stays below NumberLineMaxColumn. The step width is 4 to 8
// times ScaleFactor, rounded; a failed try draws all parts afresh, which favours small mantissas.
NumberLineData DrawNumberLine(const TaskRequest& request, int32_t taskLevel, Random& random) {
    NumberLineData line;
    Decimal& target = line.Target;
    int32_t stepWidth = 0;
    do {
        target.mantissa = random.Next(99) + 1;
        target.exponent = -random.Next(taskLevel + 1);
        // At level 1 the second draw cuts the chance of an integer from 1/2 to 1/4; at level 0
        // both draws give 0, so the target is always an integer.
        if (target.exponent == 0) {
            target.exponent = -random.Next(taskLevel + 1); // integers are rarer
        }
        UpdateText(target);
        stepWidth = RoundHalfEven((random.Next(5) + 4) * request.ScaleFactor);
    } while (target.mantissa * stepWidth >= NumberLineMaxColumn);

    // The mantissa is at most 99, so mantissa / 100 is 0; for 0,37 the exponent passed is -1, one
    // above the target's.
    SetNumberLine(line.Picture, target.mantissa / 100, target.exponent + 1, target.mantissa, stepWidth);
    return line;
}

} // namespace

TaskContent MakeNumberLineReadTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    return DrawNumberLine(request, taskLevel, random);
}

TaskContent MakeNumberLineShowTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    NumberLineData line = DrawNumberLine(request, taskLevel, random);
    line.ClickHint = random.Next(static_cast<int32_t>(NumberLineHints.size()));
    return line;
}

} // namespace kommaflink
