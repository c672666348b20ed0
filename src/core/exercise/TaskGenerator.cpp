#include "core/number/TextTools.h"
#include "core/number/Decimal.h"
#include "core/exercise/generators/Equation.h"
#include "core/exercise/generators/Expression.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/ExerciseKind.h"
#include "core/number/TextCut.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kommaflink {

namespace {

constexpr int32_t MaxTextLength = 80;

// The generator of one drawn kind. The equation kinds fill eq; the others write the run state.
struct DrawnKindGenerator {
    int32_t DrawnKind;
    void (*Generate)(RunState& state, Random& random, Equation& eq);
};

constexpr std::array<DrawnKindGenerator, 21> Generators{{
    {101, [](RunState& s, Random& r, Equation& eq) { Addition(s, r, eq); }},
    {102, [](RunState& s, Random& r, Equation& eq) { Addition(s, r, eq); }},
    {201, [](RunState& s, Random& r, Equation& eq) { Subtraction(s, r, eq); }},
    {202, [](RunState& s, Random& r, Equation& eq) { Subtraction(s, r, eq); }},
    {301, [](RunState& s, Random& r, Equation& eq) { Multiplication(s, r, eq); }},
    {302, [](RunState& s, Random& r, Equation& eq) { Multiplication(s, r, eq); }},
    {401, [](RunState& s, Random& r, Equation& eq) { Division(s, r, eq); }},
    {402, [](RunState& s, Random& r, Equation& eq) { Division(s, r, eq); }},
    {503, [](RunState& s, Random& r, Equation&) { CleverAddition(s, r); }},
    {511, [](RunState& s, Random& r, Equation&) { ExpressionTask(s, r, false); }},
    {512, [](RunState& s, Random& r, Equation&) { ExpressionTask(s, r, true); }},
    {520, [](RunState& s, Random& r, Equation&) { Comparison(s, r); }},
    {601, [](RunState& s, Random& r, Equation&) { MakeNumberLineTask(s, r, 1); }},
    {602, [](RunState& s, Random& r, Equation&) { MakeNumberLineTask(s, r, 2); }},
    {604, [](RunState& s, Random& r, Equation&) { MakePlaceValueTask(s, r); }},
    {605, [](RunState& s, Random& r, Equation&) { MakeRoundingTask(s, r, 1); }},
    {606, [](RunState& s, Random& r, Equation&) { MakeRoundingTask(s, r, 2); }},
    {607, [](RunState& s, Random& r, Equation&) { MakeRoundingTask(s, r, 3); }},
    {608, [](RunState& s, Random& r, Equation&) { MakeRoundingTask(s, r, 1 + r.Next(3)); }},
    {609, [](RunState& s, Random& r, Equation&) { MakeFractionTask(s, r); }},
    {0, nullptr},
}};

constexpr const DrawnKindGenerator& GeneratorOf(int32_t drawnKind) {
    for (const DrawnKindGenerator& g : Generators) {
        if (g.DrawnKind == drawnKind) {
            return g;
        }
    }
    return Generators.back();
}

// Every drawn kind of the kinds table has a generator.
constexpr bool EveryDrawnKindHasAGenerator() {
    for (const ExerciseKind& kind : ExerciseKinds) {
        for (int32_t i = 0; i < DrawnKindCount(kind); ++i) {
            if (GeneratorOf(kind.DrawnKinds[static_cast<size_t>(i)]).Generate == nullptr) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EveryDrawnKindHasAGenerator());

bool IsEquationKind(int32_t drawnKind) {
    return drawnKind >= 101 && drawnKind <= 402;
}

// The parts of A op B = C the child sees around the answer box, and the asked number.
void ShowEquation(RunState& state, const Equation& eq) {
    TaskRecord& task = state.CurrentTask;
    switch (task.GapPosition) {
    case 1:
        state.CorrectAnswer = eq.A.text;
        task.LeftText.clear();
        task.RightText = eq.Op + eq.B.bracketText + " = " + eq.C.bracketText;
        break;
    case 2:
        state.CorrectAnswer = eq.B.text;
        task.LeftText = eq.A.bracketText + eq.Op;
        task.RightText = " = " + eq.C.bracketText;
        break;
    default:
        state.CorrectAnswer = eq.C.text;
        task.LeftText = CutText(eq.A.bracketText + eq.Op + eq.B.bracketText + " = ", MaxTextLength);
        task.RightText.clear();
        break;
    }
    state.CorrectAnswer = CutText(state.CorrectAnswer, MaxTextLength);
}

} // namespace

int32_t ComputeTaskLevel(int32_t level, int32_t correctCount, int32_t wrongCount) {
    return ClampLevel(level + (correctCount - wrongCount) / 8); // the division truncates toward zero
}

void MakeNextTask(RunState& state, Random& random) {
    const ExerciseKind* kind = FindExerciseKind(state.TaskKind());
    if (kind == nullptr) {
        throw std::invalid_argument("NeueAufgabe: unknown exercise kind " + std::to_string(state.TaskKind()));
    }
    TaskRecord& task = state.CurrentTask;
    state.TaskLevel = ComputeTaskLevel(state.Level, state.CorrectCount, state.WrongCount);
    state.TaskText.clear();
    state.QuestionText.clear();
    task.LeftText.clear();
    task.RightText.clear();
    task.TaskMissed = false;

    const int32_t choices = DrawnKindCount(*kind);
    state.AttemptCount = 0;
    Equation eq;
    for (;;) {
        ++state.AttemptCount;
        const int32_t drawn = kind->DrawnKinds[static_cast<size_t>(random.Next(choices))];
        state.DrawnKind = drawn;
        task.GapPosition = 1;
        if (IsEquationKind(drawn)) {
            task.GapPosition = drawn % 100 == 1 ? 3 : 1 + random.Next(2);
        }
        const bool written = drawn == 101 || drawn == 102 || drawn == 201 || drawn == 202;
        state.HelpText = written ? "Rechne schriftlich untereinander!" : "Hierfür ist keine Hilfe verfügbar!";

        GeneratorOf(drawn).Generate(state, random, eq);
        if (IsEquationKind(drawn)) {
            ShowEquation(state, eq);
        } else if (drawn == 520) {
            task.LeftText = state.TaskText; // the no-repeat rule compares the shown task
        }

        const bool changed = task.LeftText != state.PreviousLeftText || drawn == 503;
        const bool placesOk = DecimalPlaces(state.CorrectAnswer) <= state.TaskLevel + 1 || drawn > 604;
        if (changed && placesOk) {
            break;
        }
    }
    state.PreviousLeftText = task.LeftText;

    const int32_t taskKind = state.TaskKind();
    if (taskKind == 601) {
        task.SolutionText = task.LeftText;
    } else if (taskKind >= 605 && taskKind <= 609) {
        task.SolutionText = state.CorrectAnswer;
    } else if (taskKind != 520 && taskKind != 602 && taskKind != 604) {
        task.SolutionText = task.LeftText + state.CorrectAnswer + task.RightText;
    }
    state.NeedNewTask = false;
}

} // namespace kommaflink
