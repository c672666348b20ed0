#pragma once
// Building blocks of the expression generators (clever addition, order of operations, brackets;
// declared with the kind table), open for tests.

#include "core/exercise/Task.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"

#include <vector>

namespace kommaflink {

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
    // A bracket "(a + b)" or "(a - b)" of the same value as v, appended to tokens.
    void BracketForm(const Decimal& v, std::vector<ExpressionToken>& tokens);
};

void SwapMaybe(int32_t& a, int32_t& b, Random& random);

// One draw of an expression: its tokens and its value (with current texts).
ExpressionData BuildExpression(const TaskRequest& request, Random& random, bool brackets);
void BuildThreeTerm(ExpressionBuilder& builder, bool brackets, std::vector<ExpressionToken>& tokens);
void BuildFourTerm(ExpressionBuilder& builder, bool brackets, std::vector<ExpressionToken>& tokens);

} // namespace kommaflink
