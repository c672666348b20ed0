#pragma once
// The generators of every drawn exercise kind, all of one signature: the run's request, the task
// level of the task being made and the random generator in, what the task is out. The dispatcher
// (../TaskGenerator.cpp) calls them through its table and rejects what repeats the last task.

#include "core/exercise/Task.h"
#include "core/number/Random.h"

#include <cstdint>

namespace kommaflink {

using GenerateTask = TaskContent (*)(const TaskRequest& request, int32_t taskLevel, Random& random);

// Equation.cpp: A op B = C; the dispatcher picks the asked place.
TaskContent MakeAdditionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeSubtractionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeMultiplicationTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeDivisionTask(const TaskRequest& request, int32_t taskLevel, Random& random);

// Expression.cpp
TaskContent MakeCleverAdditionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeOrderOfOperationsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeBracketsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeComparisonTask(const TaskRequest& request, int32_t taskLevel, Random& random);

// NumberLine.cpp: read the number at the arrow; show a number with a click.
TaskContent MakeNumberLineReadTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeNumberLineShowTask(const TaskRequest& request, int32_t taskLevel, Random& random);

// Rounding.cpp: to tenths, hundredths, thousandths, or one of them drawn first.
TaskContent MakeRoundTenthsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeRoundHundredthsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeRoundThousandthsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeRoundMixedTask(const TaskRequest& request, int32_t taskLevel, Random& random);

TaskContent MakePlaceValueTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeFractionTask(const TaskRequest& request, int32_t taskLevel, Random& random);

} // namespace kommaflink
