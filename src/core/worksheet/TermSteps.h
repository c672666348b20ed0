#pragma once
// The steps the answer key shows below a term: a clever sum pairs the numbers that give whole
// numbers, other terms go in the order of operations. The last result is written as the key's answer.

#include "core/exercise/Task.h"

#include <string>
#include <vector>

namespace kommaflink {

// "a op b = r" per step; empty when a step does not come out exactly or the steps do not end at
// the term's value.
std::vector<std::string> TermSteps(const ExpressionData& e);

} // namespace kommaflink
