#pragma once
// Generators of the equation kinds A op B = C (addition, subtraction, multiplication, division).
// They draw the three numbers and the operator; the dispatcher picks the asked part and builds the texts.

#include "core/exercise/Task.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"

#include <string>

namespace kommaflink {

struct Equation {
    Decimal A;
    Decimal B;
    Decimal C;
    std::string Op; // " + ", " - ", " x " or " : "
};

// Negates n.mantissa with probability 1/2 when negative numbers are on (no draw when off).
void DrawSign(const TaskRequest& request, Random& random, Decimal& n);

void Addition(const TaskRequest& request, const Task& task, Random& random, Equation& eq);
void Subtraction(const TaskRequest& request, const Task& task, Random& random, Equation& eq);
void Multiplication(const TaskRequest& request, const Task& task, Random& random, Equation& eq);
void Division(const TaskRequest& request, const Task& task, Random& random, Equation& eq);

} // namespace kommaflink
