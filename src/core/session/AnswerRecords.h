#pragma once
// What the answer history keeps of one answer: the task as the child saw it, the typed answer, the
// verdict, the think time and the mistake patterns of a wrong answer.

#include "core/diagnosis/MistakePattern.h"
#include "core/exercise/Task.h"
#include "core/history/AnswerHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

// The task in one line as it stands on the screen, the place of the answer as "__"
// ("5,4 + 6,13 = __", "2,35 ? 2,5", "Runde auf Zehntel: 3,45").
std::string TaskAsShown(const Task& task);

// The record of an answer with the mistake patterns the diagnosis found in it.
AnswerRecord MakeAnswerRecord(const Task& task, std::string_view typed, bool right, int32_t thinkMs,
                              int64_t time, const std::vector<MistakePattern>& patterns);

} // namespace kommaflink
