/*
 * Draws practice tasks for one mistake pattern and keeps the first on which that pattern predicts
 * a wrong answer. MakeTargetedTask calls Draw, which picks a builder by pattern, and Challenges
 * then tests the task. The builders only make a suitable task likely; the guarantee comes from the
 * check. The caller's random generator is the only shared state, and rejected draws advance it
 * too.
 */
#include "core/diagnosis/TargetedTasks.h"

#include "core/diagnosis/Diagnosis.h"

#include <algorithm>

namespace kommaflink {

namespace {

// 1 … 99 with 1 … places decimal places.
Decimal DrawDecimal(Random& random, int32_t places, int32_t largest = 99) {
    // Both draws start at 1, so the number is above zero: draws of 24 and 1 give 25 × 10^-2 =
    // 0.25.
    return MakeDecimal(1 + random.Next(largest), -(1 + random.Next(places)));
}

// gap names the part the answer box replaces: 1 for a, 2 for b, 3 for c. The caller supplies a
// kind that fits it.
Task EquationTask(ExerciseKind kind, int32_t gap, const Decimal& a, const Decimal& b, const Decimal& c,
                  Operation op) {
    Task task;
    task.DrawnKind = kind;
    task.GapPosition = gap;
    task.Content = EquationData{a, b, c, op};
    return task;
}

// places + 1 lets even level 1 mix one and two decimal places, as in 0.7 + 0.25 = 0.95, which a
// misaligned addition needs.
Task Sum(Random& random, int32_t places, int32_t gap) {
    const Decimal a = DrawDecimal(random, places + 1);
    const Decimal b = DrawDecimal(random, places + 1);
    return EquationTask(gap == 3 ? ExerciseKind::PlusSimple : ExerciseKind::PlusWithGap, gap, a, b, Add(a, b),
                        Operation::Plus);
}

// Draws result and subtrahend and adds them to get the minuend, so a − b is positive without
// comparing draws: c = 0.7 and b = 0.25 give 0.95 − 0.25 = 0.7, or swapped 0.25 − 0.95 = −0.7.
Task Difference(Random& random, int32_t places, bool negative) {
    const Decimal c = DrawDecimal(random, places + 1);
    const Decimal b = DrawDecimal(random, places + 1);
    Decimal a = Add(c, b);
    if (negative) { // a − b with a negative result: (−c) = b' − a'
        return EquationTask(ExerciseKind::MinusSimple, 3, b, a, Subtract(b, a), Operation::Minus);
    }
    return EquationTask(ExerciseKind::MinusSimple, 3, a, b, c, Operation::Minus);
}

Task Product(Random& random, int32_t level, bool belowOne, int32_t gap) {
    // Below one, each factor has a single nonzero digit, in the tenths at level 1 and also in the
    // hundredths from level 2, as in 0.3 · 0.02 = 0.006.
    const Decimal a = belowOne ? MakeDecimal(1 + random.Next(9), -(1 + random.Next(std::min(level, 2))))
                               : MakeDecimal(2 + random.Next(10 + level), -random.Next(2));
    const Decimal b = belowOne ? MakeDecimal(1 + random.Next(9), -(1 + random.Next(std::min(level, 2))))
                               : MakeDecimal(2 + random.Next(10), -1);
    return EquationTask(gap == 3 ? ExerciseKind::TimesSimple : ExerciseKind::TimesWithGap, gap, a, b,
                        Multiply(a, b), Operation::Times);
}

// Leaves Kind at its default, so that default has to be the number type.
ExpressionToken Number(const Decimal& n) {
    ExpressionToken t;
    t.Number = n;
    return t;
}
ExpressionToken Operator(char op) {
    ExpressionToken t;
    t.Kind = ExpressionToken::Type::Operator;
    t.Operator = op;
    return t;
}
ExpressionToken Bracket(bool open) {
    ExpressionToken t;
    t.Kind = open ? ExpressionToken::Type::Open : ExpressionToken::Type::Close;
    return t;
}

// z + x · y (order of operations) or (z + x) · y (brackets).
Task Expression(Random& random, int32_t level, bool brackets) {
    const Decimal z = DrawDecimal(random, std::min(level, 2), 50);
    const Decimal x = DrawDecimal(random, 1, 20);
    // With y at least 2 the two readings always differ, by z · (y − 1). For z = 0.5, x = 1.2, y =
    // 3 they give 0.5 + 3.6 = 4.1 and 1.7 · 3 = 5.1.
    const Decimal y = MakeDecimal(2 + random.Next(8), 0);
    Task task;
    ExpressionData e;
    if (brackets) {
        e.Tokens = {Bracket(true),  Number(z),     Operator('+'), Number(x),
                    Bracket(false), Operator('x'), Number(y)};
        e.Value = Multiply(Add(z, x), y);
        task.DrawnKind = ExerciseKind::Brackets;
    } else {
        e.Tokens = {Number(z), Operator('+'), Number(x), Operator('x'), Number(y)};
        e.Value = Add(z, Multiply(x, y));
        task.DrawnKind = ExerciseKind::OrderOfOperations;
    }
    task.Content = e;
    return task;
}

// Two numbers with the same whole part and different numbers of decimal places; for zeros-ignored
// the second is the first with a zero put after the comma.
Task Comparison(Random& random, int32_t level, MistakePattern pattern) {
    const int32_t whole = random.Next(level == 1 ? 10 : 100);
    const int32_t shortPlaces = 1 + random.Next(std::min(level, 2));
    const int32_t longPlaces = shortPlaces + 1 + random.Next(2);
    int64_t unit = 1;
    for (int32_t i = 0; i < longPlaces; ++i) {
        unit *= 10;
    }
    int64_t shortUnit = 1;
    for (int32_t i = 0; i < shortPlaces; ++i) {
        shortUnit *= 10;
    }
    // The added part runs from 1 to shortUnit − 1, so the fraction is never zero and never spills
    // into the whole part.
    Decimal a = MakeDecimal(
        static_cast<int32_t>(whole * shortUnit + 1 + random.Next(static_cast<int32_t>(shortUnit) - 1)),
        -shortPlaces);
    Decimal b = MakeDecimal(
        static_cast<int32_t>(whole * unit + 1 + random.Next(static_cast<int32_t>(unit) - 1)), -longPlaces);
    // Drops the whole part: 3.4 becomes 0.4, with 0.04 or 0.004 as its partner. b must be set
    // first because it reads a before a is replaced.
    if (pattern == MistakePattern::ZerosIgnored) {
        b = MakeDecimal(a.mantissa - whole * static_cast<int32_t>(shortUnit),
                        a.exponent - 1 - random.Next(2));
        a = MakeDecimal(a.mantissa - whole * static_cast<int32_t>(shortUnit), a.exponent);
    }
    Task task;
    task.DrawnKind = ExerciseKind::Comparison;
    task.Content = random.Next(2) == 0 ? ComparisonData{a, b} : ComparisonData{b, a};
    return task;
}

Task Rounding(Random& random) {
    Task task;
    task.DrawnKind = ExerciseKind::RoundMixed;
    // The number has 4 or 5 decimal places and is rounded to 1 … 3, so at least one place is cut
    // off.
    task.Content = RoundingData{MakeDecimal(1 + random.Next(89999), -4 - random.Next(2)), 1 + random.Next(3)};
    return task;
}

Task PlaceValue(Random& random, int32_t level) {
    Task task;
    task.DrawnKind = ExerciseKind::PlaceValue;
    task.Content =
        PlaceValueData{MakeDecimal(1 + random.Next(99999), -5), 1 + random.Next(std::min(level + 1, 4))};
    return task;
}

Task Fraction(Random& random, int32_t level) {
    Task task;
    task.DrawnKind = ExerciseKind::FractionToDecimal;
    const int32_t places = 1 + random.Next(std::min(level + 1, 4));
    int32_t denominator = 1;
    for (int32_t i = 0; i < places; ++i) {
        denominator *= 10;
    }
    // The numerator stays below the denominator and above zero, as in 37/100 = 0.37.
    task.Content = FractionData{FractionPicture{0, 1 + random.Next(denominator - 1), denominator}};
    return task;
}

Task NumberLine(Random& random, int32_t level) {
    Task task;
    task.DrawnKind = ExerciseKind::NumberLineRead;
    const int32_t steps = 1 + random.Next(50);
    const int32_t labelExponent = -random.Next(std::min(level, 3));
    // Ten steps make one label unit, so 23 steps at label exponent 0 are 2.3. At most 50 steps of
    // 8 pixels make 400, which stays below NumberLineMaxColumn.
    task.Content = NumberLineData{MakeDecimal(steps, labelExponent - 1),
                                  NumberLinePicture{0, labelExponent, steps, 4 + random.Next(5)}, 0};
    return task;
}

Task Draw(MistakePattern pattern, int32_t level, Random& random) {
    switch (pattern) {
    case MistakePattern::CommaSeparates:
    case MistakePattern::PlacesMisaligned:
    case MistakePattern::CarryDropped:
        return Sum(random, level, 3);
    case MistakePattern::BorrowDropped:
        return Difference(random, level, false);
    case MistakePattern::CommaMisplaced:
        return Product(random, level, true, 3);
    case MistakePattern::InverseOperation:
        return random.Next(2) == 0 ? Sum(random, level, 1 + random.Next(2))
                                   : Product(random, level, false, 1 + random.Next(2));
    case MistakePattern::SignDropped:
        return Difference(random, level, true);
    case MistakePattern::LeftToRight:
        return Expression(random, level, false);
    case MistakePattern::BracketsIgnored:
        return Expression(random, level, true);
    case MistakePattern::LongerIsLarger:
    case MistakePattern::ShorterIsLarger:
    case MistakePattern::ZerosIgnored:
        return Comparison(random, level, pattern);
    case MistakePattern::Truncated:
    case MistakePattern::WrongPlace:
        return Rounding(random);
    case MistakePattern::NeighbourPlace:
        return PlaceValue(random, level);
    case MistakePattern::FractionDigits:
        return Fraction(random, level);
    case MistakePattern::ScaleMisread:
        return NumberLine(random, level);
    }
    // Reached only by a pattern that has no case above.
    return Sum(random, level, 3);
}

bool Challenges(const Task& task, MistakePattern pattern) {
    const std::vector<MistakePrediction> predictions = PredictMistakes(task);
    return std::any_of(predictions.begin(), predictions.end(),
                       [pattern](const MistakePrediction& p) { return p.Pattern == pattern; });
}

} // namespace

Task MakeTargetedTask(MistakePattern pattern, int32_t level, Random& random) {
    // Keeps the bounds passed to random.Next at 1 or more.
    level = std::clamp<int32_t>(level, 1, 4);
    // There is no limit on tries, so a new pattern needs a builder that can produce a task it
    // predicts a mistake for.
    for (;;) {
        Task task = Draw(pattern, level, random);
        task.TaskLevel = level;
        if (Challenges(task, pattern)) {
            return task;
        }
    }
}

} // namespace kommaflink
