#pragma once
// Drawing of the number line (kinds 601, 602) on the PaintBox1 canvas, and the fonts that stand
// in for the "Symbol" glyphs of the Grundlagen kinds.
//
// Wiring in TForm2 (positions in GroupBox1 unless a canvas is named; "canvas" is PaintBox1's QImage,
// silver; "window font" is the exercise window's own font, Arial 14; every width is a text width
// measured with QFontMetrics in the font named):
//
// ZStrahl(mode), kinds 601 (mode 1) and 602 (mode 2), after the core ZStrahl(state, random, mode):
//   ClearArrowBand(canvas) first (before or after the core call, the core does not draw).
//   Label1: font "Comic Sans MS" 12 regular; left 8, top 30; text state.QuestionText.
//   Label3: top 0, hidden, empty text.
//   DrawNumberLine(canvas, state.NumberLine, state.TaskKind() != 602, state.ScaleFactor).
//   Mode 1: Edit1 width = Trunc(1.7 × width(state.Aufgabe.LeftText, window font)) + 30, top 180,
//           empty, left = (GroupBox1 width − Edit1 width) div 2, keyboard focus.
//   Mode 2: Edit1 hidden (it still carries the click's answer text to BOkClick).
// FormPaint: when the kind is 601 or 602 and NeedNewTask is false,
//   DrawNumberLine(canvas, state.NumberLine, state.TaskKind() != 602, state.ScaleFactor).
// PaintBoxMouseDown(x, y, time): nothing within the double-click interval after a hit; else
//   r = NumberLineClick(state, x, y);
//   if (r.SetsAnswerBox) Edit1 text := r.AnswerBoxText; if (r.Evaluate) BOkClick().
// BOkClick, wrong answer in kind 602, before the correction dialog:
//   DrawArrow(canvas, TargetColumn(state.NumberLine), state.ScaleFactor).
//
// Runden(k), kinds 605 to 608, after the core Runden(state, random, k):
//   Label1: font "Comic Sans MS" 14 regular; top 80; text state.QuestionText;
//           left = (GroupBox1 width − Label1 width) div 2.
//   Label3: font SymbolSubstituteFont(14); top 153, left 100, visible;
//           text RoundingNumberLabel(state.Aufgabe.LeftText);
//           width = width(state.Aufgabe.LeftText, Label3 font) + 20 (the "≈" still fits; the
//           trailing blanks may be cut).
//   Edit1: top 150, empty, left = Label3 left + Label3 width + 10,
//          width = width(state.Aufgabe.LeftText, window font) + 50, keyboard focus.
//
// Stw, kind 604, after the core Stw(state, random):
//   Label1: as for Runden (Comic Sans MS 14, top 80, state.QuestionText, centred).
//   Label3: font SymbolSubstituteFont(14); top 153, visible; text state.Aufgabe.LeftText;
//           width = width(text, Label3 font) + 20; left = (GroupBox1 width − that width) div 2.
//   Edit1: width = width(state.CorrectAnswer, window font) + 40, top 200, empty,
//          left = (GroupBox1 width − Edit1 width) div 2, keyboard focus.
//
// Bruch2Dez, kind 609: see tasks/BruchView.h.

#include "core/session/RunState.h"

#include <QFont>
#include <QImage>
#include <QRgb>

namespace kommaflink {

// Background of PaintBox1 and of the texts written on it (the toolkit's silver).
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
void DrawNumberLine(QImage& canvas, const TNumberLine& line, bool withArrow, double scaleFactor);

// The yellow bold arrow "↓" centred on column x, its top at 74 − Round(27 × scaleFactor), on a
// silver text background.
void DrawArrow(QImage& canvas, int x, double scaleFactor);

} // namespace kommaflink
