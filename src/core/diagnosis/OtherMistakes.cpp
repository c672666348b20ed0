// The patterns of expressions, comparisons, rounding, place value, fractions and the number line.

#include "core/diagnosis/Predictors.h"

#include <string>

namespace kommaflink::diagnosis {

namespace {

std::optional<ExactValue> Apply(char op, ExactValue x, ExactValue y) {
    switch (op) {
    case '+':
        return Sum(x, y);
    case '-':
        return Difference(x, y);
    case 'x':
        return Product(x, y);
    case ':':
        return Quotient(x, y);
    default:
        return std::nullopt;
    }
}

// Reads a token list with or without dot before dash; brackets are left out before when they are
// to be ignored. Any malformed list or inexact division gives nothing.
class Evaluator {
public:
    // Dropping brackets here leaves the other tokens in order, so (2 + 3) x 4 is then read as 2 +
    // 3 x 4.
    Evaluator(const std::vector<ExpressionToken>& tokens, bool dotBeforeDash, bool withBrackets)
        : dotBeforeDash_(dotBeforeDash) {
        for (const ExpressionToken& token : tokens) {
            const bool bracket =
                token.Kind == ExpressionToken::Type::Open || token.Kind == ExpressionToken::Type::Close;
            if (withBrackets || !bracket) {
                tokens_.push_back(token);
            }
        }
    }

    std::optional<ExactValue> Value() {
        // The chain stops at the first token it cannot use, such as a stray closing bracket, and
        // the position check turns such a leftover into nothing. The position is not reset, so an
        // evaluator serves for one call.
        auto v = Chain(false);
        return pos_ == tokens_.size() ? v : std::nullopt;
    }

private:
    // A chain of operands joined by operators; with dot before dash a sum of products.
    std::optional<ExactValue> Chain(bool productsOnly) {
        // With dot before dash there are two levels: the outer chain takes whole products as its
        // operands, the inner one single operands. Without it one level takes all operators as
        // they come. 2 + 3 x 4 gives 2 + 12 = 14 the first way and 5 x 4 = 20 the second.
        auto v = dotBeforeDash_ && !productsOnly ? Chain(true) : Operand();
        while (v && pos_ < tokens_.size() && tokens_[pos_].Kind == ExpressionToken::Type::Operator) {
            const char op = tokens_[pos_].Operator;
            const bool dot = op == 'x' || op == ':';
            // A product chain ends before plus or minus without consuming it, so the outer chain
            // finds the operator at the current position.
            if (dotBeforeDash_ && productsOnly != dot) {
                break;
            }
            ++pos_;
            auto w = dotBeforeDash_ && !productsOnly ? Chain(true) : Operand();
            // Folding into v at once makes equal-ranking operators work from the left: 8 - 3 - 2
            // is 5 - 2 = 3. A failed operand or operation empties v and ends the loop.
            v = w ? Apply(op, *v, *w) : std::nullopt;
        }
        return v;
    }

    std::optional<ExactValue> Operand() {
        if (pos_ >= tokens_.size()) {
            return std::nullopt;
        }
        // An operator in operand position is refused below, so a negative number has to arrive as
        // one number token, not as a minus followed by a number.
        const ExpressionToken& token = tokens_[pos_++];
        if (token.Kind == ExpressionToken::Type::Number) {
            return ValueOf(token.Number);
        }
        if (token.Kind != ExpressionToken::Type::Open) {
            return std::nullopt;
        }
        // The content starts again at the outer level, and the chain stops by itself at the
        // closing bracket because that is not an operator. Kept brackets therefore bind first even
        // when reading left to right.
        auto v = Chain(false);
        if (pos_ >= tokens_.size() || tokens_[pos_].Kind != ExpressionToken::Type::Close) {
            return std::nullopt;
        }
        ++pos_;
        return v;
    }

    std::vector<ExpressionToken> tokens_;
    size_t pos_ = 0;
    bool dotBeforeDash_;
};

int32_t SignOf(ExactValue v) {
    return v.Mantissa < 0 ? -1 : (v.Mantissa > 0 ? 1 : 0);
}

// The digits of a shown number without comma and leading zeros, with its sign.
std::string DigitString(const ShownDigits& digits) {
    const std::string all = digits.Whole + digits.Fraction;
    // 0,039 and 0,0039 both come out as "39", which is how ignored zeros make them look equal.
    // Zero gives no digits at all.
    const size_t first = all.find_first_not_of('0');
    return (digits.Negative ? "-" : "") + (first == std::string::npos ? std::string() : all.substr(first));
}

} // namespace

std::optional<ExactValue> EvaluateExpression(const std::vector<ExpressionToken>& tokens, bool dotBeforeDash,
                                             bool withBrackets) {
    return Evaluator(tokens, dotBeforeDash, withBrackets).Value();
}

void PredictExpression(const Task& task, const ExpressionData& expression, Predictions& out) {
    // Left to right keeps the brackets and flattens only the operator ranking; ignoring brackets
    // keeps the ranking. Other exercise kinds add nothing.
    if (task.DrawnKind == ExerciseKind::OrderOfOperations) {
        Predict(out, MistakePattern::LeftToRight, EvaluateExpression(expression.Tokens, false, true));
    } else if (task.DrawnKind == ExerciseKind::Brackets) {
        Predict(out, MistakePattern::BracketsIgnored, EvaluateExpression(expression.Tokens, true, false));
    }
}

std::string ComparisonSign(const ComparisonData& comparison) {
    // Subtracting at a common exponent makes 0,5 and 0,50 equal, although their mantissas differ.
    const auto d = Difference(ValueOf(comparison.Left), ValueOf(comparison.Right));
    const int32_t sign = d ? SignOf(*d) : 0;
    return sign < 0 ? "<" : (sign > 0 ? ">" : "=");
}

void PredictComparison(const ComparisonData& comparison, Predictions& out) {
    const ShownDigits left = SplitShown(comparison.Left);
    const ShownDigits right = SplitShown(comparison.Right);
    const bool sameWhole = left.Negative == right.Negative && left.Whole == right.Whole;
    // The length of the fraction can only mislead when sign and whole part agree. Both opposite
    // signs are added without looking at the right one: for 0,4 and 0,35, longer-is-larger
    // predicts "<" and shorter-is-larger the correct ">", which the caller drops.
    if (sameWhole && left.Fraction.size() != right.Fraction.size()) {
        const bool leftLonger = left.Fraction.size() > right.Fraction.size();
        out.push_back({MistakePattern::LongerIsLarger, leftLonger ? ">" : "<"});
        out.push_back({MistakePattern::ShorterIsLarger, leftLonger ? "<" : ">"});
    }
    if (DigitString(left) == DigitString(right)) {
        out.push_back({MistakePattern::ZerosIgnored, "="});
    }
}

ExactValue RoundHalfUp(ExactValue v, int32_t places) {
    // Number of digits to cut off. 3,47 to one place drops 1, so the unit is 10; with nothing to
    // drop the value comes back unchanged.
    const int32_t dropped = -v.Exponent - places;
    const std::optional<int64_t> unit = PowerOfTen(dropped);
    if (dropped <= 0 || !unit) {
        return v;
    }
    const int64_t magnitude = v.Mantissa < 0 ? -v.Mantissa : v.Mantissa;
    // For 347 and unit 10, 34 is kept and the remainder 7 doubled reaches 10, giving 35, that is
    // 3,5. Working on the magnitude sends halves away from zero: -2,5 becomes -3.
    const int64_t kept = magnitude / *unit + (magnitude % *unit * 2 >= *unit ? 1 : 0);
    return {v.Mantissa < 0 ? -kept : kept, -places};
}

void PredictRounding(const RoundingData& rounding, Predictions& out) {
    const ExactValue number = ValueOf(rounding.Number);
    const int32_t dropped = -number.Exponent - rounding.Places;
    // Integer division cuts toward zero: 3,47 to tenths gives 3,4. Without digits to drop there is
    // nothing to cut off and no prediction.
    if (const auto unit = PowerOfTen(dropped); dropped > 0 && unit) {
        Predict(out, MistakePattern::Truncated, ExactValue{number.Mantissa / *unit, -rounding.Places});
    }
    // 3,472 asked to tenths gives 3 here and 3,47 from the next line.
    Predict(out, MistakePattern::WrongPlace, RoundHalfUp(number, rounding.Places - 1)); // tenths: to ones
    Predict(out, MistakePattern::WrongPlace, RoundHalfUp(number, rounding.Places + 1));
}

int64_t DigitAt(ExactValue v, int32_t place) {
    const int64_t magnitude = v.Mantissa < 0 ? -v.Mantissa : v.Mantissa;
    // Zero means the mantissa's last digit is the asked one, negative that finer digits follow it.
    // For 3,47 and place 1 the shift is -1, and 347 / 10 % 10 is 4.
    const int32_t shift = v.Exponent + place;
    if (shift > 0) {
        return 0; // the number has no digits that fine
    }
    const std::optional<int64_t> unit = PowerOfTen(-shift);
    // A unit beyond 10^18 lies above the highest digit an int64_t mantissa can have, so the digit
    // there is 0.
    return unit ? magnitude / *unit % 10 : 0;
}

void PredictPlaceValue(const PlaceValueData& placeValue, Predictions& out) {
    const ExactValue number = ValueOf(placeValue.Number);
    // For 3,47 asked for the tenths, the two predictions are 3 and 7.
    Predict(out, MistakePattern::NeighbourPlace, ExactValue{DigitAt(number, placeValue.Place - 1), 0});
    Predict(out, MistakePattern::NeighbourPlace, ExactValue{DigitAt(number, placeValue.Place + 1), 0});
}

std::optional<ExactValue> FractionValue(const FractionPicture& fraction) {
    // A third has no finite expansion and gives nothing, as does a zero denominator. 2 3/4 is 2 +
    // 0,75 = 2,75.
    const auto part = Quotient({fraction.Numerator, 0}, {fraction.Denominator, 0});
    return part ? Sum({fraction.Whole, 0}, *part) : std::nullopt;
}

void PredictFraction(const FractionData& fraction, Predictions& out) {
    const FractionPicture& f = fraction.Fraction;
    // A zero denominator would keep the loop below running forever, since 0 % 10 stays 0.
    if (f.Numerator < 0 || f.Denominator <= 0) {
        return;
    }
    Predict(out, MistakePattern::FractionDigits,
            ParseValue(std::to_string(f.Numerator) + "," + std::to_string(f.Denominator)));
    int64_t d = f.Denominator;
    // Only powers of ten shrink to 1. Other denominators also get the numerator alone after the
    // comma: 3/4 predicts 3,4 and 0,3.
    while (d % 10 == 0) {
        d /= 10;
    }
    if (d != 1) {
        Predict(out, MistakePattern::FractionDigits, ParseValue("0," + std::to_string(f.Numerator)));
    }
}

void PredictNumberLine(const NumberLineData& numberLine, Predictions& out) {
    // In hundredths of a big step: the first label, and the target read with ten times or a
    // tenth of the small step.
    const NumberLinePicture& p = numberLine.Picture;
    // A small step is 10 of these hundredths, so the misread steps count 100 or 1. With start
    // label 3, label exponent 0 and 4 steps, the target 3,4 is predicted as 7 and 3,04.
    const int64_t first = int64_t{p.StartLabel} * 100;
    const int32_t e = p.LabelExponent - 2;
    Predict(out, MistakePattern::ScaleMisread, ExactValue{first + int64_t{p.TargetSteps} * 100, e});
    Predict(out, MistakePattern::ScaleMisread, ExactValue{first + int64_t{p.TargetSteps}, e});
}

} // namespace kommaflink::diagnosis
