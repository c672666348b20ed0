#pragma once
// Pure helpers of the basic kinds (number line, rounding, place value, fractions) that the
// exercise window and the drawing helpers need besides the generators of Generators.h. No Qt here: the
// window turns these numbers and texts into pixels.

#include "core/exercise/Task.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

// Rounds halves to the even neighbour, as every Round of the layout does.
int32_t RoundHalfEven(double value);

// ---- Number line --------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 5> NumberLineHints = {
    "Ziele genauer!", "Versuche es nochmal!", "Zähle die Markierungen!", "Achte auf die Schrittweite!",
    "Noch ein Versuch!"};

inline constexpr std::string_view NumberLineReadQuestion = "Auf welche Zahl zeigt der Pfeil?";
inline constexpr std::string_view NumberLineShowQuestion = "Klicke mit der Maus genau auf die Zahl ";

// Pixel geometry of the line inside taskCanvas (y grows downwards).
inline constexpr int32_t NumberLineLeft = 10;       // column of tick 0
inline constexpr int32_t NumberLineAxisY = 70;      // the axis; every tick runs from here upwards
inline constexpr int32_t NumberLineLabelTop = 74;   // top of the big-tick labels
inline constexpr int32_t NumberLineMaxColumn = 410; // TargetSteps × StepWidth stays below this
inline constexpr int32_t NumberLineClickTop = 61;   // clicks count only within y 61 … 74
inline constexpr int32_t NumberLineClickBottom = 74;
inline constexpr int32_t NumberLineHitTolerance = 2; // a click this many pixels off still hits

void SetNumberLine(NumberLinePicture& line, int32_t startLabel, int32_t labelExponent, int32_t targetSteps,
                   int32_t stepWidth);

// Pixel column of the target (and of the arrow): TargetSteps × StepWidth + 10.
int32_t TargetColumn(const NumberLinePicture& line);
// Right end of the axis: 10 + Round(430 × ScaleFactor).
int32_t AxisRight(double scaleFactor);
// Top of the arrow glyph: 74 − Round(27 × ScaleFactor).
int32_t ArrowTop(double scaleFactor);

enum class TickSize { Small, Medium, Big };

// One tick: a vertical line at Column from the axis (y 70) up to and including y Top.
struct NumberLineTick {
    TickSize Size;
    int32_t Column;
    int32_t Top;
};

// All ticks in drawing order: 108 small, 22 medium, 11 big. Columns past the drawing area's
// right edge are included; the canvas cuts them off.
std::vector<NumberLineTick> NumberLineTicks(const NumberLinePicture& line);

// Text of the label under big tick k (0 … 10): StartLabel + k at LabelExponent.
std::string NumberLineLabel(const NumberLinePicture& line, int32_t k);

// What a mouse-down on taskCanvas does (TaskCanvasPressed). In a task of the NumberLineClick layout a
// click within y 61 … 74 becomes an answer: within ±2 pixels of the target column a hit (the answer box
// gets "ok"), elsewhere a miss (the answer box gets the clicked column). Outside those rows the click
// only empties the answer box. Other layouts ignore clicks, and so does a task already solved (a second
// click after a hit, before the next task is made).
struct NumberLineClickResult {
    bool SetsAnswerBox = false; // the answer box text becomes AnswerBoxText
    std::string AnswerBoxText;
    bool Evaluate = false; // SubmitAnswer runs next
    bool Hit = false;      // the click was on the target: the answer is right
};
NumberLineClickResult NumberLineClick(const Task& task, bool solved, int32_t x, int32_t y);

// ---- Rounding -----------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 3> RoundingUnits = {"Zehntel", "Hundertstel", "Tausendstel"};

// Adds one to the digit at position p (from 1) of text, carrying to the left and over the
// comma. A carry out of the first position puts a new leading "1" in front.
void RoundUpDigit(std::string& text, int32_t p);

// The expected answer of a rounding task: the number text (blanks allowed) rounded half up to k
// decimal places, trailing zeros kept (0,999 99 to tenths gives 1,0).
std::string RoundedText(std::string_view numberText, int32_t k);

// Text of the number label of a rounding task: the number followed by "  ≈  ".
std::string RoundingNumberLabel(std::string_view numberText);

// ---- Place value --------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 4> PlaceNames = {"Zehntel", "Hundertstel", "Tausendstel",
                                                               "Zehntausendstel"};

// ---- Fractions ----------------------------------------------------------------------------

inline constexpr std::string_view FractionQuestion = "Schreibe den Bruch als Dezimalzahl!";

// The decimal number whole + numerator / 10^decimalPlaces as the child types it (no blanks):
// 3 and 45/1000 give 3,045; 0 and 37/10000 give 0,0037.
std::string FractionAnswer(int32_t whole, int32_t numerator, int32_t decimalPlaces);

} // namespace kommaflink
