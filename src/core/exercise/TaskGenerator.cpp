#include "core/exercise/TaskGenerator.h"

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/Decimal.h"

#include <string>

namespace kommaflink {

namespace {

// Rounding and fraction answers have as many places as their task asks, whatever the task level.
bool AnswerPlacesFollowLevel(TaskLayout layout) {
    return layout != TaskLayout::Rounding && layout != TaskLayout::Fraction;
}

} // namespace

int32_t ComputeTaskLevel(int32_t level, int32_t correctCount, int32_t wrongCount) {
    return ClampLevel(level + (correctCount - wrongCount) / 8); // the division truncates toward zero
}

Task NextTask(const TaskRequest& request, Random& random) {
    const ExerciseKindRow& kind = RowOf(request.Kind);
    Task task;
    task.TaskLevel = ComputeTaskLevel(request.Level, request.CorrectCount, request.WrongCount);

    const int32_t choices = DrawnKindCount(kind);
    for (;;) {
        ++task.AttemptCount;
        const ExerciseKind drawn = kind.DrawnKinds[static_cast<size_t>(random.Next(choices))];
        const ExerciseKindRow& drawnRow = RowOf(drawn); // has a generator: checked with the table
        task.DrawnKind = drawn;
        task.GapPosition = 0;
        if (drawnRow.Asked == AskedPart::Result) {
            task.GapPosition = 3;
        } else if (drawnRow.Asked == AskedPart::Operand) {
            task.GapPosition = 1 + random.Next(2);
        }
        task.Content = drawnRow.Generate(request, task.TaskLevel, random);

        // Clever additions may repeat: their few shapes would otherwise soon run out.
        const bool changed =
            drawn == ExerciseKind::CleverAddition || NoRepeatKey(task) != request.PreviousKey;
        const bool placesOk = !AnswerPlacesFollowLevel(LayoutOf(drawn)) ||
                              DecimalPlaces(CorrectAnswerText(task)) <= task.TaskLevel + 1;
        if (changed && placesOk) {
            return task;
        }
    }
}

} // namespace kommaflink
