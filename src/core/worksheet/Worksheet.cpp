/*
 * Draws a series of tasks from one seeded Random and turns each into the texts printed around its
 * answer box. MakeWorksheet checks the request, then asks NextTask for one task after another,
 * handing on the key of the task before, and MakeItem sorts each task's texts by layout.
 * SheetInstruction comes last, because it compares the prompts of the finished items and may clear
 * them. WorksheetText only reads the finished sheet.
 */
#include "core/worksheet/Worksheet.h"

#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Random.h"
#include "core/platform/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace kommaflink {

uint64_t NewWorksheetSeed() {
    // The remainder lies between 0 and WorksheetSeedLimit - 1.
    return ClockSeed() % WorksheetSeedLimit;
}

namespace {

// The printed part of the line holds the target with two big intervals before it where it can.
int32_t PrintedFirstBigTick(const NumberLinePicture& line) {
    // Ten small steps make a big interval, so the division gives the interval of the target. Step
    // 37 gives 3 - 2 = 1 and prints ticks 1 to 6; step 4 is raised to 0, and step 95 is lowered
    // from 7 to 5 so that the part ends at tick 10.
    return std::clamp(line.TargetSteps / 10 - 2, 0, 10 - WorksheetLineIntervals);
}

// The layout must fit the task's content: std::get throws std::bad_variant_access when it does
// not. Layouts that set no shape keep the default Row.
WorksheetItem MakeItem(int32_t number, TaskLayout layout, Task task) {
    WorksheetItem item;
    item.Number = number;
    // Holds for every layout but NumberLineClick, which replaces it below.
    item.Answer = CorrectAnswerText(task);
    const TaskTexts texts = DisplayTexts(task);
    switch (layout) {
    case TaskLayout::Equation:
    case TaskLayout::Expression:
        item.Before = texts.Left;
        item.After = texts.Right;
        break;
    case TaskLayout::Comparison: {
        // The two numbers; the box takes the place of the question mark between them.
        const auto& comparison = std::get<ComparisonData>(task.Content);
        item.Before = comparison.Left.text;
        item.After = comparison.Right.text;
        break;
    }
    case TaskLayout::NumberLineRead:
        item.Shape = WorksheetShape::NumberLineRead;
        item.LineFirstBigTick = PrintedFirstBigTick(std::get<NumberLineData>(task.Content).Picture);
        break;
    case TaskLayout::NumberLineClick:
        // The window's answer is a pixel column; on paper it is the number itself.
        item.Shape = WorksheetShape::NumberLinePoint;
        item.LineFirstBigTick = PrintedFirstBigTick(std::get<NumberLineData>(task.Content).Picture);
        item.Prompt = std::string(PointPrompt) + texts.Left;
        item.Answer = texts.Left;
        break;
    case TaskLayout::Rounding:
        // Stays with the item only if the prompts on the sheet differ; otherwise SheetInstruction
        // moves it under the title.
        item.Prompt = texts.Question;
        item.Before = texts.Left + std::string(RoundingSign);
        break;
    case TaskLayout::PlaceValue:
        item.Prompt = texts.Question;
        item.Before = texts.Left;
        break;
    case TaskLayout::Fraction:
        item.Shape = WorksheetShape::Fraction;
        // Before stays empty: the fraction itself is taken from Generated, as WorksheetText does.
        item.After = " =";
        break;
    }
    // The move has to come last, since the cases above still read from task.
    item.Generated = std::move(task);
    return item;
}

// The line under the title; a question that every task of the sheet shares moves up there.
std::string SheetInstruction(TaskLayout layout, std::vector<WorksheetItem>& items) {
    switch (layout) {
    case TaskLayout::Equation:
        return std::string(EquationInstruction);
    case TaskLayout::Expression:
        return std::string(ExpressionInstruction);
    case TaskLayout::Comparison:
        return std::string(ComparisonInstruction);
    case TaskLayout::NumberLineRead:
        return std::string(NumberLineReadQuestion);
    // The prompts stay with the items here, because each names its own number to mark.
    case TaskLayout::NumberLineClick:
        return std::string(PointInstruction);
    case TaskLayout::Fraction:
        return std::string(FractionQuestion);
    case TaskLayout::Rounding:
    case TaskLayout::PlaceValue:
        break;
    }
    // One differing prompt is enough to leave all prompts in place and the sheet without an
    // instruction.
    for (const WorksheetItem& item : items) {
        if (item.Prompt != items.front().Prompt) {
            return {};
        }
    }
    // Copied before the loop clears the prompts, the first one included. The check for an empty
    // sheet protects front().
    std::string shared = items.empty() ? std::string() : items.front().Prompt;
    for (WorksheetItem& item : items) {
        item.Prompt.clear();
    }
    return shared;
}

} // namespace

// Decides by the numeric code, so 502 counts as affected and 503 does not, with 520 as the one
// exception above. A new kind is sorted by its code alone and may need this test adapted.
bool NegativeNumbersChangeTasks(ExerciseKind kind) {
    const int32_t code = CodeOf(kind);
    return code < 503 || code == 520;
}

bool CalcSpaceByDefault(ExerciseKind kind) {
    const TaskLayout layout = LayoutOf(kind);
    return layout == TaskLayout::Equation || layout == TaskLayout::Expression;
}

// Also a plain limit on the code: kinds from 604 upwards are treated as the same at every level.
bool LevelChangesTasks(ExerciseKind kind) {
    return CodeOf(kind) < 604;
}

int32_t WorksheetCorrectCount(int32_t level, int32_t number) {
    int32_t correct = 0;
    // Tries the next count before taking it, so the count returned still has the starting level.
    // With a rise at 8 right answers, task 5 gets 4 and task 20 gets 7; task 1 always gets 0.
    while (correct < number - 1 && ComputeTaskLevel(level, correct + 1, 0) == ComputeTaskLevel(level, 0, 0)) {
        ++correct;
    }
    return correct;
}

Worksheet MakeWorksheet(const WorksheetRequest& request) {
    if (request.Count < WorksheetMinCount || request.Count > WorksheetMaxCount) {
        throw std::invalid_argument("worksheet task count out of range");
    }
    // A level is in range exactly when clamping leaves it unchanged, so the limits stay in
    // ClampLevel alone.
    if (request.Level != ClampLevel(request.Level)) {
        throw std::invalid_argument("worksheet level out of range");
    }
    Worksheet sheet;
    sheet.Request = request;
    // The corrected flag goes both to the generator and into the stored request. Where the option
    // has no effect, sheets with and without it are therefore the same, and WorksheetText does not
    // print "negative".
    sheet.Request.NegativeNumbers = request.NegativeNumbers && NegativeNumbersChangeTasks(request.Kind);
    const TaskLayout layout = LayoutOf(request.Kind);

    // A run at the chosen level in which every answer is right, but only as far as the level stays:
    // each task has the chosen level, and the fraction generator, which grows harder with the count of
    // right answers alone, gets the count such a run reaches. Each task follows the one before, so the
    // no-repeat rule sees it.
    Random random(request.Seed);
    // Kind, level and sign option stay fixed for the sheet; the loop renews only the count and the
    // previous key. The first task gets an empty key.
    TaskRequest taskRequest;
    taskRequest.Kind = request.Kind;
    taskRequest.Level = request.Level;
    taskRequest.NegativeNumbers = sheet.Request.NegativeNumbers;
    std::string previousKey;
    for (int32_t number = 1; number <= request.Count; ++number) {
        taskRequest.CorrectCount = WorksheetCorrectCount(request.Level, number);
        taskRequest.PreviousKey = previousKey;
        Task task = NextTask(taskRequest, random);
        // The key must be read before the task is moved into its item.
        previousKey = NoRepeatKey(task);
        sheet.Items.push_back(MakeItem(number, layout, std::move(task)));
    }
    sheet.Instruction = SheetInstruction(layout, sheet.Items);
    return sheet;
}

std::string WorksheetText(const Worksheet& sheet) {
    std::string text = std::to_string(CodeOf(sheet.Request.Kind)) + " level " +
                       std::to_string(sheet.Request.Level) +
                       (sheet.Request.NegativeNumbers ? " negative" : "") + " seed " +
                       std::to_string(sheet.Request.Seed) + "\n" + sheet.Instruction + "\n";
    for (const WorksheetItem& item : sheet.Items) {
        text += std::to_string(item.Number) + ". ";
        // Empty when the prompt became the sheet's instruction or the layout has none.
        if (!item.Prompt.empty()) {
            text += item.Prompt + " / ";
        }
        const Task& task = item.Generated;
        if (item.Shape == WorksheetShape::NumberLineRead || item.Shape == WorksheetShape::NumberLinePoint) {
            const NumberLinePicture& line = std::get<NumberLineData>(task.Content).Picture;
            // Names the labels at both ends of the printed part. The step is counted from the
            // start of the whole line, not from the first printed tick.
            text += "line " + NumberLineLabel(line, item.LineFirstBigTick) + " … " +
                    NumberLineLabel(line, item.LineFirstBigTick + WorksheetLineIntervals) + " at step " +
                    std::to_string(line.TargetSteps) + " ";
        } else if (item.Shape == WorksheetShape::Fraction) {
            const FractionPicture& fraction = std::get<FractionData>(task.Content).Fraction;
            text += std::to_string(fraction.Whole) + " " + std::to_string(fraction.Numerator) + "/" +
                    std::to_string(fraction.Denominator);
        }
        // The brackets stand for the answer box and are written for every shape, even for
        // NumberLinePoint, which is answered on the line itself.
        text += item.Before + "[]" + item.After + " | " + item.Answer + "\n";
    }
    return text;
}

} // namespace kommaflink
