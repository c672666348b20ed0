// Place-value tasks: which digit stands at a named place after the comma.

#include "core/exercise/TaskGenerator.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Decimal.h"
#include "core/number/TextTools.h"

namespace kommaflink {

std::optional<std::string> PlaceValueDigit(std::string_view s, int32_t place) {
    // For a number below one ("0," first) this is the rule "s is longer than place + 2 characters".
    const size_t comma = s.find(',');
    if (place < 1 || comma == std::string_view::npos || comma + static_cast<size_t>(place) + 1 >= s.size()) {
        return std::nullopt;
    }
    return std::string(1, s[comma + static_cast<size_t>(place)]);
}

void MakePlaceValueTask(Task& task, Random& random) {
    task.GapPosition = 0;

    std::string s;
    int32_t place = 0;
    std::optional<std::string> digit;
    do {
        Decimal number;
        number.mantissa = random.Next(100000) + 1;
        number.exponent = -5;
        UpdateText(number);
        place = random.Next(4) + 1;
        s = RemoveChars(number.text, " ");
        digit = PlaceValueDigit(s, place);
    } while (!digit);

    task.QuestionText =
        "Welche Ziffer steht an der " + std::string(PlaceNames[static_cast<size_t>(place - 1)]) + "-Stelle?";
    task.CorrectAnswer = *digit;
    task.NumberText = task.CorrectAnswer;
    task.SolutionText = task.CorrectAnswer;
    task.LeftText = s;
}

} // namespace kommaflink
