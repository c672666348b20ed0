#include "core/worksheet/WrittenCalculation.h"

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

bool Negative(const Decimal& n) {
    return n.mantissa < 0;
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

std::optional<WrittenCalculation> OfEquation(const EquationData& e, int32_t gap) {
    if (e.A.mantissa == 0 && e.B.mantissa == 0 && e.C.mantissa == 0) {
        return std::nullopt;
    }
    const Step step = StepOf(e, gap);
    const std::string x = WrittenDigits(step.X);
    const std::string y = WrittenDigits(step.Y);
    const std::string z = WrittenDigits(step.Z);
    const bool signs = Negative(step.X) || Negative(step.Y) || Negative(step.Z);
    WrittenCalculation calc;
    switch (step.Op) {
    case Operation::Plus:
    case Operation::Minus: {
        const std::vector<std::string> lines =
            AlignedAtComma({{' ', x}, {step.Op == Operation::Plus ? '+' : '-', y}, {'-', ""}, {' ', z}});
        calc.Columns = static_cast<int32_t>(lines.front().size()) + 1;
        calc.Rows = 5; // two numbers, the carries, the result, a spare row
        if (!signs) {
            calc.Worked = lines;
        }
        break;
    }
    case Operation::Times: {
        const std::vector<std::string> rows = WorkedProduct(step.X, step.Y);
        calc.Columns = static_cast<int32_t>(rows.back().size()) + 2;
        calc.Rows = static_cast<int32_t>(rows.size()) + 1;
        if (!signs) {
            calc.Worked = rows;
        }
        break;
    }
    case Operation::Divide:
        // x : y = z, then the long division below: two rows for each digit of the quotient.
        calc.Columns = static_cast<int32_t>(x.size() + y.size() + z.size()) + 5;
        calc.Rows = 2 * static_cast<int32_t>(z.size()) + 2;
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
