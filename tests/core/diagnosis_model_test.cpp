// The equation patterns against a small model of their definitions, written apart from the diagnosis:
// on generated tasks of every equation kind, level and sign, and many seeds, each answer the model
// predicts gets exactly the patterns that predict it, and wrong answers that no definition predicts
// get none. The model reads the numbers as the child sees them (their texts) and computes with
// 128-bit whole numbers.

#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace kommaflink {
namespace {

// Predicts, from the shown texts of a task's numbers, the answers that each mistake pattern would
// give, and compares Diagnose with these predictions. ShownOf and ValueOf turn the numbers into
// whole mantissas with a power of ten, Predictions builds a map from pattern to values, and Typed
// writes a value back as an answer text. The test then feeds every predicted value to Diagnose,
// and after that some values close to the right one that the map does not contain. Calculation
// stays in whole numbers throughout, so no comparison suffers from rounding.
__extension__ typedef __int128 Int;

// m × 10^e.
struct Value {
    Int m = 0;
    int e = 0;
};

// Needs n <= 38, since 10^39 no longer fits into Int. A negative n skips the loop and gives 1, so
// callers have to pass a difference that is not negative.
Int Power(int n) {
    Int p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// Both at the smaller exponent.
std::pair<Int, Int> Aligned(Value a, Value b, int* e = nullptr) {
    // Scaling to the smaller exponent only ever multiplies, so nothing is lost: 2,5 (25, -1) and 1
    // (1, 0) become 25 and 10 at exponent -1.
    const int common = std::min(a.e, b.e);
    if (e != nullptr) {
        *e = common;
    }
    return {a.m * Power(a.e - common), b.m * Power(b.e - common)};
}

bool operator<(Value a, Value b) {
    const auto [x, y] = Aligned(a, b);
    return x < y;
}
// Compares by value, not by member: (25, -1) and (250, -2) are the same number.
bool Same(Value a, Value b) {
    return !(a < b) && !(b < a);
}

// "-12,3" as typed: digits, one comma, a leading minus.
std::string Typed(Value v) {
    const bool negative = v.m < 0;
    Int m = negative ? -v.m : v.m;
    int e = v.e;
    // Drops zeros at the end of the fraction: 250 × 10^-2 becomes 25 × 10^-1, typed "2,5". Zero
    // also ends here, as its exponent climbs to 0.
    while (e < 0 && m % 10 == 0) {
        m /= 10;
        ++e;
    }
    std::string digits;
    // Runs at least once, so that zero gives "0" and not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m > 0);
    for (; e > 0; --e) {
        digits += '0';
    }
    if (e < 0) {
        // Pads until a digit is left in front of the comma: 7 × 10^-2 grows from "7" to "007", and
        // the comma two places from the end makes "0,07".
        while (static_cast<int>(digits.size()) <= -e) {
            digits.insert(digits.begin(), '0');
        }
        digits.insert(digits.end() + e, ',');
    }
    return (negative && digits.find_first_not_of("0,") != std::string::npos ? "-" : "") + digits;
}

// A number as shown: its sign, the digits before and after the comma.
struct Shown {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

Shown ShownOf(Decimal d) {
    UpdateText(d);
    Shown s;
    // Goes by the text and not the stored number, so a zero shown at the end of the fraction
    // counts as a place.
    for (const char c : d.text) {
        if (c == '-') {
            s.negative = true;
        } else if (c == ',') {
            // The marker makes fraction non-empty from the comma on, which is how the next branch
            // knows where a digit belongs. Without a comma, fraction stays empty.
            s.fraction = "x"; // marks the comma; dropped below
        } else if (c != ' ') {
            (s.fraction.empty() ? s.whole : s.fraction) += c;
        }
    }
    if (!s.fraction.empty()) {
        s.fraction.erase(0, 1);
    }
    return s;
}

Int Digits(const std::string& digits) {
    Int n = 0;
    for (const char c : digits) {
        n = n * 10 + (c - '0');
    }
    return n;
}

Value ValueOf(const Shown& s) {
    // Joining both parts drops the comma, and the length of the fraction restores it as exponent:
    // "0,30" gives 30 × 10^-2.
    const Int m = Digits(s.whole + s.fraction);
    return {s.negative ? -m : m, -static_cast<int>(s.fraction.size())};
}

std::optional<Value> Apply(Operation op, Value x, Value y) {
    int e = 0;
    const auto [a, b] = Aligned(x, y, &e);
    switch (op) {
    case Operation::Plus:
        return Value{a + b, e};
    case Operation::Minus:
        return Value{a - b, e};
    case Operation::Times:
        return Value{x.m * y.m, x.e + y.e};
    case Operation::Divide:
        // A quotient that ends within 12 places after the comma.
        for (int places = 0; places <= 12 && b != 0; ++places) {
            // At a common exponent the powers of ten cancel, so the aligned mantissas are enough.
            // For 1,2 : 4 they are 12 and 40; 12 leaves a remainder, 120 / 40 = 3 does not, giving
            // 3 × 10^-1. A zero divisor never enters the loop and ends in nullopt.
            if (a * Power(places) % b == 0) {
                return Value{a * Power(places) / b, -places};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The digit of n at place i (0 = the last).
int DigitAt(Int n, int i) {
    return static_cast<int>(n / Power(i) % 10);
}

using Model = std::map<MistakePattern, std::vector<Value>>;

Model Predictions(const Task& task) {
    const auto& eq = std::get<EquationData>(task.Content);
    const Shown a = ShownOf(eq.A), b = ShownOf(eq.B), c = ShownOf(eq.C);
    const Value va = ValueOf(a), vb = ValueOf(b), vc = ValueOf(c);
    const Value right = task.GapPosition == 1 ? va : task.GapPosition == 2 ? vb : vc;
    const bool negatives = a.negative || b.negative || c.negative;
    Model model;
    if (task.GapPosition == 3 && !negatives && eq.Op != Operation::Divide) {
        const Int fa = Digits(a.fraction), fb = Digits(b.fraction), wa = Digits(a.whole),
                  wb = Digits(b.whole);
        const Int whole = eq.Op == Operation::Plus ? wa + wb : eq.Op == Operation::Minus ? wa - wb : wa * wb;
        const Int fraction = eq.Op == Operation::Plus    ? fa + fb
                             : eq.Op == Operation::Minus ? fa - fb
                                                         : fa * fb;
        if (whole >= 0 && fraction >= 0) {
            // The number of digits in the fraction result decides where the comma goes. For 5,4 +
            // 6,13 the parts give 11 and 4 + 13 = 17, so 1117 × 10^-2 = 11,17. A result of 0 still
            // takes one digit.
            const std::string digits = Typed({fraction, 0});
            model[MistakePattern::CommaSeparates].push_back(
                {whole * Power(static_cast<int>(digits.size())) + fraction,
                 -static_cast<int>(digits.size())});
        }
    }
    const bool sumOrDifference = eq.Op == Operation::Plus || eq.Op == Operation::Minus;
    if (task.GapPosition == 3 && sumOrDifference && a.fraction.size() != b.fraction.size()) {
        // Lines the numbers up at their last digits instead of at the comma: 3,4 + 1,25 becomes 34
        // + 125 = 159, and with the longer fraction's two places 1,59.
        const Int na = Digits(a.whole + a.fraction) * (a.negative ? -1 : 1);
        const Int nb = Digits(b.whole + b.fraction) * (b.negative ? -1 : 1);
        model[MistakePattern::PlacesMisaligned].push_back(
            {eq.Op == Operation::Plus ? na + nb : na - nb,
             -static_cast<int>(std::max(a.fraction.size(), b.fraction.size()))});
    }
    for (int k = -3; k <= 3; ++k) {
        if (k != 0) {
            // Shifts the right value by one to three places either way, so 3,6 yields values from
            // 0,0036 to 3600.
            model[MistakePattern::CommaMisplaced].push_back({right.m, right.e + k});
        }
    }
    if (task.GapPosition == 3 && sumOrDifference && !negatives) {
        int e = 0;
        const auto [top, bottom] = Aligned(va, vb, &e);
        Value dropped{0, e};
        int carry = 0;
        // Every place a 128-bit number has: 10^38 is the largest power of ten it holds.
        for (int i = 0; i < 38; ++i) {
            const int t = DigitAt(top, i), u = DigitAt(bottom, i);
            if (eq.Op == Operation::Plus) {
                // Each carry gives a prediction of its own, the right sum less that one carry. For
                // 5,7 + 7,4 = 13,1 these are 131 - 10 = 121 (12,1) and 131 - 100 = 31 (3,1).
                // Meanwhile dropped collects the digits with all carries lost: 21, so 2,1.
                carry = t + u + carry >= 10 ? 1 : 0;
                dropped.m += (t + u) % 10 * Power(i);
                if (carry == 1) {
                    model[MistakePattern::CarryDropped].push_back({vc.m * Power(vc.e - e) - Power(i + 1), e});
                }
            } else if (top >= bottom) {
                // A forgotten borrow leaves the next place one too large: 10,03 - 2,8 = 7,23 gives
                // 8,23 and 17,23. Taking the smaller digit from the larger at every place gives
                // dropped = 1283, so 12,83.
                carry = t - u - carry < 0 ? 1 : 0;
                dropped.m += (t > u ? t - u : u - t) * Power(i);
                if (carry == 1) {
                    model[MistakePattern::BorrowDropped].push_back(
                        {vc.m * Power(vc.e - e) + Power(i + 1), e});
                }
            }
        }
        if (eq.Op == Operation::Plus || top >= bottom) {
            model[eq.Op == Operation::Plus ? MistakePattern::CarryDropped : MistakePattern::BorrowDropped]
                .push_back(dropped);
        }
    }
    if (task.GapPosition == 2 || task.GapPosition == 1) {
        // Applies the sign as it stands to the two known numbers: 2,5 + _ = 3,8 gives 6,3, and _ -
        // 1,3 = 2,5 gives 1,2. A quotient that does not end adds no prediction.
        const auto inverse = task.GapPosition == 2 ? Apply(eq.Op, va, vc) : Apply(eq.Op, vc, vb);
        if (inverse) {
            model[MistakePattern::InverseOperation].push_back(*inverse);
        }
    }
    if (negatives) {
        model[MistakePattern::SignDropped].push_back({-right.m, right.e});
    }
    // A prediction equal to the right answer says nothing.
    for (auto& [pattern, values] : model) {
        // May leave a pattern with an empty list, which then matches no value.
        std::erase_if(values, [&right](Value v) { return Same(v, right); });
    }
    return model;
}

std::set<std::string> Ids(const std::vector<MistakePattern>& patterns) {
    std::set<std::string> ids;
    for (const MistakePattern p : patterns) {
        ids.emplace(PatternId(p));
    }
    return ids;
}

TEST(DiagnosisModel, EquationPatternsAreExactlyTheDefinitions) {
    int tasks = 0;
    int predictions = 0;
    int strays = 0;
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (row.Layout != TaskLayout::Equation || !StartsItsKind(row)) {
            continue;
        }
        for (int32_t level = 1; level <= 4; ++level) {
            for (const bool negative : {false, true}) {
                // The seed depends only on kind, level and sign, so a failing task comes up again
                // on the next run.
                Random random(static_cast<uint64_t>(row.Code * 10 + level) * 2 + (negative ? 1 : 0));
                std::string previous;
                for (int i = 0; i < 150; ++i) {
                    const Task task = NextTask({row.Kind, level, negative, 0, 0, 1.0, previous}, random);
                    ++tasks;
                    const Model model = Predictions(task);
                    std::vector<Value> all;
                    for (const auto& [pattern, values] : model) {
                        all.insert(all.end(), values.begin(), values.end());
                    }
                    for (const Value v : all) {
                        // Several patterns may predict one value, and Diagnose must name them all:
                        // 0,6 for 0,3 x 0,2 comes both from separate parts and from a shifted
                        // comma.
                        std::set<std::string> expected;
                        for (const auto& [pattern, values] : model) {
                            if (std::any_of(values.begin(), values.end(),
                                            [v](Value w) { return Same(v, w); })) {
                                expected.emplace(PatternId(pattern));
                            }
                        }
                        ++predictions;
                        ASSERT_EQ(Ids(Diagnose(task, Typed(v))), expected)
                            << row.Code << " level " << level << ": " << SolutionText(task) << ", gap "
                            << task.GapPosition << ", answer " << Typed(v);
                    }
                    // Wrong answers near the right one that no definition predicts.
                    for (int k = 0; k < 4; ++k) {
                        const auto& eq = std::get<EquationData>(task.Content);
                        const Value base = ValueOf(ShownOf(task.GapPosition == 1   ? eq.A
                                                           : task.GapPosition == 2 ? eq.B
                                                                                   : eq.C));
                        // Adds a small offset three places below the last shown one: 2,5 with a
                        // draw of 0 becomes 25001 × 10^-4 = 2,5001.
                        const Value stray{base.m * 1000 + 1 + random.Next(997), base.e - 3};
                        if (std::any_of(all.begin(), all.end(),
                                        [stray](Value w) { return Same(stray, w); })) {
                            continue;
                        }
                        ++strays;
                        EXPECT_TRUE(Diagnose(task, Typed(stray)).empty()) << Typed(stray);
                    }
                    previous = NoRepeatKey(task);
                }
            }
        }
    }
    EXPECT_GT(predictions, tasks); // the model is no empty one
    // Strays that happen to hit a prediction are skipped above, so this makes sure that enough of
    // them were really tried.
    EXPECT_GT(strays, tasks);
}

} // namespace
} // namespace kommaflink
