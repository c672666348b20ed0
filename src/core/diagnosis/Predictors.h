#pragma once
// Inside the diagnosis: the predictions of each family of tasks. Each adds the answers its
// patterns predict, in table order; the caller drops those equal to the right answer.

#include "core/diagnosis/Diagnosis.h"
#include "core/diagnosis/ExactValue.h"

#include <optional>
#include <vector>

namespace kommaflink::diagnosis {

using Predictions = std::vector<MistakePrediction>;

inline void Predict(Predictions& out, MistakePattern pattern, const std::optional<ExactValue>& value) {
    if (value) {
        out.push_back({pattern, ValueText(value->Mantissa, value->Exponent)});
    }
}

// The value the gap of A op B = C stands for.
ExactValue GapValue(const Task& task, const EquationData& eq);

void PredictEquation(const Task& task, const EquationData& eq, Predictions& out);
void PredictExpression(const Task& task, const ExpressionData& expression, Predictions& out);
void PredictComparison(const ComparisonData& comparison, Predictions& out);
void PredictRounding(const RoundingData& rounding, Predictions& out);
void PredictPlaceValue(const PlaceValueData& placeValue, Predictions& out);
void PredictFraction(const FractionData& fraction, Predictions& out);
void PredictNumberLine(const NumberLineData& numberLine, Predictions& out);

// Right answers of the kinds whose content does not hold them as one number.
std::optional<ExactValue> EvaluateExpression(const std::vector<ExpressionToken>& tokens, bool dotBeforeDash,
                                             bool withBrackets);
ExactValue RoundHalfUp(ExactValue v, int32_t places);
int64_t DigitAt(ExactValue v, int32_t place); // place 1 = tenths, 0 = ones
std::optional<ExactValue> FractionValue(const FractionPicture& fraction);
std::string ComparisonSign(const ComparisonData& comparison);

} // namespace kommaflink::diagnosis
