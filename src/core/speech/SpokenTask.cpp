/*
 * Turns the typed content of a task into German sentences by putting fixed words around numbers
 * that SpokenNumber spells out. SpokenTask and SpokenSolution each dispatch over task.Content with
 * std::visit, and both draw on the same small word helpers, so question and solution use the same
 * wording. The question puts "wie viel" where the solution speaks the number. Number line texts
 * also depend on DrawnKind, which decides whether the arrow may be mentioned. No state is kept
 * between calls.
 */
#include "core/speech/SpokenTask.h"

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/generators/Basics.h"
#include "core/speech/SpokenNumber.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace kommaflink {

namespace {

constexpr std::string_view Gap = "wie viel";

// A value without a case here ends in the empty string, which leaves two spaces in the sentence,
// so a new Operation needs its word added.
std::string_view OperationWord(Operation op) {
    switch (op) {
    case Operation::Plus:
        return "plus";
    case Operation::Minus:
        return "minus";
    case Operation::Times:
        return "mal";
    case Operation::Divide:
        return "geteilt durch";
    }
    return "";
}

// The counterpart of OperationWord for the characters in expression tokens. An unknown character
// is passed on as it is.
std::string OperatorWord(char op) {
    switch (op) {
    case '+':
        return "plus";
    case '-':
        return "minus";
    case 'x':
        return "mal";
    case ':':
        return "geteilt durch";
    default:
        return std::string(1, op);
    }
}

// Gives 1 for k of 0 or less. The result fits in 64 bits up to k = 19; beyond that it wraps
// around.
uint64_t PowerOfTen(int32_t k) {
    uint64_t p = 1;
    for (int32_t i = 0; i < k; ++i) {
        p *= 10;
    }
    return p;
}

// A, op, B, "gleich", C; the place named by GapPosition (C when none is named) is "wie viel".
std::string EquationWords(const EquationData& e, int32_t gapPosition) {
    // Any position outside 1 to 3 asks for the result, so a question has exactly one gap.
    const int32_t gap = gapPosition >= 1 && gapPosition <= 3 ? gapPosition : 3;
    const auto part = [&](int32_t place, const Decimal& n) {
        return place == gap ? std::string(Gap) : SpokenNumber(n);
    };
    return part(1, e.A) + " " + std::string(OperationWord(e.Op)) + " " + part(2, e.B) + " gleich " +
           part(3, e.C);
}

// Speaks all three numbers, so unlike EquationWords it does not need the gap position.
std::string EquationSolution(const EquationData& e) {
    return SpokenNumber(e.A) + " " + std::string(OperationWord(e.Op)) + " " + SpokenNumber(e.B) + " gleich " +
           SpokenNumber(e.C);
}

// Speaks the tokens in their stored order and calculates nothing; the callers add "gleich" with
// either the gap or the value.
std::string TermWords(const ExpressionData& e) {
    std::string s;
    for (const ExpressionToken& token : e.Tokens) {
        s += s.empty() ? "" : " ";
        switch (token.Kind) {
        case ExpressionToken::Type::Number:
            s += SpokenNumber(token.Number);
            break;
        case ExpressionToken::Type::Operator:
            s += OperatorWord(token.Operator);
            break;
        case ExpressionToken::Type::Open:
            s += "Klammer auf";
            break;
        case ExpressionToken::Type::Close:
            s += "Klammer zu";
            break;
        }
    }
    return s;
}

// Takes the power of ten of one small step, not of a label.
std::string StepWord(int32_t exponent) {
    switch (exponent) {
    case 1:
        return "Zehnerschritten";
    case 0:
        return "Einerschritten";
    case -1:
    case -2:
    case -3:
    case -4:
        // Exponent -1 reads entry 0 of PlaceNames and -4 reads entry 3; the cases above keep the
        // index within these four.
        return std::string(PlaceNames[static_cast<size_t>(-exponent - 1)]) + "schritten";
    default:
        return "Schritten von " + SpokenNumber(MakeDecimal(1, exponent));
    }
}

std::string MarkWords(const NumberLinePicture& line, int32_t steps) {
    // SpokenOrdinal takes an unsigned number, hence the absolute value before the cast. A start
    // label of 0 is zero whatever the label exponent, so the mantissa alone decides on "der Null".
    return "die " + SpokenOrdinal(static_cast<uint64_t>(std::abs(steps))) + " Markierung nach " +
           (line.StartLabel == 0 ? "der Null" : "dem Anfang");
}

std::string NumberLineWords(const NumberLineData& n, bool arrowShown) {
    const auto& line = n.Picture;
    // StartLabel counts units of ten to the power LabelExponent, and the line ends ten units
    // later. Each unit has ten small steps, so a step is one power lower: start 0 with exponent -1
    // runs from 0 to 10 tenths in steps of exponent -2, hundredths.
    std::string s = "Zahlenstrahl von " + SpokenNumber(MakeDecimal(line.StartLabel, line.LabelExponent)) +
                    " bis " + SpokenNumber(MakeDecimal(line.StartLabel + 10, line.LabelExponent)) + " in " +
                    StepWord(line.LabelExponent - 1);
    if (arrowShown) {
        s += ", der Pfeil zeigt auf " + MarkWords(line, line.TargetSteps);
    }
    return s;
}

Decimal Rounded(const RoundingData& r) {
    // The number of digits to cut off. For 4,5678 to one place the mantissa is 45678 with exponent
    // -4, so 4 - 1 = 3 digits go, p is 1000 and (45678 + 500) / 1000 gives 46, that is 4,6. A
    // number with no more places than asked for is returned unchanged.
    const int32_t dropped = -r.Number.exponent - r.Places;
    if (dropped <= 0) {
        return r.Number;
    }
    // Half away from zero, as the rounding rule counts a dropped 5 up.
    const auto p = static_cast<int64_t>(PowerOfTen(dropped));
    // Rounding works on the magnitude and puts the sign back afterwards, because integer division
    // cuts towards zero. For -0,25 to one place, (25 + 5) / 10 is 3, giving -0,3; adding half to
    // -25 directly would give -2.
    const int64_t magnitude = std::llabs(static_cast<long long>(r.Number.mantissa));
    const int64_t rounded = (magnitude + p / 2) / p;
    return MakeDecimal(static_cast<int32_t>(r.Number.mantissa < 0 ? -rounded : rounded), -r.Places);
}

// Place 1 is the first digit after the comma. The range check guards the array index, and other
// places give an empty name.
std::string_view PlaceName(int32_t place) {
    return place >= 1 && place <= 4 ? PlaceNames[static_cast<size_t>(place - 1)] : "";
}

std::string_view RoundingUnit(int32_t places) {
    return places >= 1 && places <= 3 ? RoundingUnits[static_cast<size_t>(places - 1)] : "";
}

std::string FractionWords(const FractionData& f) {
    return SpokenFraction(f.Fraction.Whole, f.Fraction.Numerator, f.Fraction.Denominator);
}

// Reading and clicking tasks both carry NumberLineData, so the content alone cannot tell them
// apart; the layout of the drawn kind does.
bool IsClick(const Task& task) {
    return LayoutOf(task.DrawnKind) == TaskLayout::NumberLineClick;
}

// Overloads for std::visit with one lambda per alternative.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Deduces the base classes from the lambdas in the braces; before C++20 an aggregate needs this
// guide written out.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

std::string SpokenTask(const Task& task) {
    // The lambdas must cover every alternative of Content and all return std::string, so a new
    // alternative does not compile until it has its sentence here and in SpokenSolution.
    return std::visit(
        Overloaded{
            [&](const EquationData& e) { return EquationWords(e, task.GapPosition) + "?"; },
            [](const ExpressionData& e) { return TermWords(e) + " gleich " + std::string(Gap) + "?"; },
            [](const ComparisonData& c) {
                return "Vergleiche " + SpokenNumber(c.Left) + " und " + SpokenNumber(c.Right) +
                       ": kleiner, gleich oder größer?";
            },
            [&](const NumberLineData& n) {
                // A click task names the number and leaves out the arrow, whose place is the
                // answer. A reading task does the reverse: it describes the arrow and does not
                // name the number.
                return IsClick(task)
                           ? "Zeige am Zahlenstrahl die Zahl " + SpokenNumber(n.Target) + ". " +
                                 NumberLineWords(n, false) + "."
                           : std::string(NumberLineReadQuestion) + " " + NumberLineWords(n, true) + ".";
            },
            [](const RoundingData& r) {
                return "Runde " + SpokenNumber(r.Number) + " auf " + std::string(RoundingUnit(r.Places)) +
                       ".";
            },
            [](const PlaceValueData& p) {
                return "Welche Ziffer steht in " + SpokenNumber(p.Number) + " an der " +
                       std::string(PlaceName(p.Place)) + "stelle?";
            },
            [](const FractionData& f) {
                return "Schreibe den Bruch als Dezimalzahl: " + FractionWords(f) + ".";
            },
        },
        task.Content);
}

std::string SpokenSolution(const Task& task) {
    return std::visit(
        Overloaded{
            [](const EquationData& e) { return EquationSolution(e); },
            [](const ExpressionData& e) { return TermWords(e) + " gleich " + SpokenNumber(e.Value); },
            [](const ComparisonData& c) {
                const int32_t order = Compare(c.Left, c.Right);
                const std::string_view relation = order < 0    ? "kleiner als"
                                                  : order == 0 ? "gleich"
                                                               : "größer als";
                return SpokenNumber(c.Left) + " ist " + std::string(relation) + " " + SpokenNumber(c.Right);
            },
            [&](const NumberLineData& n) {
                if (!IsClick(task)) {
                    return "Der Pfeil zeigt auf " + SpokenNumber(n.Target);
                }
                // The remainder keeps the index inside NumberLineHints for any ClickHint, even a
                // negative one, which wraps to a large unsigned value first.
                const size_t hint = static_cast<size_t>(n.ClickHint) % NumberLineHints.size();
                return std::string(NumberLineHints[hint]) + " Die Zahl " + SpokenNumber(n.Target) + " ist " +
                       MarkWords(n.Picture, n.Picture.TargetSteps) + ".";
            },
            [](const RoundingData& r) {
                return SpokenNumber(r.Number) + " gerundet auf " + std::string(RoundingUnit(r.Places)) +
                       " ist " + SpokenNumber(Rounded(r));
            },
            [](const PlaceValueData& p) {
                // Counts the written digits to the right of the asked place. In 4,567 (mantissa
                // 4567, exponent -3) place 2 has 3 - 2 = 1 digit below it, and 4567 / 10 % 10 is
                // 6.
                const int32_t below = -p.Number.exponent - p.Place;
                // The sign is taken off first because the remainder of a negative number would be
                // negative.
                const auto magnitude =
                    static_cast<uint64_t>(std::llabs(static_cast<long long>(p.Number.mantissa)));
                // A negative count means the place lies beyond the last written digit, as place 2
                // does in 4,5, so the digit is 0.
                const uint64_t digit = below >= 0 ? magnitude / PowerOfTen(below) % 10 : 0;
                return "An der " + std::string(PlaceName(p.Place)) + "stelle von " + SpokenNumber(p.Number) +
                       " steht die Ziffer " + SpokenInteger(digit);
            },
            [](const FractionData& f) {
                const FractionPicture& q = f.Fraction;
                int32_t places = 0;
                uint64_t d = 1;
                // Finds the smallest power of ten that reaches the denominator: 1000 stops at 3
                // places, 4 stops at 10. The limit of 9 places is enough, since 10 to the 9th is
                // the largest power of ten an int32_t can hold. A denominator of 0 or less skips
                // the loop and then fails the comparison below.
                while (d < static_cast<uint64_t>(std::max(q.Denominator, 1)) && places < 9) {
                    d *= 10;
                    ++places;
                }
                if (d != static_cast<uint64_t>(q.Denominator)) { // no decimal fraction: only the fraction
                    return FractionWords(f);
                }
                // Whole part and numerator are joined over the common denominator: 2 and 37/1000
                // gives 2 * 1000 + 37 = 2037 with 3 places, 2,037. The product is formed in 64
                // bits so that it cannot overflow.
                const int64_t mantissa = static_cast<int64_t>(q.Whole) * q.Denominator + q.Numerator;
                return FractionWords(f) + " ist " +
                       SpokenNumber(MakeDecimal(static_cast<int32_t>(mantissa), -places));
            },
        },
        task.Content);
}

std::string SpokenCorrection(const Task& task) {
    return "So wird die Aufgabe richtig gelöst: " + SpokenSolution(task);
}

std::string SpokenPicture(const Task& task) {
    if (const auto* n = std::get_if<NumberLineData>(&task.Content)) {
        // The arrow is left out for a click task, where its position would be the answer.
        return NumberLineWords(*n, !IsClick(task));
    }
    if (const auto* f = std::get_if<FractionData>(&task.Content)) {
        // Naming the fraction gives nothing away, as the question asks for its decimal form.
        return "Bruch: " + FractionWords(*f);
    }
    return {};
}

std::string SpokenBalance(int32_t correctCount, int32_t wrongCount, const Decimal& averageThinkTime) {
    // One task needs "eine" and the singular, while SpokenInteger would say "eins". Every other
    // count, 0 included, takes the plural.
    const auto count = [](int32_t n, std::string_view how) {
        const auto magnitude = static_cast<uint64_t>(std::llabs(static_cast<long long>(n)));
        return (magnitude == 1 ? std::string("eine") : SpokenInteger(magnitude)) + " " + std::string(how) +
               (magnitude == 1 ? " Aufgabe" : " Aufgaben");
    };
    return "So hast du gerechnet: " + count(correctCount, "richtig gelöste") + ", " +
           count(wrongCount, "falsch gelöste") + ", durchschnittliche Bedenkzeit " +
           SpokenNumber(averageThinkTime) + " Sekunden.";
}

} // namespace kommaflink
