#pragma once
// Pieces of a worksheet page that the sheet's layout places: fonts, the title fitted to the page
// width, and the number line drawn for paper (readable labels, steps a child can count).

#include "core/exercise/Task.h"
#include "core/worksheet/Worksheet.h"
#include "core/worksheet/WrittenCalculation.h"

#include <QFont>
#include <QPointF>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kommaflink {

// Arial at the given size in points (one device unit is one point).
QFont PrintFont(qreal points, bool bold = false, bool italic = false);

// A heading in at most two lines, at the largest size from its own down to 10 points that lets it
// fit; a text that does not fit even then is cut off with "…".
struct FittedText {
    QFont Font;
    QStringList Lines;
    qreal LineHeight = 0;
    qreal Height() const { return LineHeight * static_cast<qreal>(Lines.size()); }
};
FittedText FitHeading(const QString& text, qreal width, qreal points, const QPaintDevice* device);

// The number line on paper: the big ticks firstBigTick … firstBigTick + WorksheetLineIntervals
// with their labels across `width` points from `left`, the axis at `axisY`; with an arrow above
// the target when withArrow is set.
void PaintPaperNumberLine(QPainter& painter, const NumberLinePicture& line, int32_t firstBigTick, qreal left,
                          qreal width, qreal axisY, bool withArrow);
// Height of the line from the arrow's top to the labels' foot, and the axis' distance from the top.
inline constexpr qreal PaperLineHeight = 50;
inline constexpr qreal PaperLineAxis = 26;
// Room on either side of the axis for the first and last label.
inline constexpr qreal PaperLineInset = 18;

// "Runde auf Zehntel!" under the title "Runde auf Zehntel" says the same thing twice.
bool SaysTheSame(const QString& instruction, const QString& title);

// What the sheet is, as far as it matters for its tasks: no level where the kind has none.
QString SheetFooter(const WorksheetRequest& request);

// Every answer box of a sheet has the same width, wide enough for the longest answer in handwriting
// (a box's height for the sign of a comparison).
inline constexpr qreal AnswerBoxHeight = 24;
qreal AnswerBoxWidth(const Worksheet& sheet, const QFont& font, const QPaintDevice& device);

// The key's line of a task: the task whole with its answer in place of the box, where the task is a
// line of text; the answer alone for pictures.
QString KeyText(const WorksheetItem& item);

// "Platz zum Rechnen": squares of 5 mm, light enough not to hide the child's digits.
inline constexpr qreal SquareSize = 72 / 25.4 * 5;
// The squares below a task where the sheet has them (calcSpace) and the task a written calculation,
// at most `width` points wide; while the task's numbers are not known, room for a sum of two short
// numbers.
std::optional<WrittenCalculation> SquaresFor(const WorksheetItem& item, ExerciseKind kind, bool calcSpace,
                                             qreal width);
void PaintSquares(QPainter& painter, QPointF topLeft, int32_t columns, int32_t rows);

// The key's worked columns: one character per line position in a font of fixed width, so that the
// commas stand one below the other. Returns the height used.
qreal PaintWorkedLines(QPainter& painter, QPointF topLeft, const std::vector<std::string>& lines);
inline constexpr qreal WorkedLineHeight = 13;
inline constexpr qreal WorkedRuleHeight = 5;
qreal WorkedHeight(const std::vector<std::string>& lines);
QFont WorkedFont();

} // namespace kommaflink
