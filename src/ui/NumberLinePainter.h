#pragma once
// Drawing of the number line (kinds 601, 602) on the taskCanvas canvas, and the fonts that stand
// in for the "Symbol" glyphs of the Grundlagen kinds.
//
// Wiring in ExerciseWindow (positions in taskGroup unless a canvas is named; "canvas" is taskCanvas's QImage,
// silver; "window font" is the exercise window's own font, Arial 14; every width is a text width
// measured with QFontMetrics in the font named):
//
// ShowNumberLineTask(mode), kinds 601 (mode 1) and 602 (mode 2), after the core MakeNumberLineTask(state, random, mode):
//   ClearArrowBand(canvas) first (before or after the core call, the core does not draw).
//   taskLeftLabel: font "Comic Sans MS" 12 regular; left 8, top 30; text state.QuestionText.
//   taskRightLabel: top 0, hidden, empty text.
//   DrawNumberLine(canvas, state.NumberLine, state.TaskKind() != 602, state.ScaleFactor).
//   Mode 1: answerField width = Trunc(1.7 × width(state.CurrentTask.LeftText, window font)) + 30, top 180,
//           empty, left = (taskGroup width − answerField width) div 2, keyboard focus.
//   Mode 2: answerField hidden (it still carries the click's answer text to SubmitAnswer).
// PaintAndRefresh: when the kind is 601 or 602 and NeedNewTask is false,
//   DrawNumberLine(canvas, state.NumberLine, state.TaskKind() != 602, state.ScaleFactor).
// TaskCanvasPressed(x, y, time): nothing within the double-click interval after a hit; else
//   r = NumberLineClick(state, x, y);
//   if (r.SetsAnswerBox) answerField text := r.AnswerBoxText; if (r.Evaluate) SubmitAnswer().
// SubmitAnswer, wrong answer in kind 602, before the correction dialog:
//   DrawArrow(canvas, TargetColumn(state.NumberLine), state.ScaleFactor).
//
// ShowRoundingTask(k), kinds 605 to 608, after the core MakeRoundingTask(state, random, k):
//   taskLeftLabel: font "Comic Sans MS" 14 regular; top 80; text state.QuestionText;
//           left = (taskGroup width − taskLeftLabel width) div 2.
//   taskRightLabel: font SymbolSubstituteFont(14); top 153, left 100, visible;
//           text RoundingNumberLabel(state.CurrentTask.LeftText);
//           width = width(state.CurrentTask.LeftText, taskRightLabel font) + 20 (the "≈" still fits; the
//           trailing blanks may be cut).
//   answerField: top 150, empty, left = taskRightLabel left + taskRightLabel width + 10,
//          width = width(state.CurrentTask.LeftText, window font) + 50, keyboard focus.
//
// Stw, kind 604, after the core MakePlaceValueTask(state, random):
//   taskLeftLabel: as for Runden (Comic Sans MS 14, top 80, state.QuestionText, centred).
//   taskRightLabel: font SymbolSubstituteFont(14); top 153, visible; text state.CurrentTask.LeftText;
//           width = width(text, taskRightLabel font) + 20; left = (taskGroup width − that width) div 2.
//   answerField: width = width(state.CorrectAnswer, window font) + 40, top 200, empty,
//          left = (taskGroup width − answerField width) div 2, keyboard focus.
//
// Bruch2Dez, kind 609: see tasks/BruchView.h.

#include "core/session/RunState.h"

#include <QFont>
#include <QImage>
#include <QRgb>

namespace kommaflink {

// Background of taskCanvas and of the texts written on it (the toolkit's silver).
inline constexpr QRgb PaintBoxSilver = qRgb(192, 192, 192);
inline constexpr QRgb NumberLineArrowYellow = qRgb(255, 255, 0);

// "Arial" 8: the big-tick labels.
QFont NumberLineLabelFont();
// Ordinary fonts in place of the old "Symbol" font. Its digits and "≈" are as wide as those of
// Times New Roman, so a rounding label of the number's width + 20 still shows the "≈".
QFont SymbolSubstituteFont(int pointSize);
// The arrow: DejaVu Sans 10 bold, whose "↓" is about as tall as the old symbol font's (the
// Liberation fonts' arrow is half that).
QFont ArrowFont();

inline constexpr char16_t ArrowGlyph = u'\u2193'; // ↓

// Fills x 1 … 419, y 30 … 99 with silver: the band of a new number-line task, old arrow included.
void ClearArrowBand(QImage& canvas);

// Draws the line from `line`: fills x 5 … right edge, y 50 … 99 silver (from the arrow's top
// when that is higher, so no arrow survives a redraw), draws the axis at y 70,
// the 108 + 22 + 11 ticks, the 11 labels of the big ticks (Arial 8, top 74, centred on their tick,
// the first one at least at x 1), and the arrow at the target column when withArrow is set.
void DrawNumberLine(QImage& canvas, const NumberLinePicture& line, bool withArrow, double scaleFactor);

// The yellow bold arrow "↓" centred on column x, its top at 74 − Round(27 × scaleFactor), on a
// silver text background.
void DrawArrow(QImage& canvas, int x, double scaleFactor);

} // namespace kommaflink
