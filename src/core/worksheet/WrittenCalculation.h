#pragma once
// The written calculation of a task ("Rechne schriftlich untereinander!"): the room it needs in a
// squared box below the task, and the worked columns the answer key shows: for plus, minus and times
// digits in columns with the commas one below the other, for divided the long division. Computed from the
// task's numbers.

#include "core/exercise/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kommaflink {

struct WrittenCalculation {
    int32_t Columns = 0; // squares across the box, a square per digit, comma or sign
    int32_t Rows = 0;    // squares down
    // The key's worked lines, one character per square, right-aligned so that the commas stand
    // one below the other; a line of only '-' (blanks before it) is a rule; numbers without
    // their signs. Empty where the key shows only the task with its result (expressions).
    std::vector<std::string> Worked;
};

// The written calculation of an equation or expression task; nothing for other layouts, and for an
// equation whose numbers are not known (all three zero).
std::optional<WrittenCalculation> WrittenCalculationOf(const Task& task);

// The number as a child writes it in the squares: digits and comma, no sign, no digit grouping.
std::string WrittenDigits(const Decimal& number);

} // namespace kommaflink
