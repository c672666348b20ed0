/*
 * Flattens an answered task into one line of text chosen by its layout, then joins that line with
 * the typed text, the verdict, the times and the pattern ids to form a history record. The display
 * texts are built afresh from the task, and whitespace used for screen spacing is collapsed on the
 * way.
 */
#include "core/session/AnswerRecords.h"

#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/TaskTexts.h"

#include <sstream>

namespace kommaflink {

namespace {

// Runs of blanks (the comparison's spacing, digit groups) as one.
std::string OneBlank(std::string_view text) {
    // Extraction splits at whitespace, so blanks at both ends vanish as well: "  3 000  " becomes
    // "3 000".
    std::istringstream words{std::string(text)};
    std::string line;
    for (std::string word; words >> word;) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// An empty rest leaves the question alone, without a dangling colon.
std::string WithQuestion(const TaskTexts& texts, const std::string& rest) {
    return OneBlank(texts.Question) + (rest.empty() ? "" : ": " + rest);
}

} // namespace

std::string TaskAsShown(const Task& task) {
    const TaskTexts texts = DisplayTexts(task);
    switch (LayoutOf(task.DrawnKind)) {
    case TaskLayout::Equation:
    case TaskLayout::Expression:
        return OneBlank(texts.Left + " __ " + texts.Right);
    case TaskLayout::Comparison:
        return OneBlank(texts.Left);
    case TaskLayout::NumberLineRead: {
        // The layout decides which type is read from Content, so the two must agree for this task.
        const NumberLinePicture& line = std::get<NumberLineData>(task.Content).Picture;
        return WithQuestion(texts, "Strich " + std::to_string(line.TargetSteps) + " nach " +
                                       ValueText(line.StartLabel, line.LabelExponent));
    }
    case TaskLayout::Fraction: {
        const FractionPicture& f = std::get<FractionData>(task.Content).Fraction;
        // A whole part of 0 is left out: 2 and 3/4 give "2 3/4", 0 and 3/4 give "3/4".
        return WithQuestion(texts, (f.Whole != 0 ? std::to_string(f.Whole) + " " : std::string()) +
                                       std::to_string(f.Numerator) + "/" + std::to_string(f.Denominator));
    }
    default:
        return WithQuestion(texts, texts.Left);
    }
}

AnswerRecord MakeAnswerRecord(const Task& task, std::string_view typed, bool right, int32_t thinkMs,
                              int64_t time, const std::vector<MistakePattern>& patterns) {
    AnswerRecord record;
    record.Time = time;
    record.Kind = CodeOf(task.DrawnKind);
    record.Level = task.TaskLevel;
    record.Task = TaskAsShown(task);
    record.Answer = std::string(typed);
    record.Right = right;
    record.ThinkMs = thinkMs;
    for (const MistakePattern pattern : patterns) {
        record.Patterns.emplace_back(PatternId(pattern));
    }
    return record;
}

} // namespace kommaflink
