#pragma once
// Task generation: the dispatcher and the generators of every exercise kind. Each generator runs as
// the generator step of one dispatcher attempt and fills the task; the exercise window only shows it.

#include "core/exercise/Task.h"
#include "core/number/Random.h"

namespace kommaflink {

// Makes the next task of a run: task level, attempts until one is accepted, SolutionText, HelpText.
// The caller keeps the returned LeftText as the next request's PreviousLeftText. The level label
// text is LevelLabelText(task.TaskLevel) of ExerciseKind.h.
Task NextTask(const TaskRequest& request, Random& random);

// Level + (correctCount − wrongCount) div 8, limited to 1 … 4.
int32_t ComputeTaskLevel(int32_t level, int32_t correctCount, int32_t wrongCount);

// Generators of the basic kinds (number line, rounding, place value, fractions). They read
// task.TaskLevel and fill the rest of task.
void MakeNumberLineTask(const TaskRequest& request, Task& task, Random& random, bool click);
void MakeRoundingTask(Task& task, Random& random, int32_t places); // 1 tenths, 2 hundredths, 3 thousandths
void MakePlaceValueTask(Task& task, Random& random);
void MakeFractionTask(const TaskRequest& request, Task& task, Random& random);

} // namespace kommaflink
