#pragma once
// Task generation: the dispatcher and the generators of every exercise kind.
// Each generator runs as the generator step of one dispatcher attempt and leaves
// its result as data in the run state; the exercise window only shows it.

#include "core/session/RunState.h"
#include "core/number/Random.h"

namespace kommaflink {

// Makes the next task of the run (the core half of the window's NeueAufgabe):
// task level, attempts until one is accepted, PreviousLeftText, SolutionText, HelpText.
// Does not call start(); the window does that after laying the task out. The level label text
// is LevelLabelText(state.TaskLevel) of tasks/Kinds.h.
// Throws std::invalid_argument for a TaskKind that is no exercise kind (tasks/Kinds.h).
void MakeNextTask(RunState& state, Random& random);

// Level + (correctCount − wrongCount) div 8, limited to 1 … 4.
int32_t ComputeTaskLevel(int32_t level, int32_t correctCount, int32_t wrongCount);

// Generators of the Grundlagen kinds (number line, rounding, place value, fractions).
void MakeNumberLineTask(RunState& state, Random& random, int32_t mode); // mode 1 = read (601), 2 = show (602)
void MakeRoundingTask(RunState& state, Random& random, int32_t mode);  // 1 tenths, 2 hundredths, 3 thousandths
void MakePlaceValueTask(RunState& state, Random& random);
void MakeFractionTask(RunState& state, Random& random);

} // namespace kommaflink
