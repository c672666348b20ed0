#pragma once
// The texts of a task under the names the tests read them by, all from the core's text functions.

#include "core/exercise/Task.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/Decimal.h"

#include <string>
#include <string_view>
#include <variant>

namespace kommaflink {

struct ShownTask {
    std::string LeftText;
    std::string RightText;
    std::string NumberText;
    std::string QuestionText;
    std::string TaskText;
    std::string CorrectAnswer;
    std::string SolutionText;
    std::string HelpText;
};

inline ShownTask Shown(const Task& task) {
    TaskTexts texts = DisplayTexts(task);
    return {std::move(texts.Left),     std::move(texts.Right), std::move(texts.Number),
            std::move(texts.Question), std::move(texts.Term),  CorrectAnswerText(task),
            SolutionText(task),        HelpText(task)};
}

// A + B = C with the result asked, the numbers as written ("2", "1,5", "3,5").
inline Task SumTask(std::string_view a, std::string_view b, std::string_view c) {
    Task task;
    task.DrawnKind = ExerciseKind::PlusSimple;
    task.GapPosition = 3;
    task.Content = EquationData{ParseDecimal(a), ParseDecimal(b), ParseDecimal(c), Operation::Plus};
    return task;
}

// Two numbers whose comparison sign is "<", "=" or ">".
inline Task ComparisonTask(std::string_view sign) {
    Task task;
    task.DrawnKind = ExerciseKind::Comparison;
    const Decimal left = MakeDecimal(sign == ">" ? 3 : 2, -1);
    task.Content = ComparisonData{left, MakeDecimal(sign == "<" ? 3 : 2, -1)};
    return task;
}

inline const NumberLinePicture& LineOf(const Task& task) {
    return std::get<NumberLineData>(task.Content).Picture;
}

inline const FractionPicture& FractionOf(const Task& task) {
    return std::get<FractionData>(task.Content).Fraction;
}

} // namespace kommaflink
