#pragma once
// Task generation: the dispatcher over the generators the kind table names (ExerciseKind.h). The
// exercise window only shows what it returns, through the texts of TaskTexts.h.

#include "core/exercise/Task.h"
#include "core/number/Random.h"

namespace kommaflink {

// Makes the next task of a run: task level, attempts until one is accepted. The caller keeps
// NoRepeatKey of the returned task as the next request's PreviousKey. The level label text is
// LevelLabelText(task.TaskLevel) of ExerciseKind.h.
Task NextTask(const TaskRequest& request, Random& random);

// Level + (correctCount − wrongCount) div 8, limited to 1 … 4.
int32_t ComputeTaskLevel(int32_t level, int32_t correctCount, int32_t wrongCount);

} // namespace kommaflink
