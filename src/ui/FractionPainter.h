#pragma once
// Measuring and drawing of a decimal fraction (kind 609) on the taskCanvas canvas.
//
// Wiring in ExerciseWindow::Bruch2Dez, after the core MakeFractionTask(state, random) ("canvas" is taskCanvas's
// QImage; "base font" is taskCanvas's font, FractionBaseFont(); "window font" is the exercise
// window's own font, Arial 14; positions in taskGroup):
//   PrepareFraction(bruch, canvas, base font, state.Fraction)   (bruch: a FractionLayout kept by the window)
//   taskLeftLabel: font "Comic Sans MS" 14 regular; top 80; text state.QuestionText;
//           left = (taskGroup width − taskLeftLabel width) div 2.
//   taskRightLabel: hidden, empty text, left 0, top 0.
//   end = DrawFractionTask(canvas, base font, bruch)      fraction at (170, 150), then " ="
//   answerField: width = width(state.CorrectAnswer, window font) + 40; left = end + 15 (the canvas x
//          used as a taskGroup x); top 183; empty; keyboard focus.
//   DrawFractionTask(canvas, base font, bruch) once more (same places), then update the paint box.

#include "core/session/RunState.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>

namespace kommaflink {

// The fraction with the pixel widths of its texts, measured once when it is filled.
struct FractionLayout {
    int32_t Whole = 0; // 0: no whole part is drawn
    int32_t Numerator = 0;
    int32_t Denominator = 0;
    int32_t WholeWidth = 0;       // at the base font size + 6 points
    int32_t NumeratorWidth = 0;   // at the base font size + 3 points
    int32_t DenominatorWidth = 0; // at the base font size + 3 points
};

// taskCanvas inherits the task group box's font, Arial 11.
QFont FractionBaseFont();

// Stores the numbers and measures their texts (written with GroupDigits: 10 000) on `canvas`.
void PrepareFraction(FractionLayout& fraction, const QPaintDevice& canvas, const QFont& baseFont, int32_t whole,
                  int32_t numerator, int32_t denominator);
void PrepareFraction(FractionLayout& fraction, const QPaintDevice& canvas, const QFont& baseFont,
                  const FractionPicture& numbers);

// Draws the fraction with its left edge at x and its bar at height y, wiping the area of the
// previous one first. The painter's font is the base font, its pen draws the bar. Returns the
// right end of the bar, where the caller goes on writing.
QPoint DrawFraction(const FractionLayout& fraction, QPainter& canvas, int32_t x, int32_t y);

// The picture of a fraction task: DrawFraction at (170, 150), then " =" in the base font at the bar's
// right end + 10, top 142. Returns the x where " =" ends.
int32_t DrawFractionTask(QImage& canvas, const QFont& baseFont, const FractionLayout& fraction);

} // namespace kommaflink
