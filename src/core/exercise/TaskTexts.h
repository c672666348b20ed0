#pragma once
// Everything a task says, computed from what it is (Task::Content): the texts the window and the
// sampler show, the right answer, the worked solution, the help and the key of the no-repeat rule.
// One function per purpose, each deciding by the task's layout once; nothing here reads a text
// back into numbers.

#include "core/exercise/Task.h"

#include <string>

namespace kommaflink {

// The texts around the answer of one task. What a field holds depends on the layout:
// - Equation: Left and Right stand in front of and behind the answer box ("1,5 + " [] " = 3,7").
// - Expression: Left and Term are the term with its " = "; Right is empty.
// - Comparison: Left and Term are the two numbers with the "?" between them.
// - Number line, rounding, place value, fraction: Left is the task's number as the child reads it
//   (the target of the line, the number to round, the number whose digit is asked, the fraction's
//   value); the window shows it for rounding and place value only.
// Number is the number the basic layouts ask for (the target or, for a click, its pixel column; the
// rounded number; the digit), empty otherwise. Question is the instruction where the kind has one.
struct TaskTexts {
    std::string Left;
    std::string Right;
    std::string Number;
    std::string Question;
    std::string Term;
};

TaskTexts DisplayTexts(const Task& task);

// The text a right answer equals after NormalizeAnswer: a number, a comparison sign or, for a click
// on the number line, the target's pixel column.
std::string CorrectAnswerText(const Task& task);

// What the correction dialog shows under its heading after a wrong answer.
std::string SolutionText(const Task& task);

// The F1 help: written calculation for plus and minus, else "no help".
std::string HelpText(const Task& task);

// What the next task of a run must differ from (DisplayTexts(task).Left).
std::string NoRepeatKey(const Task& task);

// " + ", " - ", " x " or " : ".
std::string_view OperatorText(Operation op);

} // namespace kommaflink
