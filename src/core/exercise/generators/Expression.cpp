#include "core/exercise/generators/Expression.h"

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/generators/Equation.h"
#include "core/number/TextTools.h"

#include <algorithm>
#include <array>

namespace kommaflink {

namespace {

char PickOperator(Random& random, char first, char second) {
    return random.Fraction() < 0.5 ? first : second;
}

ExpressionToken NumberToken(const Decimal& number) {
    return {ExpressionToken::Type::Number, number, 0};
}

ExpressionToken OperatorToken(char op) {
    return {ExpressionToken::Type::Operator, Decimal{}, op};
}

// Numbers and operators in turn; bracketAt (0-based, −1 for none) names the number written as a
// bracket of the same value.
void JoinTerms(ExpressionBuilder& builder, const Decimal* numbers, const char* ops, int32_t count,
               int32_t bracketAt, std::vector<ExpressionToken>& tokens) {
    tokens.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            tokens.push_back(OperatorToken(ops[i - 1]));
        }
        if (i == bracketAt) {
            builder.BracketForm(numbers[i], tokens);
        } else {
            tokens.push_back(NumberToken(numbers[i]));
        }
    }
}

} // namespace

Decimal ExpressionBuilder::Factor(bool zeroAllowed) {
    const int32_t digit = zeroAllowed ? random.Next(10) : 1 + random.Next(10);
    return MakeDecimal(digit, -random.Next(D + 1));
}

void ExpressionBuilder::ProductStep(char op, Decimal& x, const Decimal& y) {
    V = Multiply(x, y);
    M = x.mantissa * y.mantissa;
    if (op == ':') {
        M = x.mantissa;
        std::swap(x, V); // x shows the product as the dividend, the value is the former x
    }
}

Decimal ExpressionBuilder::SumStep(char op, bool zLeft) {
    Decimal z;
    if (op == '+') {
        const int32_t k = random.Next(100 - M);
        M += k;
        z = MakeDecimal(k, -D);
        V = Add(V, z);
    } else if (zLeft) {
        // Z - product: Z is at least the product, so the value stays at or above 0.
        const int32_t k = V.mantissa + random.Next(100 - V.mantissa);
        M -= k;
        z = MakeDecimal(k, V.exponent);
        V = Subtract(z, V);
    } else {
        // … - Z: Z is below the value, so a positive value stays positive.
        const int32_t k = random.Next(V.mantissa);
        M -= k;
        z = MakeDecimal(k, V.exponent);
        V = Subtract(V, z);
    }
    return z;
}

void ExpressionBuilder::BracketForm(const Decimal& v, std::vector<ExpressionToken>& tokens) {
    int32_t a = 0;
    int32_t b = 0;
    char op = '-';
    if (v.mantissa > 4 && random.Fraction() > 0.5) {
        a = 1 + random.Next(v.mantissa / 2);
        b = v.mantissa - a;
        op = '+';
    } else {
        a = v.mantissa + 1 + random.Next(20);
        b = a - v.mantissa;
    }
    tokens.push_back({ExpressionToken::Type::Open, Decimal{}, 0});
    tokens.push_back(NumberToken(MakeDecimal(a, v.exponent)));
    tokens.push_back(OperatorToken(op));
    tokens.push_back(NumberToken(MakeDecimal(b, v.exponent)));
    tokens.push_back({ExpressionToken::Type::Close, Decimal{}, 0});
}

void SwapMaybe(int32_t& a, int32_t& b, Random& random) {
    if (random.Fraction() > 0.5) {
        std::swap(a, b);
    }
}

void BuildThreeTerm(ExpressionBuilder& builder, bool brackets, std::vector<ExpressionToken>& tokens) {
    Random& random = builder.random;
    std::array<Decimal, 3> numbers;
    std::array<char, 2> ops{};
    int32_t productAt = 0; // index of the product's first number in the text
    if (random.Fraction() < 0.5) {
        // X op1 Y op2 Z: the product first.
        ops[0] = PickOperator(random, 'x', ':');
        ops[1] = PickOperator(random, '+', '-');
        Decimal x = builder.Factor();
        const Decimal y = builder.Factor();
        builder.ProductStep(ops[0], x, y);
        numbers = {x, y, builder.SumStep(ops[1], false)};
    } else {
        // Z op1 X op2 Y: the sum first.
        ops[0] = PickOperator(random, '+', '-');
        ops[1] = PickOperator(random, 'x', ':');
        Decimal x = builder.Factor();
        const Decimal y = builder.Factor();
        builder.ProductStep(ops[1], x, y);
        numbers = {builder.SumStep(ops[0], true), x, y};
        productAt = 1;
    }
    int32_t bracketAt = -1;
    if (brackets) {
        bracketAt = random.Fraction() > 0.5 ? productAt : productAt + 1;
    }
    JoinTerms(builder, numbers.data(), ops.data(), 3, bracketAt, tokens);
}

void BuildFourTerm(ExpressionBuilder& builder, bool brackets, std::vector<ExpressionToken>& tokens) {
    Random& random = builder.random;
    std::array<Decimal, 4> numbers;
    std::array<char, 3> ops{};
    if (random.Fraction() < 0.5) {
        // X op1 Y op2 U op3 W: two products. They are subtracted only when the first is the larger,
        // so the value stays above 0; otherwise added.
        ops[0] = PickOperator(random, 'x', ':');
        Decimal x = builder.Factor();
        const Decimal y = builder.Factor();
        builder.ProductStep(ops[0], x, y);
        const Decimal first = builder.V;
        ops[2] = PickOperator(random, 'x', ':');
        Decimal u = builder.Factor();
        const Decimal w = builder.Factor();
        builder.ProductStep(ops[2], u, w);
        const Decimal second = builder.V;
        if (Compare(first, second) == 1) {
            ops[1] = '-';
            builder.V = Subtract(first, second);
        } else {
            ops[1] = '+';
            builder.V = Add(first, second);
        }
        numbers = {x, y, u, w};
    } else {
        // Z op1 X op2 Y op3 W; X may be 0.
        ops[0] = PickOperator(random, '+', '-');
        ops[1] = PickOperator(random, 'x', ':');
        ops[2] = PickOperator(random, '+', '-');
        Decimal x = builder.Factor(true);
        const Decimal y = builder.Factor();
        builder.ProductStep(ops[1], x, y);
        const Decimal z = builder.SumStep(ops[0], true);
        const Decimal w = builder.SumStep(ops[2], false);
        numbers = {z, x, y, w};
    }
    int32_t bracketAt = -1;
    if (brackets && random.Fraction() >= 0.25) {
        bracketAt = random.Next(4);
    }
    JoinTerms(builder, numbers.data(), ops.data(), 4, bracketAt, tokens);
}

ExpressionData BuildExpression(const TaskRequest& request, Random& random, bool brackets) {
    ExpressionBuilder builder{random, std::min(1 + random.Next(request.Level + 1), 3), 0, Decimal{}};
    ExpressionData expression;
    if (random.Fraction() < 0.5) {
        BuildFourTerm(builder, brackets, expression.Tokens);
    } else {
        BuildThreeTerm(builder, brackets, expression.Tokens);
    }
    expression.Value = builder.V;
    UpdateText(expression.Value);
    return expression;
}

namespace {

ExpressionData PositiveExpression(const TaskRequest& request, Random& random, bool brackets) {
    ExpressionData expression;
    do {
        expression = BuildExpression(request, random, brackets);
    } while (expression.Value.mantissa <= 0);
    return expression;
}

} // namespace

TaskContent MakeOrderOfOperationsTask(const TaskRequest& request, int32_t, Random& random) {
    return PositiveExpression(request, random, false);
}

TaskContent MakeBracketsTask(const TaskRequest& request, int32_t, Random& random) {
    return PositiveExpression(request, random, true);
}

// Three or four whole numbers whose last two digits pair up to 100, all scaled by one power of ten.
TaskContent MakeCleverAdditionTask(const TaskRequest&, int32_t taskLevel, Random& random) {
    std::array<int32_t, 4> s{};
    s[0] = 1 + random.Next(89);
    s[1] = 100 - s[0];
    s[2] = 1 + random.Next(99);
    if (random.Fraction() < 0.5) {
        s[3] = 100 - s[2];
    }
    s[0] += 100 * random.Next(9);
    if (taskLevel >= 2) {
        s[1] += 100 * random.Next(9);
    }
    if (taskLevel >= 3) {
        s[2] += 100 * random.Next(9);
    }
    if (taskLevel == 4) {
        s[0] += 100 * random.Next(9);
    }
    constexpr std::array<std::array<int32_t, 2>, 6> exchanges{
        {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}}};
    for (const auto& [i, j] : exchanges) {
        if (random.Fraction() > 0.5) {
            SwapMaybe(s[static_cast<size_t>(i)], s[static_cast<size_t>(j)], random);
        }
    }
    int32_t exponent = 0;
    do {
        exponent = -random.Next(taskLevel + 1);
    } while (exponent == 0);

    ExpressionData sum;
    for (const int32_t term : s) {
        if (term > 0) {
            if (!sum.Tokens.empty()) {
                sum.Tokens.push_back(OperatorToken('+'));
            }
            sum.Tokens.push_back(NumberToken(MakeDecimal(term, exponent)));
        }
    }
    sum.Value = MakeDecimal(s[0] + s[1] + s[2] + s[3], exponent);
    return sum;
}

namespace {

// A number of the comparison: 1 … 1000 with 1 … 4 decimal places.
Decimal ComparisonNumber(const TaskRequest& request, Random& random) {
    Decimal n;
    do {
        n.mantissa = 1 + random.Next(1000);
        n.exponent = random.Next(6) - 4;
        DrawSign(request, random, n);
        UpdateText(n);
    } while (!HasComma(n.text));
    return n;
}

// Puts a "0" in front of one character of the text, never after the last one.
std::string InsertZero(std::string text, Random& random) {
    text.insert(static_cast<size_t>(random.Next(static_cast<int32_t>(text.size()))), 1, '0');
    return text;
}

} // namespace

TaskContent MakeComparisonTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    ComparisonData comparison;
    for (;;) {
        comparison.Left = ComparisonNumber(request, random);
        if (taskLevel <= 2) {
            comparison.Right = ComparisonNumber(request, random);
        } else {
            // Two numbers that look alike: the same digits, each with one zero put in somewhere.
            const std::string text = RemoveChars(comparison.Left.text, " ");
            comparison.Left = ParseDecimal(InsertZero(text, random));
            comparison.Right = ParseDecimal(InsertZero(text, random));
        }
        // The solution "a   <   b" stays below 50 characters.
        if (comparison.Left.text.size() + comparison.Right.text.size() + 7 < 50) {
            return comparison;
        }
    }
}

} // namespace kommaflink
