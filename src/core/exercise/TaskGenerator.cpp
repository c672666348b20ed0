#include "core/exercise/TaskGenerator.h"

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskTexts.h"
#include "core/exercise/generators/Generators.h"
#include "core/number/Decimal.h"

#include <array>
#include <string>

namespace kommaflink {

namespace {

// How the dispatcher treats a drawn kind: its generator and which part of A op B = C an equation
// asks.
enum class Gap { None, Result, Operand };

struct DrawnKindGenerator {
    ExerciseKind Kind;
    GenerateTask Generate;
    Gap AskedPart = Gap::None;
};

using EK = ExerciseKind;
constexpr std::array<DrawnKindGenerator, 20> Generators{{
    {EK::PlusSimple, MakeAdditionTask, Gap::Result},
    {EK::PlusWithGap, MakeAdditionTask, Gap::Operand},
    {EK::MinusSimple, MakeSubtractionTask, Gap::Result},
    {EK::MinusWithGap, MakeSubtractionTask, Gap::Operand},
    {EK::TimesSimple, MakeMultiplicationTask, Gap::Result},
    {EK::TimesWithGap, MakeMultiplicationTask, Gap::Operand},
    {EK::DivideSimple, MakeDivisionTask, Gap::Result},
    {EK::DivideWithGap, MakeDivisionTask, Gap::Operand},
    {EK::CleverAddition, MakeCleverAdditionTask},
    {EK::OrderOfOperations, MakeOrderOfOperationsTask},
    {EK::Brackets, MakeBracketsTask},
    {EK::Comparison, MakeComparisonTask},
    {EK::NumberLineRead, MakeNumberLineReadTask},
    {EK::NumberLineShow, MakeNumberLineShowTask},
    {EK::PlaceValue, MakePlaceValueTask},
    {EK::RoundTenths, MakeRoundTenthsTask},
    {EK::RoundHundredths, MakeRoundHundredthsTask},
    {EK::RoundThousandths, MakeRoundThousandthsTask},
    {EK::RoundMixed, MakeRoundMixedTask},
    {EK::FractionToDecimal, MakeFractionTask},
}};

// Every drawn kind of the kinds table has a generator.
constexpr const DrawnKindGenerator* FindGenerator(ExerciseKind drawnKind) {
    for (const DrawnKindGenerator& g : Generators) {
        if (g.Kind == drawnKind) {
            return &g;
        }
    }
    return nullptr;
}

constexpr bool EveryDrawnKindHasAGenerator() {
    for (const ExerciseKindRow& row : ExerciseKinds) {
        for (int32_t i = 0; i < DrawnKindCount(row); ++i) {
            if (FindGenerator(row.DrawnKinds[static_cast<size_t>(i)]) == nullptr) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EveryDrawnKindHasAGenerator());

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
        const DrawnKindGenerator& generator = *FindGenerator(drawn);
        task.DrawnKind = drawn;
        task.GapPosition = 0;
        if (generator.AskedPart == Gap::Result) {
            task.GapPosition = 3;
        } else if (generator.AskedPart == Gap::Operand) {
            task.GapPosition = 1 + random.Next(2);
        }
        task.Content = generator.Generate(request, task.TaskLevel, random);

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
