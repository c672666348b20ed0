#include "core/worksheet/TermSteps.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kommaflink {

namespace {

int32_t DecimalsOf(const Decimal& n) {
    return n.exponent < 0 ? -n.exponent : 0;
}

// 3 rather than 3,0 for a step's result: sums keep a decimal place the child does not write.
Decimal WithoutTrailingZeros(Decimal n) {
    while (n.exponent < 0 && n.mantissa % 10 == 0) {
        n.mantissa /= 10;
        ++n.exponent;
    }
    return MakeDecimal(n.mantissa, n.exponent);
}

// a : b exactly, or nothing when the quotient has more places than a worksheet shows.
std::optional<Decimal> Quotient(const Decimal& a, const Decimal& b) {
    if (b.mantissa == 0) {
        return std::nullopt;
    }
    long long dividend = a.mantissa;
    int32_t exponent = a.exponent - b.exponent;
    for (int32_t extra = 0; dividend % b.mantissa != 0; ++extra) {
        if (extra == 6) {
            return std::nullopt;
        }
        dividend *= 10;
        --exponent;
    }
    const long long q = dividend / b.mantissa;
    if (q > INT32_MAX || q < -INT32_MAX) {
        return std::nullopt;
    }
    return MakeDecimal(static_cast<int32_t>(q), exponent);
}

int32_t PlacesOf(const Decimal& n) {
    return DecimalsOf(WithoutTrailingZeros(n));
}

// A sum of three or more numbers added cleverly: each number with the first later one that gives
// fewer places (a whole number at best), then the partial sums left to right. Empty when the term
// is not such a sum.
std::vector<std::string> CleverSumSteps(const ExpressionData& e) {
    std::vector<Decimal> numbers;
    for (const ExpressionToken& t : e.Tokens) {
        if (t.Kind == ExpressionToken::Type::Number) {
            numbers.push_back(t.Number);
        } else if (t.Kind != ExpressionToken::Type::Operator || t.Operator != '+') {
            return {};
        }
    }
    if (numbers.size() < 3) {
        return {};
    }
    std::vector<std::string> steps;
    std::vector<Decimal> partial;
    std::vector<bool> used(numbers.size(), false);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (used[i]) {
            continue;
        }
        used[i] = true;
        size_t best = numbers.size();
        for (size_t j = i + 1; j < numbers.size() && best == numbers.size(); ++j) {
            const int32_t places = PlacesOf(Add(numbers[i], numbers[j]));
            if (!used[j] && places < std::min(PlacesOf(numbers[i]), PlacesOf(numbers[j]))) {
                best = j;
            }
        }
        if (best == numbers.size()) {
            partial.push_back(numbers[i]);
            continue;
        }
        used[best] = true;
        partial.push_back(WithoutTrailingZeros(Add(numbers[i], numbers[best])));
        steps.push_back(numbers[i].text + " + " + numbers[best].text + " = " + partial.back().text);
    }
    if (steps.empty()) {
        return {}; // nothing to pair: left to right is as clever
    }
    Decimal sum = partial.front();
    for (size_t i = 1; i < partial.size(); ++i) {
        const Decimal next = WithoutTrailingZeros(Add(sum, partial[i]));
        steps.push_back(sum.text + " + " + partial[i].text + " = " + next.text);
        sum = next;
    }
    return Compare(sum, e.Value) == 0 ? steps : std::vector<std::string>();
}

// A term's steps in the order of operations: "a op b = r", the innermost bracket first, in it (and
// then outside) times and divided before plus and minus, left to right. Empty when a step does not
// come out exactly or the end is not the term's value. A little over 60 lines: the bracket search
// and the two passes over one token list read best in one place.
std::vector<std::string> OrderOfOperationsSteps(const ExpressionData& e) {
    using Type = ExpressionToken::Type;
    std::vector<ExpressionToken> term = e.Tokens;
    std::vector<std::string> steps;
    while (term.size() > 1) {
        const auto close =
            std::find_if(term.begin(), term.end(), [](const auto& t) { return t.Kind == Type::Close; });
        auto open = term.begin();
        for (auto at = term.begin(); at != close; ++at) {
            if (at->Kind == Type::Open) {
                open = at;
            }
        }
        const auto from = open->Kind == Type::Open ? open + 1 : term.begin();
        if (close != term.end() && close - from == 1) {
            term.erase(close);
            term.erase(open); // a bracket around one number is done
            continue;
        }
        const auto isOp = [](const ExpressionToken& t, char a, char b) {
            return t.Kind == Type::Operator && (t.Operator == a || t.Operator == b);
        };
        auto op = std::find_if(from, close, [&](const auto& t) { return isOp(t, 'x', ':'); });
        if (op == close) {
            op = std::find_if(from, close, [&](const auto& t) { return isOp(t, '+', '-'); });
        }
        if (op == close || op == from || op + 1 == close || (op - 1)->Kind != Type::Number ||
            (op + 1)->Kind != Type::Number) {
            return {};
        }
        const Decimal& a = (op - 1)->Number;
        const Decimal& b = (op + 1)->Number;
        std::optional<Decimal> r;
        switch (op->Operator) {
        case '+':
            r = Add(a, b);
            break;
        case '-':
            r = Subtract(a, b);
            break;
        case 'x':
            r = Multiply(a, b);
            break;
        default:
            r = Quotient(a, b);
        }
        if (!r) {
            return {};
        }
        const char* shown = op->Operator == 'x'   ? " · "
                            : op->Operator == ':' ? " : "
                            : op->Operator == '+' ? " + "
                                                  : " - ";
        r = WithoutTrailingZeros(*r);
        steps.push_back(a.bracketText + shown + b.bracketText + " = " + r->bracketText);
        (op - 1)->Number = *r;
        term.erase(op, op + 2);
    }
    if (term.size() != 1 || term.front().Kind != Type::Number || Compare(term.front().Number, e.Value) != 0) {
        return {};
    }
    return steps;
}

} // namespace

std::vector<std::string> TermSteps(const ExpressionData& e) {
    std::vector<std::string> steps = CleverSumSteps(e);
    if (steps.empty()) {
        steps = OrderOfOperationsSteps(e);
    }
    if (!steps.empty()) {
        steps.back().replace(steps.back().rfind(" = ") + 3, std::string::npos, e.Value.bracketText);
    }
    return steps;
}

} // namespace kommaflink
