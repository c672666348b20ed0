#pragma once
// Clever addition, expressions with order of operations and with brackets, and the comparison
// of two numbers. Each builds the shown texts itself and sets GapPosition to 0.

#include "core/exercise/Task.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"

#include <string>

namespace kommaflink {

void CleverAddition(Task& task, Random& random);
void ExpressionTask(const TaskRequest& request, Task& task, Random& random, bool brackets);
void Comparison(const TaskRequest& request, Task& task, Random& random);

// Building blocks of the expressions, open for tests.
struct ExpressionBuilder {
    Random& random;
    int32_t D = 1; // decimal places of the drawn factors and summands
    int32_t M = 0; // bounds the size of the next summand
    Decimal V;     // running value

    // (1 + R(10)) × 10^−R(D + 1); with zeroAllowed the digits are 0 … 9.
    Decimal Factor(bool zeroAllowed = false);
    // V := X op Y. For ":" X becomes the product (the dividend shown) and V the former X, so the
    // division always comes out exact.
    void ProductStep(char op, Decimal& x, const Decimal& y);
    // Draws Z and adds it to V or subtracts it, Z standing left or right of the product in the text.
    Decimal SumStep(char op, bool zLeft);
    // A bracket "(a + b)" or "(a - b)" of the same value as v.
    std::string BracketForm(const Decimal& v);
};

void SwapMaybe(int32_t& a, int32_t& b, Random& random);

// The expression text goes to task.TaskText, its value to value (with current texts).
void BuildExpression(const TaskRequest& request, Task& task, Random& random, bool brackets, Decimal& value);
void BuildThreeTerm(ExpressionBuilder& builder, bool brackets, std::string& text);
void BuildFourTerm(ExpressionBuilder& builder, bool brackets, std::string& text);

} // namespace kommaflink
