#include "core/exercise/TaskGenerator.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/generators/Equation.h"
#include "core/exercise/generators/Expression.h"
#include "core/number/Decimal.h"
#include "core/number/TextCut.h"
#include "core/number/TextTools.h"

#include <array>
#include <string>

namespace kommaflink {

namespace {

constexpr int32_t MaxTextLength = 80;

// How the dispatcher treats a drawn kind: its generator, which part of A op B = C an equation
// asks, and whether the help points to written calculation.
enum class Gap { None, Result, Operand };

struct DrawnKindGenerator {
    ExerciseKind Kind;
    void (*Generate)(const TaskRequest& request, Task& task, Random& random, Equation& eq);
    Gap AskedPart = Gap::None;
    bool WrittenHelp = false;
};

using EK = ExerciseKind;
constexpr std::array<DrawnKindGenerator, 20> Generators{{
    {EK::PlusSimple, [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Addition(q, t, r, eq); },
     Gap::Result, true},
    {EK::PlusWithGap, [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Addition(q, t, r, eq); },
     Gap::Operand, true},
    {EK::MinusSimple,
     [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Subtraction(q, t, r, eq); }, Gap::Result,
     true},
    {EK::MinusWithGap,
     [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Subtraction(q, t, r, eq); }, Gap::Operand,
     true},
    {EK::TimesSimple,
     [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Multiplication(q, t, r, eq); },
     Gap::Result},
    {EK::TimesWithGap,
     [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Multiplication(q, t, r, eq); },
     Gap::Operand},
    {EK::DivideSimple, [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Division(q, t, r, eq); },
     Gap::Result},
    {EK::DivideWithGap, [](const TaskRequest& q, Task& t, Random& r, Equation& eq) { Division(q, t, r, eq); },
     Gap::Operand},
    {EK::CleverAddition, [](const TaskRequest&, Task& t, Random& r, Equation&) { CleverAddition(t, r); }},
    {EK::OrderOfOperations,
     [](const TaskRequest& q, Task& t, Random& r, Equation&) { ExpressionTask(q, t, r, false); }},
    {EK::Brackets,
     [](const TaskRequest& q, Task& t, Random& r, Equation&) { ExpressionTask(q, t, r, true); }},
    {EK::Comparison, [](const TaskRequest& q, Task& t, Random& r, Equation&) { Comparison(q, t, r); }},
    {EK::NumberLineRead,
     [](const TaskRequest& q, Task& t, Random& r, Equation&) { MakeNumberLineTask(q, t, r, false); }},
    {EK::NumberLineShow,
     [](const TaskRequest& q, Task& t, Random& r, Equation&) { MakeNumberLineTask(q, t, r, true); }},
    {EK::PlaceValue, [](const TaskRequest&, Task& t, Random& r, Equation&) { MakePlaceValueTask(t, r); }},
    {EK::RoundTenths, [](const TaskRequest&, Task& t, Random& r, Equation&) { MakeRoundingTask(t, r, 1); }},
    {EK::RoundHundredths,
     [](const TaskRequest&, Task& t, Random& r, Equation&) { MakeRoundingTask(t, r, 2); }},
    {EK::RoundThousandths,
     [](const TaskRequest&, Task& t, Random& r, Equation&) { MakeRoundingTask(t, r, 3); }},
    {EK::RoundMixed,
     [](const TaskRequest&, Task& t, Random& r, Equation&) { MakeRoundingTask(t, r, 1 + r.Next(3)); }},
    {EK::FractionToDecimal,
     [](const TaskRequest& q, Task& t, Random& r, Equation&) { MakeFractionTask(q, t, r); }},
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

// The parts of A op B = C the child sees around the answer box, and the asked number.
void ShowEquation(Task& task, const Equation& eq) {
    switch (task.GapPosition) {
    case 1:
        task.CorrectAnswer = eq.A.text;
        task.LeftText.clear();
        task.RightText = eq.Op + eq.B.bracketText + " = " + eq.C.bracketText;
        break;
    case 2:
        task.CorrectAnswer = eq.B.text;
        task.LeftText = eq.A.bracketText + eq.Op;
        task.RightText = " = " + eq.C.bracketText;
        break;
    default:
        task.CorrectAnswer = eq.C.text;
        task.LeftText = CutText(eq.A.bracketText + eq.Op + eq.B.bracketText + " = ", MaxTextLength);
        task.RightText.clear();
        break;
    }
    task.CorrectAnswer = CutText(task.CorrectAnswer, MaxTextLength);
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
    Equation eq;
    for (;;) {
        ++task.AttemptCount;
        const ExerciseKind drawn = kind.DrawnKinds[static_cast<size_t>(random.Next(choices))];
        const DrawnKindGenerator& generator = *FindGenerator(drawn);
        const TaskLayout layout = LayoutOf(drawn);
        task.DrawnKind = drawn;
        task.GapPosition = 1;
        if (generator.AskedPart == Gap::Result) {
            task.GapPosition = 3;
        } else if (generator.AskedPart == Gap::Operand) {
            task.GapPosition = 1 + random.Next(2);
        }
        task.HelpText = generator.WrittenHelp ? "Rechne schriftlich untereinander!"
                                              : "Hierfür ist keine Hilfe verfügbar!";

        generator.Generate(request, task, random, eq);
        if (layout == TaskLayout::Equation) {
            ShowEquation(task, eq);
        } else if (layout == TaskLayout::Comparison) {
            task.LeftText = task.TaskText; // the no-repeat rule compares the shown task
        }

        // Clever additions may repeat: their few shapes would otherwise soon run out.
        const bool changed =
            task.LeftText != request.PreviousLeftText || drawn == ExerciseKind::CleverAddition;
        const bool placesOk =
            !AnswerPlacesFollowLevel(layout) || DecimalPlaces(task.CorrectAnswer) <= task.TaskLevel + 1;
        if (changed && placesOk) {
            break;
        }
    }

    switch (kind.Layout) {
    case TaskLayout::NumberLineRead:
        task.SolutionText = task.LeftText;
        break;
    case TaskLayout::Rounding:
    case TaskLayout::Fraction:
        task.SolutionText = task.CorrectAnswer;
        break;
    case TaskLayout::Equation:
    case TaskLayout::Expression:
        task.SolutionText = task.LeftText + task.CorrectAnswer + task.RightText;
        break;
    case TaskLayout::Comparison:
    case TaskLayout::NumberLineClick:
    case TaskLayout::PlaceValue:
        break; // the generator wrote it
    }
    return task;
}

} // namespace kommaflink
