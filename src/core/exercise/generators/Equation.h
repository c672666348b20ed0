#pragma once
// Building blocks of the equation generators A op B = C (declared with the kind table), open for
// tests.

#include "core/exercise/Task.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"

namespace kommaflink {

// Negates n.mantissa with probability 1/2 when negative numbers are on (no draw when off).
void DrawSign(const TaskRequest& request, Random& random, Decimal& n);

// The numbers of one multiplication or division, without the redraws of its generator.
EquationData DrawMultiplication(const TaskRequest& request, int32_t taskLevel, Random& random);
EquationData DrawDivision(const TaskRequest& request, int32_t taskLevel, Random& random);

} // namespace kommaflink
