#pragma once
// A printable worksheet: tasks from the run's own task generator, drawn from a seed so that the same
// seed gives the same sheet again, and the texts printed for each task and for its answer. Drawing the
// sheet is the window layer's job; this holds everything a sheet says.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/Task.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

inline constexpr int32_t WorksheetMinCount = 6;
inline constexpr int32_t WorksheetMaxCount = 40;
inline constexpr int32_t WorksheetDefaultCount = 20;
// A new sheet's seed is taken below this: short enough to write down (it is printed in the foot).
inline constexpr uint64_t WorksheetSeedLimit = 100000;
// A new sheet's seed, from the clock, below WorksheetSeedLimit.
uint64_t NewWorksheetSeed();
// The largest seed the dialog and the command line take: 18 digits.
inline constexpr uint64_t WorksheetMaxSeed = 999'999'999'999'999'999;

// The header line beside the title.
inline constexpr std::string_view WorksheetNameLine = "Name: ____________________   Datum: ______________";
inline constexpr std::string_view WorksheetKeyHeading = "Lösungsblatt";

// On paper there is nothing to click: the comparison and the point tasks get a written instruction.
inline constexpr std::string_view EquationInstruction = "Schreibe die fehlende Zahl in das Kästchen!";
inline constexpr std::string_view ExpressionInstruction =
    "Rechne aus und schreibe das Ergebnis in das Kästchen!";
inline constexpr std::string_view ComparisonInstruction = "Setze das richtige Zeichen ein: <, = oder >";
inline constexpr std::string_view PointInstruction =
    "Markiere die Zahl mit einem Strich auf dem Zahlenstrahl!";
inline constexpr std::string_view PointPrompt = "Markiere ";
inline constexpr std::string_view RoundingSign = " ≈"; // behind the number of a rounding task

struct WorksheetRequest {
    ExerciseKind Kind = ExerciseKind::PlusSimple;
    int32_t Level = 1; // 1 … 4, as on the title window
    bool NegativeNumbers = false;
    int32_t Count = WorksheetDefaultCount; // WorksheetMinCount … WorksheetMaxCount
    uint64_t Seed = 1;
};

// How one task is printed.
enum class WorksheetShape {
    Row,             // Before [box] After
    NumberLineRead,  // the line with the arrow, a box for the number
    NumberLinePoint, // Prompt ("Markiere 0,37") and the line without arrow to mark on
    Fraction,        // the fraction, " =" and a box
};

// The part of the number line a sheet prints: this many big intervals (of ten small steps each),
// so that a step is at least 3 mm on the text column, with labels of this size.
inline constexpr int32_t WorksheetLineIntervals = 5;
inline constexpr double WorksheetLineLabelPoints = 11;

struct WorksheetItem {
    int32_t Number = 0; // 1, 2, … in reading order
    Task Generated;     // as the task generator made it
    WorksheetShape Shape = WorksheetShape::Row;
    std::string Prompt;           // a line above the task where it differs from task to task; may be empty
    std::string Before;           // text in front of the answer box
    std::string After;            // text behind it
    std::string Answer;           // the answer key's entry
    int32_t LineFirstBigTick = 0; // number lines: the first big tick printed, 0 … 10 − WorksheetLineIntervals
};

struct Worksheet {
    WorksheetRequest Request;
    std::string Instruction; // one line under the title for every task of the sheet; may be empty
    std::vector<WorksheetItem> Items;
};

// Whether the option changes a sheet's tasks: the clever additions, order of operations, brackets,
// number line, place value, rounding and fraction tasks have no negative numbers, and the place
// value, rounding and fraction tasks are the same at every level. The dialog greys out what has no
// effect, and the sheet does not claim it.
bool NegativeNumbersChangeTasks(ExerciseKind kind);
bool LevelChangesTasks(ExerciseKind kind);

// Whether a sheet of the kind has "Platz zum Rechnen" unless asked otherwise: plus, minus, times,
// divided and the expressions, whose tasks are calculated in writing.
bool CalcSpaceByDefault(ExerciseKind kind);

// Makes the sheet's tasks as a run does (the chosen level, the no-repeat rule, the generator's
// acceptance), from Random seeded with request.Seed. The sheet's request has NegativeNumbers only
// where they change the tasks. Throws std::invalid_argument for a count or
// level out of range.
Worksheet MakeWorksheet(const WorksheetRequest& request);

// The right answers counted before task `number` (from 1): those of a run at `level` answered right
// throughout, held where one more would raise the task level (7 below level 4).
int32_t WorksheetCorrectCount(int32_t level, int32_t number);

// The sheet as plain text, one task per line with its answer ("3. 0,84 + [] = 1,1 | 0,26"): what the
// sheet says, for comparing two sheets byte for byte.
std::string WorksheetText(const Worksheet& sheet);

} // namespace kommaflink
