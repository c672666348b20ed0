#pragma once
// Tasks built to challenge one mistake pattern, for the practice of a child's most frequent
// mistake: each drawn task is one on which the pattern gives a wrong answer (for longer-is-larger
// comparisons where the longer number is the smaller, for places-misaligned sums of numbers with
// different decimal places, for comma-misplaced products of two decimals below 1, …). Tasks are
// drawn by rejection until the pattern predicts a wrong answer for them. The task holds its content;
// its texts come from the task texts of the exercise component.

#include "core/diagnosis/MistakePattern.h"
#include "core/exercise/Task.h"
#include "core/number/Random.h"

#include <cstdint>

namespace kommaflink {

// A task at the level (1 … 4: more decimal places and larger numbers) on which the pattern predicts
// a wrong answer.
Task MakeTargetedTask(MistakePattern pattern, int32_t level, Random& random);

} // namespace kommaflink
