#pragma once
// Recognising a typical mistake in a wrong answer. Every pattern predicts, from the task alone, the
// answers a child who holds that idea would give; an answer shows a pattern when it equals one of
// its predictions as a number. A prediction that equals the right answer says nothing about the
// child and is dropped. All arithmetic is exact.

#include "core/diagnosis/MistakePattern.h"
#include "core/exercise/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

struct MistakePrediction {
    MistakePattern Pattern;
    // The predicted answer in canonical form: a number as ValueText writes it, or the sign of a
    // comparison ("<", "=", ">").
    std::string Answer;
};

// The predictions of every pattern that applies to the task, in the table order of the patterns,
// without those that equal the right answer. Empty for kinds without patterns (clever additions,
// clicks on the number line).
std::vector<MistakePrediction> PredictMistakes(const Task& task);

// Every pattern that predicts the answer, in table order; empty when the answer is right, is no
// number (or no sign, for comparisons) or no pattern predicts it. The answer is the typed text
// after NormalizeAnswer.
std::vector<MistakePattern> Diagnose(const Task& task, std::string_view normalisedWrongAnswer);

// The hint line for the most specific of the patterns (the first), "" for none.
std::string_view HintFor(const std::vector<MistakePattern>& patterns);

// What the correction dialog shows below the worked solution for the most specific pattern: its line
// and, for some patterns, a drawing of the task's numbers.
struct MistakeHint {
    enum class Figure {
        None,
        Columns,         // First and Second written one below the other, commas aligned, Result below
        CarryColumns,    // the same with the small carries (or borrows) of the written sum or difference
        PlaceValueTable, // First and Second in a table of places (Einer | Zehntel | …)
        PlaceValueSum,   // First, Second and Result in a table of places, the operation before Second
    };
    MistakePattern Pattern = MistakePattern::CommaSeparates;
    std::string_view Line;
    Figure Drawing = Figure::None;
    Decimal First;
    Decimal Second;
    Decimal Result;
    Operation Op = Operation::Plus; // the sign written before Second in the columns
};

// The hint for a wrong answer; nothing when no pattern predicts it.
std::optional<MistakeHint> HintForAnswer(const Task& task, std::string_view normalisedWrongAnswer);
// The same from the answer's patterns as Diagnose found them (the session has them for every answer).
std::optional<MistakeHint> HintForPatterns(const Task& task, const std::vector<MistakePattern>& patterns);

// The right answer of the task in canonical form (as PredictMistakes writes answers); empty for a
// click on the number line.
std::string RightAnswerText(const Task& task);

// The canonical text of the value mantissa × 10^exponent: no grouping blanks, no trailing zeros
// after the comma, no bare comma ("1,5", "-0,07", "500", "0").
std::string ValueText(int64_t mantissa, int32_t exponent);

} // namespace kommaflink
