#pragma once
// The number line of the two number-line kinds: its pixel geometry inside the task canvas, its
// ticks and labels, its texts and what a click on it means. The generator, the texts, the window,
// its painters and the worksheet all draw on these. No Qt here: the window turns the numbers into
// pixels.

#include "core/exercise/Task.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

// Rounds halves to the even neighbour, as every Round of the layout does.
int32_t RoundHalfEven(double value);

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

} // namespace kommaflink
