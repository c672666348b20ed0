#pragma once
// The drawings below a mistake's hint in the correction dialog, on any QPainter (dialog, image,
// printer): two numbers written in columns with their commas aligned (with the small carries of the
// written sum or difference where the mistake is a forgotten one), and a table of places with both
// numbers of a comparison, or with a sum or difference and its result.

#include "core/diagnosis/Diagnosis.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>

#include <memory>
#include <vector>

class QPainter;

namespace kommaflink {

// The digits font of the drawings; the place names are written 3 points smaller.
QFont MistakeFigureFont();

// The size the hint's drawing needs; empty for a hint without one.
QSize MistakeFigureSize(const MistakeHint& hint, const QFont& font);

// Draws the hint's drawing with its top left corner at topLeft.
void PaintMistakeFigure(QPainter& painter, QPoint topLeft, const MistakeHint& hint, const QFont& font);

// A hint's drawing measured once, for a window that paints it again and again: the same size and
// pixels as the two functions above.
class MistakeFigure {
public:
    MistakeFigure(); // no drawing
    MistakeFigure(const MistakeHint& hint, const QFont& font);
    QSize Size() const;
    void Paint(QPainter& painter, QPoint topLeft) const;

private:
    struct Layout;
    std::shared_ptr<const Layout> layout_;
};

// The places (10^p: 0 ones, 1 tens, -1 tenths) that take a carry in the written sum of First and
// Second, or a borrow in their written difference, lowest first; none for other operations or
// negative numbers.
std::vector<int> CarryPlaces(const MistakeHint& hint);

// The place names of the table's columns from the highest to the lowest place the numbers need:
// at least "Einer" to "Tausendstel".
QStringList PlaceColumnNames(const Decimal& first, const Decimal& second);

} // namespace kommaflink
