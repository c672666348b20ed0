#pragma once
// The exercise kinds: one row per menu item of the title window with the kind it starts, its
// layout, the kinds the generator draws from for it and the generator of a drawn kind. The menu,
// the generator, the window and the command-line sampler all read this table, so a kind is
// described in one place only. The numeric codes exist for outside formats only (sampler, command
// line, design tables).
//
// A new kind: its enumerator above Count, its generator declared above the table and defined in a
// file of generators/, its row in the table. The checks at the end of the table fail the build
// when a piece is missing.

#include "core/exercise/TaskContent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kommaflink {

enum class ExerciseKind {
    PlusSimple,
    PlusWithGap,
    PlusMixed,
    MinusSimple,
    MinusWithGap,
    MinusMixed,
    TimesSimple,
    TimesWithGap,
    TimesMixed,
    DivideSimple,
    DivideWithGap,
    DivideMixed,
    MixedOperations,
    MixedOperationsWithGap,
    CleverAddition,
    OrderOfOperations,
    Brackets,
    Comparison,
    NumberLineRead,
    NumberLineShow,
    PlaceValue,
    RoundTenths,
    RoundHundredths,
    RoundThousandths,
    RoundMixed,
    FractionToDecimal,
    Count, // not a kind: the number of kinds; a kind added above without a row fails the build
};

// How the window shows a task of the kind and what the generator's texts mean.
enum class TaskLayout {
    Equation,        // A op B = C with the answer box in place of one part
    Expression,      // a term ending in " = ", the answer box after it
    Comparison,      // two numbers, answered with the three sign buttons
    NumberLineRead,  // read the number at the arrow
    NumberLineClick, // click on the number, the answer is the clicked column
    Rounding,
    PlaceValue,
    Fraction,
};

struct TaskRequest;
class Random;

// One signature for every generator: the run's request, the task level of the task being made and
// the random generator in, what the task is out. NextTask (TaskGenerator.h) calls it and rejects
// what repeats the last task.
using GenerateTask = TaskContent (*)(const TaskRequest& request, int32_t taskLevel, Random& random);

// Which part of A op B = C an equation asks: the result C, or the operand A or B, drawn per task.
enum class AskedPart { None, Result, Operand };

struct ExerciseKindRow {
    ExerciseKind Kind;
    int32_t Code = 0;       // outside formats only
    std::string_view Title; // passed to StartExercise
    TaskLayout Layout;
    // Each attempt of the generator draws one of the first DrawnCount of these uniformly.
    std::array<ExerciseKind, 8> DrawnKinds{};
    int32_t DrawnCount = 1;
    std::string_view Menu;    // menu-bar caption, "&" marks the access key
    std::string_view SubMenu; // caption of the submenu within Menu, empty for a direct item
    std::string_view ItemName;
    std::string_view Caption;
    std::string_view Shortcut;    // QKeySequence text ("Ctrl+P"), empty when none
    bool SeparatorBefore = false; // a separator precedes the item (or the submenu it opens)
    // Makes a task of the kind when a row draws it; none for a kind that only draws others.
    GenerateTask Generate = nullptr;
    AskedPart Asked = AskedPart::None; // equations only
};

inline constexpr std::string_view MenuBasics = "&Grundlagen";
inline constexpr std::string_view MenuPlus = "&Plus";
inline constexpr std::string_view MenuMinus = "M&inus";
inline constexpr std::string_view MenuTimes = "&Mal";
inline constexpr std::string_view MenuDivide = "Ge&teilt";
inline constexpr std::string_view MenuSpecial = "&Spezial";
inline constexpr std::string_view SubMenuRounding = "&Runden";
inline constexpr std::string_view SubMenuRoundingName = "roundingMenu";

// The heading "Am Zahlenstrahl" opens the basics menu and starts nothing.
inline constexpr std::string_view NumberLineHeadingName = "numberLineHeading";
inline constexpr std::string_view NumberLineHeadingCaption = "Am Zahlenstrahl";

// The generators, one per drawn kind or shared by kinds that differ in the asked part only.
// generators/Equation.cpp
TaskContent MakeAdditionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeSubtractionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeMultiplicationTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeDivisionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
// generators/Expression.cpp
TaskContent MakeCleverAdditionTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeOrderOfOperationsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeBracketsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeComparisonTask(const TaskRequest& request, int32_t taskLevel, Random& random);
// generators/NumberLine.cpp: read the number at the arrow; show a number with a click.
TaskContent MakeNumberLineReadTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeNumberLineShowTask(const TaskRequest& request, int32_t taskLevel, Random& random);
// generators/Rounding.cpp: to tenths, hundredths, thousandths, or one of them drawn first.
TaskContent MakeRoundTenthsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeRoundHundredthsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeRoundThousandthsTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeRoundMixedTask(const TaskRequest& request, int32_t taskLevel, Random& random);
// generators/PlaceValue.cpp, generators/Fraction.cpp
TaskContent MakePlaceValueTask(const TaskRequest& request, int32_t taskLevel, Random& random);
TaskContent MakeFractionTask(const TaskRequest& request, int32_t taskLevel, Random& random);

// In menu order, menu by menu. Comparison is reachable from two items, so 27 rows carry 26 kinds.
// clang-format off
inline constexpr std::array<ExerciseKindRow, 27> ExerciseKinds{{
    {ExerciseKind::NumberLineRead, 601, "Vom Zahlenstrahl ablesen", TaskLayout::NumberLineRead, {ExerciseKind::NumberLineRead}, 1,
     MenuBasics, "", "numberLineReadItem", "     Zahlen &ablesen", "", false, MakeNumberLineReadTask},
    {ExerciseKind::NumberLineShow, 602, "Am Zahlenstrahl zeigen", TaskLayout::NumberLineClick, {ExerciseKind::NumberLineShow}, 1,
     MenuBasics, "", "numberLineShowItem", "     Zahlen &zeigen", "", false, MakeNumberLineShowTask},
    {ExerciseKind::FractionToDecimal, 609, "Brüche in Dezimalzahlen wandeln", TaskLayout::Fraction, {ExerciseKind::FractionToDecimal}, 1,
     MenuBasics, "", "fractionToDecimalItem", "&Bruch in Dezimalzahl umwandeln", "", true, MakeFractionTask},
    {ExerciseKind::PlaceValue, 604, "Stellenwertsystem", TaskLayout::PlaceValue, {ExerciseKind::PlaceValue}, 1,
     MenuBasics, "", "placeValueItem", "&Stellenwertsystem", "", false, MakePlaceValueTask},
    {ExerciseKind::Comparison, 520, "Zahlen vergleichen", TaskLayout::Comparison, {ExerciseKind::Comparison}, 1,
     MenuBasics, "", "comparisonItem", "&größer - kleiner - gleich", "", false, MakeComparisonTask},
    {ExerciseKind::RoundTenths, 605, "Runde auf Zehntel", TaskLayout::Rounding, {ExerciseKind::RoundTenths}, 1,
     MenuBasics, SubMenuRounding, "roundTenthsItem", "auf &Zehntel", "", true, MakeRoundTenthsTask},
    {ExerciseKind::RoundHundredths, 606, "Runde auf Hundertstel", TaskLayout::Rounding, {ExerciseKind::RoundHundredths}, 1,
     MenuBasics, SubMenuRounding, "roundHundredthsItem", "auf &Hundertstel", "", false, MakeRoundHundredthsTask},
    {ExerciseKind::RoundThousandths, 607, "Runde auf Tausendstel", TaskLayout::Rounding, {ExerciseKind::RoundThousandths}, 1,
     MenuBasics, SubMenuRounding, "roundThousandthsItem", "auf &Tausendstel", "", false, MakeRoundThousandthsTask},
    {ExerciseKind::RoundMixed, 608, "Runden - gemischte Aufgaben", TaskLayout::Rounding, {ExerciseKind::RoundMixed}, 1,
     MenuBasics, SubMenuRounding, "roundMixedItem", "&gemischte Aufgaben", "", false, MakeRoundMixedTask},
    {ExerciseKind::PlusSimple, 101, "einfache Plus-Aufgaben", TaskLayout::Equation, {ExerciseKind::PlusSimple}, 1,
     MenuPlus, "", "plusSimpleItem", "&einfache Plus-Aufgaben", "Ctrl+P", false, MakeAdditionTask, AskedPart::Result},
    {ExerciseKind::PlusWithGap, 102, "Plus-Aufgaben mit Lücke", TaskLayout::Equation, {ExerciseKind::PlusWithGap}, 1,
     MenuPlus, "", "plusWithGapItem", "&Plus-Aufgaben mit Lücke", "", false, MakeAdditionTask, AskedPart::Operand},
    {ExerciseKind::PlusMixed, 103, "Plusaufgaben mit und ohne Lücke", TaskLayout::Equation, {ExerciseKind::PlusSimple, ExerciseKind::PlusWithGap}, 2,
     MenuPlus, "", "plusMixedItem", "&gemischte Plus-Aufgaben", "", false},
    {ExerciseKind::MinusSimple, 201, "einfache Minus-Aufgaben", TaskLayout::Equation, {ExerciseKind::MinusSimple}, 1,
     MenuMinus, "", "minusSimpleItem", "&einfache Minus-Aufgaben", "Ctrl+M", false, MakeSubtractionTask, AskedPart::Result},
    {ExerciseKind::MinusWithGap, 202, "Minus-Aufgaben mit Lücke", TaskLayout::Equation, {ExerciseKind::MinusWithGap}, 1,
     MenuMinus, "", "minusWithGapItem", "&Minus-Aufgaben mit Lücke", "", false, MakeSubtractionTask, AskedPart::Operand},
    {ExerciseKind::MinusMixed, 203, "Minus-Aufgaben mit und ohne Lücke", TaskLayout::Equation, {ExerciseKind::MinusSimple, ExerciseKind::MinusWithGap}, 2,
     MenuMinus, "", "minusMixedItem", "&gemischte Minus-Aufgaben", "", false},
    {ExerciseKind::TimesSimple, 301, "Kleines 1 x 1", TaskLayout::Equation, {ExerciseKind::TimesSimple}, 1,
     MenuTimes, "", "timesSimpleItem", "&kleines 1 x 1", "Ctrl+K", false, MakeMultiplicationTask, AskedPart::Result},
    {ExerciseKind::TimesWithGap, 302, "Kleines 1 x 1 mit Lücken", TaskLayout::Equation, {ExerciseKind::TimesWithGap}, 1,
     MenuTimes, "", "timesWithGapItem", "kleines 1 x 1 &mit Lücken", "", false, MakeMultiplicationTask, AskedPart::Operand},
    {ExerciseKind::TimesMixed, 303, "Kleines 1 x 1 mit und ohne Lücken", TaskLayout::Equation, {ExerciseKind::TimesSimple, ExerciseKind::TimesWithGap}, 2,
     MenuTimes, "", "timesMixedItem", "&gemischte Mal-Aufgaben", "", false},
    {ExerciseKind::DivideSimple, 401, "einfache Division", TaskLayout::Equation, {ExerciseKind::DivideSimple}, 1,
     MenuDivide, "", "divideSimpleItem", "&einfache Geteilt-Aufgaben", "Ctrl+G", false, MakeDivisionTask, AskedPart::Result},
    {ExerciseKind::DivideWithGap, 402, "Divisionsaufgaben mit Lücke", TaskLayout::Equation, {ExerciseKind::DivideWithGap}, 1,
     MenuDivide, "", "divideWithGapItem", "Ge&teilt-Aufgaben mit Lücke", "", false, MakeDivisionTask, AskedPart::Operand},
    {ExerciseKind::DivideMixed, 403, "Divisionsaufgaben mit und ohne Lücke", TaskLayout::Equation, {ExerciseKind::DivideSimple, ExerciseKind::DivideWithGap}, 2,
     MenuDivide, "", "divideMixedItem", "&gemischte Geteilt-Aufgaben", "", false},
    {ExerciseKind::Comparison, 520, "Zahlen vergleichen", TaskLayout::Comparison, {ExerciseKind::Comparison}, 1,
     MenuSpecial, "", "specialComparisonItem", "&größer - kleiner - gleich", "", false, MakeComparisonTask},
    {ExerciseKind::MixedOperations, 501, "gemischte Aufgaben", TaskLayout::Equation, {ExerciseKind::PlusSimple, ExerciseKind::MinusSimple, ExerciseKind::TimesSimple, ExerciseKind::DivideSimple}, 4,
     MenuSpecial, "", "mixedOperationsItem", "ge&mischte Aufgaben", "", false},
    {ExerciseKind::MixedOperationsWithGap, 502, "gemischte Aufgaben", TaskLayout::Equation, {ExerciseKind::PlusSimple, ExerciseKind::PlusWithGap, ExerciseKind::MinusSimple, ExerciseKind::MinusWithGap, ExerciseKind::TimesSimple, ExerciseKind::TimesWithGap, ExerciseKind::DivideSimple, ExerciseKind::DivideWithGap}, 8,
     MenuSpecial, "", "mixedOperationsWithGapItem", "gemischte Aufgaben mit &Lücke", "", false},
    {ExerciseKind::CleverAddition, 503, "Addiere geschickt", TaskLayout::Expression, {ExerciseKind::CleverAddition}, 1,
     MenuSpecial, "", "cleverAdditionItem", "&Addiere geschickt", "", false, MakeCleverAdditionTask},
    {ExerciseKind::OrderOfOperations, 511, "Punkt- vor Strichrechnung", TaskLayout::Expression, {ExerciseKind::OrderOfOperations}, 1,
     MenuSpecial, "", "orderOfOperationsItem", "&Punkt- vor Strichrechnung", "", true, MakeOrderOfOperationsTask},
    {ExerciseKind::Brackets, 512, "Rechnen mit Klammern", TaskLayout::Expression, {ExerciseKind::Brackets}, 1,
     MenuSpecial, "", "bracketsItem", "&Rechnen mit Klammern", "", false, MakeBracketsTask},
}};
// clang-format on

// The first row that starts the given kind (every kind has one).
constexpr const ExerciseKindRow& RowOf(ExerciseKind kind) {
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (row.Kind == kind) {
            return row;
        }
    }
    return ExerciseKinds.front(); // not reached: EveryKindHasARow below
}

// True for the row that RowOf gives for its kind: walking the table with it names each kind once
// (a kind may stand in two menus).
constexpr bool StartsItsKind(const ExerciseKindRow& row) {
    return &RowOf(row.Kind) == &row;
}

constexpr bool EveryKindHasARow() {
    for (int k = 0; k < static_cast<int>(ExerciseKind::Count); ++k) {
        bool found = false;
        for (const ExerciseKindRow& row : ExerciseKinds) {
            found = found || row.Kind == static_cast<ExerciseKind>(k);
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
static_assert(EveryKindHasARow());
static_assert(std::none_of(ExerciseKinds.begin(), ExerciseKinds.end(),
                           [](const ExerciseKindRow& row) { return row.Kind == ExerciseKind::Count; }));

// A kind in two menus has two rows; both must describe it alike, whichever a caller finds.
constexpr bool RowsOfAKindAgree() {
    return std::all_of(ExerciseKinds.begin(), ExerciseKinds.end(), [](const ExerciseKindRow& row) {
        const ExerciseKindRow& first = RowOf(row.Kind);
        return row.Code == first.Code && row.Title == first.Title && row.Layout == first.Layout &&
               row.DrawnKinds == first.DrawnKinds && row.DrawnCount == first.DrawnCount &&
               row.Generate == first.Generate && row.Asked == first.Asked;
    });
}
static_assert(RowsOfAKindAgree());

// True when some row draws the kind.
constexpr bool IsDrawn(ExerciseKind kind) {
    return std::any_of(ExerciseKinds.begin(), ExerciseKinds.end(), [kind](const ExerciseKindRow& row) {
        return std::find(row.DrawnKinds.begin(), row.DrawnKinds.begin() + row.DrawnCount, kind) !=
               row.DrawnKinds.begin() + row.DrawnCount;
    });
}

// NextTask calls the generator of the drawn kind's row, so a drawn kind without one would crash
// and a generator on a kind that is never drawn would never run. Under GCC's null-pointer
// sanitizer a function's address may be null and these two are no constant expressions; every
// other build checks them.
#ifndef KOMMAFLINK_SANITIZE
static_assert(std::all_of(ExerciseKinds.begin(), ExerciseKinds.end(), [](const ExerciseKindRow& row) {
    return (row.Generate != nullptr) == IsDrawn(row.Kind);
}));
// An equation's answer box stands in place of one part; no other layout has parts to ask.
static_assert(std::all_of(ExerciseKinds.begin(), ExerciseKinds.end(), [](const ExerciseKindRow& row) {
    return row.Generate == nullptr || (row.Asked != AskedPart::None) == (row.Layout == TaskLayout::Equation);
}));
#endif

// The layout's name in outside formats (kommaflink-tasks --list-kinds).
constexpr std::string_view LayoutName(TaskLayout layout) {
    switch (layout) {
    case TaskLayout::Equation:
        return "equation";
    case TaskLayout::Expression:
        return "expression";
    case TaskLayout::Comparison:
        return "comparison";
    case TaskLayout::NumberLineRead:
        return "numberLineRead";
    case TaskLayout::NumberLineClick:
        return "numberLineClick";
    case TaskLayout::Rounding:
        return "rounding";
    case TaskLayout::PlaceValue:
        return "placeValue";
    case TaskLayout::Fraction:
        return "fraction";
    }
    return {};
}

constexpr TaskLayout LayoutOf(ExerciseKind kind) {
    return RowOf(kind).Layout;
}

constexpr int32_t CodeOf(ExerciseKind kind) {
    return RowOf(kind).Code;
}

// The kind of an outside numeric code, or nothing for a code that is no exercise kind.
constexpr std::optional<ExerciseKind> KindOfCode(int32_t code) {
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (row.Code == code) {
            return row.Kind;
        }
    }
    return std::nullopt;
}

constexpr int32_t DrawnKindCount(const ExerciseKindRow& row) {
    return row.DrawnCount;
}

// Level word forms for the exercise window's caption and level label, index = level − 1.
inline constexpr std::array<std::string_view, 4> LevelNames{"Anfänger", "Fortgeschrittenen", "Profi",
                                                            "Experten"};
// Captions of the level popup items, index = level − 1.
inline constexpr std::array<std::string_view, 4> LevelItemCaptions{"Anfänger", "Fortgeschrittener", "Profi",
                                                                   "Experte"};

// The nearest of the levels 1 … 4.
constexpr int32_t ClampLevel(int32_t level) {
    return std::clamp<int32_t>(level, 1, static_cast<int32_t>(LevelNames.size()));
}

// LevelNames entry of a level 1 … 4; a level outside is clamped.
constexpr std::string_view LevelName(int32_t level) {
    return LevelNames[static_cast<size_t>(ClampLevel(level) - 1)];
}

// Text of the level label of the task area: "Profi-Level".
inline std::string LevelLabelText(int32_t taskLevel) {
    return std::string(LevelName(taskLevel)) + "-Level";
}

} // namespace kommaflink
