#include "core/exercise/generators/Expression.h"

#include "core/exercise/generators/Equation.h"
#include "core/number/TextCut.h"
#include "core/number/TextTools.h"

#include <algorithm>
#include <array>

namespace kommaflink {

namespace {

char PickOperator(Random& random, char first, char second) {
    return random.Fraction() < 0.5 ? first : second;
}

// Numbers and operators joined by single blanks; bracketAt (0-based, −1 for none) names the number
// written as a bracket of the same value.
std::string JoinTerms(ExpressionBuilder& builder, const Decimal* numbers, const char* ops, int32_t count,
                      int32_t bracketAt) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
            text += ops[i - 1];
            text += ' ';
        }
        text += i == bracketAt ? builder.BracketForm(numbers[i]) : numbers[i].text;
    }
    return text;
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

std::string ExpressionBuilder::BracketForm(const Decimal& v) {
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
    return "(" + MakeDecimal(a, v.exponent).text + " " + op + " " + MakeDecimal(b, v.exponent).text + ")";
}

void SwapMaybe(int32_t& a, int32_t& b, Random& random) {
    if (random.Fraction() > 0.5) {
        std::swap(a, b);
    }
}

void BuildThreeTerm(ExpressionBuilder& builder, bool brackets, std::string& text) {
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
    text = JoinTerms(builder, numbers.data(), ops.data(), 3, bracketAt);
}

void BuildFourTerm(ExpressionBuilder& builder, bool brackets, std::string& text) {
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
    text = JoinTerms(builder, numbers.data(), ops.data(), 4, bracketAt);
}

void BuildExpression(const TaskRequest& request, Task& task, Random& random, bool brackets, Decimal& value) {
    task.TaskText.clear();
    ExpressionBuilder builder{random, std::min(1 + random.Next(request.Level + 1), 3), 0, Decimal{}};
    std::string text;
    if (random.Fraction() < 0.5) {
        BuildFourTerm(builder, brackets, text);
    } else {
        BuildThreeTerm(builder, brackets, text);
    }
    task.TaskText = CutText(text, 80);
    value = builder.V;
    UpdateText(value);
}

void ExpressionTask(const TaskRequest& request, Task& task, Random& random, bool brackets) {
    Decimal value;
    do {
        BuildExpression(request, task, random, brackets, value);
    } while (value.mantissa <= 0);
    task.CorrectAnswer = CutText(value.text, 80);
    task.TaskText = CutText(task.TaskText + " = ", 80);
    task.GapPosition = 0;
    task.LeftText = task.TaskText;
}

// Three or four whole numbers whose last two digits pair up to 100, all scaled by one power of ten.
void CleverAddition(Task& task, Random& random) {
    std::array<int32_t, 4> s{};
    s[0] = 1 + random.Next(89);
    s[1] = 100 - s[0];
    s[2] = 1 + random.Next(99);
    if (random.Fraction() < 0.5) {
        s[3] = 100 - s[2];
    }
    s[0] += 100 * random.Next(9);
    if (task.TaskLevel >= 2) {
        s[1] += 100 * random.Next(9);
    }
    if (task.TaskLevel >= 3) {
        s[2] += 100 * random.Next(9);
    }
    if (task.TaskLevel == 4) {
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
        exponent = -random.Next(task.TaskLevel + 1);
    } while (exponent == 0);

    task.CorrectAnswer = MakeDecimal(s[0] + s[1] + s[2] + s[3], exponent).text;
    std::string text;
    for (const int32_t term : s) {
        if (term > 0) {
            text += MakeDecimal(term, exponent).text + " + ";
        }
    }
    text[text.size() - 2] = '='; // the last " + " becomes " = "
    task.TaskText = CutText(text, 80);
    task.LeftText = task.TaskText;
    task.GapPosition = 0;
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

void Comparison(const TaskRequest& request, Task& task, Random& random) {
    Decimal a;
    Decimal b;
    for (;;) {
        a = ComparisonNumber(request, random);
        if (task.TaskLevel <= 2) {
            b = ComparisonNumber(request, random);
        } else {
            // Two numbers that look alike: the same digits, each with one zero put in somewhere.
            const std::string text = RemoveChars(a.text, " ");
            a = ParseDecimal(InsertZero(text, random));
            b = ParseDecimal(InsertZero(text, random));
        }
        const int32_t order = Compare(a, b);
        task.CorrectAnswer = order < 0 ? "<" : order == 0 ? "=" : ">";
        task.TaskText = a.text + "     ?     " + b.text;
        task.LeftText = a.text + "   " + task.CorrectAnswer + "   " + b.text;
        if (task.LeftText.size() < 50) {
            break;
        }
    }
    task.QuestionText = "Klicke auf das richtige Zeichen!";
    task.GapPosition = 0;
    task.SolutionText = task.LeftText;
}

} // namespace kommaflink
