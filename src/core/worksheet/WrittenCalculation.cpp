#include "core/worksheet/WrittenCalculation.h"

#include "core/worksheet/TermSteps.h"

#include <algorithm>
#include <cstdlib>

namespace kommaflink {

namespace {

int32_t DecimalsOf(const Decimal& n) {
    return n.exponent < 0 ? -n.exponent : 0;
}

std::string Magnitude(const Decimal& n) {
    return std::to_string(std::llabs(static_cast<long long>(n.mantissa)));
}

int32_t IntegerDigits(const std::string& written) {
    const size_t comma = written.find(',');
    return static_cast<int32_t>(comma == std::string::npos ? written.size() : comma);
}

// The numbers one below the other, the commas in one column: each padded on the right to the most
// decimals (blanks where a number has fewer) and on the left to a common width.
std::vector<std::string> AlignedAtComma(const std::vector<std::pair<char, std::string>>& lines) {
    int32_t decimals = 0;
    int32_t integers = 0;
    for (const auto& [sign, written] : lines) {
        const int32_t places = static_cast<int32_t>(written.size()) - IntegerDigits(written);
        decimals = std::max(decimals, places > 0 ? places - 1 : 0);
        integers = std::max(integers, IntegerDigits(written));
    }
    std::vector<std::string> out;
    for (const auto& [sign, written] : lines) {
        if (sign == '-' && written.empty()) {
            out.push_back(
                std::string(static_cast<size_t>(integers + decimals + 2 + (decimals > 0 ? 1 : 0)), '-'));
            continue;
        }
        std::string line(1, sign);
        line += std::string(static_cast<size_t>(integers - IntegerDigits(written)), ' ') + written;
        const int32_t places = static_cast<int32_t>(written.size()) - IntegerDigits(written);
        const int32_t have = places > 0 ? places - 1 : 0;
        if (decimals > 0 && places == 0) {
            line += ' ';
        }
        line += std::string(static_cast<size_t>(decimals - have), ' ');
        out.push_back(' ' + line);
    }
    return out;
}

// x · y worked: the factors, one partial product per digit of y, shifted, and the product with as many
// decimals as both factors together.
std::vector<std::string> WorkedProduct(const Decimal& x, const Decimal& y) {
    const std::string digitsY = Magnitude(y);
    std::vector<std::string> rows;
    // '*' holds the place of the two-byte '·' while columns are counted in bytes.
    const std::string head = WrittenDigits(x) + " * " + WrittenDigits(y);
    rows.push_back(head);
    const long long mx = std::llabs(static_cast<long long>(x.mantissa));
    size_t width = head.size();
    for (size_t k = 0; k < digitsY.size(); ++k) {
        const std::string partial = std::to_string(mx * (digitsY[k] - '0'));
        // The partial product of the k-th digit ends below that digit.
        const size_t end = head.size() - (digitsY.size() - 1 - k);
        rows.push_back(std::string(end >= partial.size() ? end - partial.size() : 0, ' ') + partial);
        width = std::max(width, rows.back().size());
    }
    const long long product = mx * std::llabs(static_cast<long long>(y.mantissa));
    std::string result = std::to_string(product);
    const int32_t places = DecimalsOf(x) + DecimalsOf(y);
    if (places > 0) {
        if (static_cast<int32_t>(result.size()) <= places) {
            result.insert(0, static_cast<size_t>(places + 1) - result.size(), '0');
        }
        result.insert(result.size() - static_cast<size_t>(places), ",");
    }
    rows.push_back(std::string(width, '-'));
    rows.push_back(std::string(width >= result.size() ? width - result.size() : 0, ' ') + result);
    for (std::string& row : rows) {
        row.resize(width, ' ');
    }
    rows.front().replace(rows.front().find('*'), 1, "·");
    return rows;
}

// The number as a whole number of units of 10^-places: 2,5 with places 2 is 250. Nothing when it
// does not fit or has more places.
std::optional<long long> Units(const Decimal& n, int32_t places) {
    long long value = std::llabs(static_cast<long long>(n.mantissa));
    for (int32_t shift = n.exponent + places; shift != 0; shift += shift > 0 ? -1 : 1) {
        if (shift < 0 || value > 99'999'999'999'999'999LL / 10) {
            return std::nullopt;
        }
        value *= 10;
    }
    return value;
}

// `text` placed so that its last character stands in column `end`.
std::string EndingAt(const std::string& text, size_t end) {
    return std::string(end + 1 >= text.size() ? end + 1 - text.size() : 0, ' ') + text;
}

// x : y = z worked as a child writes it without signs: a divisor with a comma first loses it (both
// numbers times 10, 100, ...), the dividend gets zeros for every place the quotient has; then from
// the first part the divisor goes into, per digit the product below, a rule and the remainder with the
// next digit brought down. Empty when the quotient is not exact.
std::vector<std::string> WorkedQuotient(const Decimal& x, const Decimal& y, const Decimal& z) {
    const int32_t shift = DecimalsOf(y);
    const int32_t places = DecimalsOf(z);
    const std::optional<long long> divisor = Units(y, shift);
    const std::optional<long long> dividend = Units(x, shift + places);
    const std::optional<long long> quotient = Units(z, places);
    if (!divisor || !dividend || !quotient || *divisor == 0 || *dividend == 0 ||
        *dividend != *divisor * *quotient) {
        return {};
    }
    std::string digits = std::to_string(*dividend);
    if (static_cast<int32_t>(digits.size()) <= places) {
        digits.insert(0, static_cast<size_t>(places + 1) - digits.size(), '0');
    }
    const size_t integers = digits.size() - static_cast<size_t>(places);
    std::string written = digits;
    if (places > 0) {
        written.insert(integers, ",");
    }
    const std::string tail = " : " + std::to_string(*divisor) + " = " + WrittenDigits(z);
    std::vector<std::string> rows;
    if (shift > 0) {
        rows.push_back(' ' + WrittenDigits(x) + " : " + WrittenDigits(y) + " = " + WrittenDigits(z));
    }
    rows.push_back(' ' + written + tail);
    // Column of the i-th digit: one for the minus sign in front, one more after the comma.
    const auto column = [&](size_t i) { return 1 + i + (places > 0 && i >= integers ? 1 : 0); };
    long long rest = 0;
    bool started = false;
    for (size_t i = 0; i < digits.size(); ++i) {
        const long long part = rest * 10 + (digits[i] - '0');
        if (!started && part < *divisor && i + 1 < digits.size()) {
            rest = part;
            continue;
        }
        started = true;
        const std::string product = std::to_string(part / *divisor * *divisor);
        rest = part - part / *divisor * *divisor;
        rows.push_back(EndingAt('-' + product, column(i)));
        rows.push_back(EndingAt(std::string(product.size() + 1, '-'), column(i)));
        rows.push_back(i + 1 < digits.size() ? EndingAt(std::to_string(rest) + digits[i + 1], column(i + 1))
                                             : EndingAt(std::to_string(rest), column(i)));
    }
    size_t width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, row.size());
    }
    for (std::string& row : rows) {
        row.resize(width, ' ');
    }
    return rows;
}

bool Negative(const Decimal& n) {
    return n.mantissa < 0;
}

Decimal Amount(Decimal n) {
    n.mantissa = n.mantissa < 0 ? -n.mantissa : n.mantissa;
    return n;
}

// The calculation a child writes for A op B = C with the gap at `gap`: the two known numbers and
// the operation that gives the third.
struct Step {
    Decimal X, Y, Z;
    Operation Op;
};

Step StepOf(const EquationData& e, int32_t gap) {
    const auto inverse = [](Operation op) {
        switch (op) {
        case Operation::Plus:
            return Operation::Minus;
        case Operation::Minus:
            return Operation::Plus;
        case Operation::Times:
            return Operation::Divide;
        case Operation::Divide:
            break;
        }
        return Operation::Times;
    };
    if (gap == 1) { // A = C inverse B
        return {e.C, e.B, e.A, inverse(e.Op)};
    }
    if (gap == 2) { // B = A − C, A : C for minus and divide; C − A, C : A for plus and times
        const bool fromA = e.Op == Operation::Minus || e.Op == Operation::Divide;
        return fromA ? Step{e.A, e.C, e.B, e.Op} : Step{e.C, e.A, e.B, inverse(e.Op)};
    }
    return {e.A, e.B, e.C, e.Op};
}

// The number with the places its text shows: a generator may keep a zero the text drops (-0,010
// shown as -0,01), and the child writes what it sees.
Decimal AsShown(const Decimal& n) {
    std::string text = n.text;
    std::erase(text, ' ');
    return text.empty() ? n : ParseDecimal(text);
}

std::optional<WrittenCalculation> OfEquation(const EquationData& e, int32_t gap) {
    if (e.A.mantissa == 0 && e.B.mantissa == 0 && e.C.mantissa == 0) {
        return std::nullopt;
    }
    Step step = StepOf(e, gap);
    step.X = AsShown(step.X);
    step.Y = AsShown(step.Y);
    step.Z = AsShown(step.Z);
    const std::string x = WrittenDigits(step.X);
    const std::string y = WrittenDigits(step.Y);
    const std::string z = WrittenDigits(step.Z);
    WrittenCalculation calc;
    switch (step.Op) {
    case Operation::Plus:
    case Operation::Minus: {
        // The child adds the amounts when both count the same way and otherwise takes the smaller
        // amount from the larger; the sign of the result is decided apart.
        const bool adds = (step.Op == Operation::Plus) == (Negative(step.X) == Negative(step.Y));
        const bool swap = !adds && Compare(Amount(step.X), Amount(step.Y)) < 0;
        calc.Worked =
            AlignedAtComma({{' ', swap ? y : x}, {adds ? '+' : '-', swap ? x : y}, {'-', ""}, {' ', z}});
        calc.Columns = static_cast<int32_t>(calc.Worked.front().size()) + 1;
        calc.Rows = 5; // two numbers, the carries, the result, a spare row
        break;
    }
    // Times and divided are written with the numbers' amounts; the sign is decided apart.
    case Operation::Times: {
        calc.Worked = WorkedProduct(step.X, step.Y);
        calc.Columns = static_cast<int32_t>(calc.Worked.back().size()) + 2;
        calc.Rows = static_cast<int32_t>(calc.Worked.size()) + 1;
        break;
    }
    case Operation::Divide:
        calc.Worked = WorkedQuotient(step.X, step.Y, step.Z);
        if (calc.Worked.empty()) {
            // x : y = z, then the long division below: two rows for each digit of the quotient.
            calc.Columns = static_cast<int32_t>(x.size() + y.size() + z.size()) + 5;
            calc.Rows = 2 * static_cast<int32_t>(z.size()) + 2;
        } else {
            // The child starts the box with the comma-free line; the task as given is on the sheet.
            const size_t first = DecimalsOf(step.Y) > 0 ? 1 : 0;
            size_t width = 0;
            for (size_t i = first; i < calc.Worked.size(); ++i) {
                width = std::max(width, calc.Worked[i].find_last_not_of(' ') + 1);
            }
            calc.Columns = static_cast<int32_t>(width) + 1;
            calc.Rows = static_cast<int32_t>(calc.Worked.size() - first) + 1;
        }
        break;
    }
    return calc;
}

std::optional<WrittenCalculation> OfExpression(const ExpressionData& e) {
    int32_t operators = 0;
    size_t widest = WrittenDigits(e.Value).size();
    for (const ExpressionToken& token : e.Tokens) {
        operators += token.Kind == ExpressionToken::Type::Operator;
        if (token.Kind == ExpressionToken::Type::Number) {
            widest = std::max(widest, WrittenDigits(token.Number).size());
        }
    }
    if (operators == 0) {
        return std::nullopt;
    }
    // Each step a written calculation of two numbers: three rows and a spare one.
    WrittenCalculation calc;
    calc.Columns = static_cast<int32_t>(widest) + 4;
    calc.Rows = 4 * operators;
    calc.Worked = TermSteps(e);
    return calc;
}

} // namespace

std::string WrittenDigits(const Decimal& number) {
    std::string digits = Magnitude(number);
    if (number.exponent > 0) {
        return digits + std::string(static_cast<size_t>(number.exponent), '0');
    }
    const int32_t places = DecimalsOf(number);
    if (places == 0) {
        return digits;
    }
    if (static_cast<int32_t>(digits.size()) <= places) {
        digits.insert(0, static_cast<size_t>(places + 1) - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<size_t>(places), ",");
    return digits;
}

std::optional<WrittenCalculation> WrittenCalculationOf(const Task& task) {
    if (const auto* equation = std::get_if<EquationData>(&task.Content)) {
        return OfEquation(*equation, task.GapPosition);
    }
    if (const auto* expression = std::get_if<ExpressionData>(&task.Content)) {
        return OfExpression(*expression);
    }
    return std::nullopt;
}

} // namespace kommaflink
