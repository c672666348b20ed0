/*
 * Finds which typical mistakes explain a wrong answer and picks the hint for it. PredictMistakes
 * gathers predictions according to the type of the task's content and drops those that match
 * RightAnswerText. Diagnose brings the typed answer into the same form and looks it up among them,
 * and HintForPatterns builds line and drawing from the first pattern found. Answers are compared
 * as strings, so the scheme rests on ValueText giving equal numbers the same text.
 */
#include "core/diagnosis/Diagnosis.h"

#include "core/diagnosis/Predictors.h"
#include "core/exercise/ExerciseKind.h"

#include <algorithm>
#include <type_traits>

namespace kommaflink {

using namespace diagnosis;

// Strips trailing zeros first, then pads or sets the comma by the exponent that is left: 1500 with
// exponent -3 becomes 15 with exponent -1 and is written "1,5".
std::string ValueText(int64_t mantissa, int32_t exponent) {
    if (mantissa == 0) {
        return "0";
    }
    const bool negative = mantissa < 0;
    // Negating as unsigned also works for the smallest int64_t, whose magnitude has no signed
    // counterpart.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(mantissa) : static_cast<uint64_t>(mantissa);
    // Stops at exponent 0, since zeros before the comma belong to the number: 500 with exponent 0
    // stays "500".
    while (exponent < 0 && magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    std::string digits = std::to_string(magnitude);
    if (exponent > 0) {
        digits.append(static_cast<size_t>(exponent), '0');
    } else if (exponent < 0) {
        // Widened before the negation, because the smallest int32_t cannot be negated in its own
        // type.
        const size_t places = static_cast<size_t>(-static_cast<int64_t>(exponent));
        if (digits.size() <= places) {
            // Leaves at least one digit before the comma: 7 with exponent -2 has one digit and two
            // places, gets two zeros to become "007", and the comma then makes it "0,07".
            digits.insert(0, places + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - places, 1, ',');
    }
    return negative ? "-" + digits : digits;
}

namespace {

bool AnsweredBySign(const Task& task) {
    return std::holds_alternative<ComparisonData>(task.Content);
}

// A missing value becomes the empty text, which ValueText never returns for a number.
std::string Text(const std::optional<ExactValue>& v) {
    return v ? ValueText(v->Mantissa, v->Exponent) : std::string();
}

} // namespace

std::string RightAnswerText(const Task& task) {
    // The layout is checked before the content, because a click task would otherwise get the
    // number of its content type as an answer.
    if (LayoutOf(task.DrawnKind) == TaskLayout::NumberLineClick) {
        return {}; // answered by a click, not by a number
    }
    return std::visit(
        [&task](const auto& content) -> std::string {
            using Content = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Content, EquationData>) {
                return Text(GapValue(task, content));
            } else if constexpr (std::is_same_v<Content, ExpressionData>) {
                return Text(ValueOf(content.Value));
            } else if constexpr (std::is_same_v<Content, ComparisonData>) {
                return ComparisonSign(content);
            } else if constexpr (std::is_same_v<Content, NumberLineData>) {
                return Text(ValueOf(content.Target));
            } else if constexpr (std::is_same_v<Content, RoundingData>) {
                return Text(RoundHalfUp(ValueOf(content.Number), content.Places));
            } else if constexpr (std::is_same_v<Content, PlaceValueData>) {
                return Text(ExactValue{DigitAt(ValueOf(content.Number), content.Place), 0});
            } else {
                return Text(FractionValue(content.Fraction));
            }
        },
        task.Content);
}

std::vector<MistakePrediction> PredictMistakes(const Task& task) {
    if (LayoutOf(task.DrawnKind) == TaskLayout::NumberLineClick) {
        return {};
    }
    Predictions all;
    std::visit(
        [&task, &all](const auto& content) {
            using Content = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Content, EquationData>) {
                PredictEquation(task, content, all);
            } else if constexpr (std::is_same_v<Content, ExpressionData>) {
                PredictExpression(task, content, all);
            } else if constexpr (std::is_same_v<Content, ComparisonData>) {
                PredictComparison(content, all);
            } else if constexpr (std::is_same_v<Content, NumberLineData>) {
                PredictNumberLine(content, all);
            } else if constexpr (std::is_same_v<Content, RoundingData>) {
                PredictRounding(content, all);
            } else if constexpr (std::is_same_v<Content, PlaceValueData>) {
                PredictPlaceValue(content, all);
            } else {
                PredictFraction(content, all);
            }
        },
        task.Content);

    const std::string right = RightAnswerText(task);
    std::vector<MistakePrediction> kept;
    for (MistakePrediction& p : all) {
        // Only a repeat of both pattern and answer is dropped. For 0,7 + 0,5 CarryDropped predicts
        // 0,2 twice and keeps one, while 0,12 stays under both CommaSeparates and CommaMisplaced,
        // so Diagnose can report the two.
        const bool seen = std::any_of(kept.begin(), kept.end(), [&p](const MistakePrediction& k) {
            return k.Pattern == p.Pattern && k.Answer == p.Answer;
        });
        // Wrong ideas can still lead to the right result: adding whole parts and decimals
        // separately in 1,2 + 1,3 gives 2,5, which must not count as a mistake.
        if (p.Answer != right && !seen) {
            kept.push_back(std::move(p));
        }
    }
    return kept;
}

std::vector<MistakePattern> Diagnose(const Task& task, std::string_view normalisedWrongAnswer) {
    std::string given;
    // Signs are compared as typed; a number goes through ParseValue and Text, so that extra
    // trailing zeros do not hide a match.
    if (AnsweredBySign(task)) {
        given = std::string(normalisedWrongAnswer);
    } else {
        const std::optional<ExactValue> value = ParseValue(normalisedWrongAnswer);
        if (!value) {
            return {};
        }
        given = Text(value);
    }
    std::vector<MistakePattern> found;
    for (const MistakePrediction& p : PredictMistakes(task)) {
        if (p.Answer == given && std::find(found.begin(), found.end(), p.Pattern) == found.end()) {
            found.push_back(p.Pattern);
        }
    }
    // Sorting by enum value makes the order of the MistakePattern enumerators the ranking: the
    // hint functions use only the front element.
    std::sort(found.begin(), found.end());
    return found;
}

std::string_view HintFor(const std::vector<MistakePattern>& patterns) {
    return patterns.empty() ? std::string_view() : PatternHint(patterns.front());
}

} // namespace kommaflink

namespace kommaflink {

namespace {

// The written sum or difference of two numbers not below zero, the larger first for a difference:
// the kind of task a child works in columns.
bool WrittenInColumns(const EquationData& eq) {
    const bool additive = eq.Op == Operation::Plus || eq.Op == Operation::Minus;
    // For a difference, a result not below zero also means that A is at least B, so the larger
    // number stands on top.
    return additive && eq.A.mantissa >= 0 && eq.B.mantissa >= 0 && eq.C.mantissa >= 0;
}

// Patterns without a drawing of their own, and equations not worked in columns, get None; their
// hint is the line alone.
MistakeHint::Figure EquationFigure(MistakePattern pattern, const EquationData& eq) {
    if (!WrittenInColumns(eq)) {
        return MistakeHint::Figure::None;
    }
    switch (pattern) {
    case MistakePattern::CommaSeparates:
        return MistakeHint::Figure::PlaceValueSum;
    case MistakePattern::PlacesMisaligned:
        return MistakeHint::Figure::Columns;
    case MistakePattern::CarryDropped:
    case MistakePattern::BorrowDropped:
        return MistakeHint::Figure::CarryColumns;
    default:
        return MistakeHint::Figure::None;
    }
}

} // namespace

std::optional<MistakeHint> HintForAnswer(const Task& task, std::string_view normalisedWrongAnswer) {
    return HintForPatterns(task, Diagnose(task, normalisedWrongAnswer));
}

// Expects the patterns in the order Diagnose returns them, as only the first one decides line and
// drawing.
std::optional<MistakeHint> HintForPatterns(const Task& task, const std::vector<MistakePattern>& patterns) {
    if (patterns.empty()) {
        return std::nullopt;
    }
    MistakeHint hint;
    hint.Pattern = patterns.front();
    hint.Line = PatternHint(hint.Pattern);
    if (const auto* eq = std::get_if<EquationData>(&task.Content)) {
        // The numbers and the operation are filled in even when the figure is None, so Drawing
        // alone tells whether there is something to draw.
        hint.Drawing = EquationFigure(hint.Pattern, *eq);
        hint.First = eq->A;
        hint.Second = eq->B;
        hint.Result = eq->C;
        hint.Op = eq->Op;
    }
    const bool comparesPlaces = hint.Pattern == MistakePattern::LongerIsLarger ||
                                hint.Pattern == MistakePattern::ShorterIsLarger ||
                                hint.Pattern == MistakePattern::ZerosIgnored;
    // A comparison gets the table only for patterns about the number of places or zeros. For other
    // patterns First and Second keep their defaults, and Result is not set for comparisons at all.
    if (const auto* cmp = std::get_if<ComparisonData>(&task.Content); cmp && comparesPlaces) {
        hint.Drawing = MistakeHint::Figure::PlaceValueTable;
        hint.First = cmp->Left;
        hint.Second = cmp->Right;
    }
    return hint;
}

} // namespace kommaflink
