#pragma once
// Draws a worksheet of the core on paper: the task pages and, when asked, the answer key. The same
// drawing goes to a PDF file, to a printer and into the tests.

#include "core/worksheet/Worksheet.h"

#include <QString>

class QPagedPaintDevice;
class QPdfWriter;

namespace kommaflink {

struct WorksheetPrintOptions {
    QString Title;           // the first line of every page
    bool NameAndDate = true; // the line "Name: … Datum: …" under the title of the first page
    bool WithKey = true;     // the answer key on pages of its own after the tasks
    bool CalcSpace = false;  // "Platz zum Rechnen": squares below each task for its written calculation
};

// The resolution PaintWorksheet needs: one unit is one typographic point, so that the fonts of the
// number line and fraction painters, given in points, keep their size on the page.
inline constexpr int WorksheetResolution = 72;

// Draws every page on device, which must be set to WorksheetResolution. Returns the number of pages,
// 0 when the device could not be painted on.
int PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet, const WorksheetPrintOptions& options);

// Sets an A4 PDF writer up for PaintWorksheet (portrait, no page margins, the resolution, title).
void SetUpWorksheetPdf(QPdfWriter& writer, const WorksheetPrintOptions& options);

// Writes the sheet as an A4 PDF file, whole or not at all (an existing file stays as it was when
// the new one cannot be written). False when the file cannot be written; reason then says why.
bool SaveWorksheetPdf(const QString& path, const Worksheet& sheet, const WorksheetPrintOptions& options,
                      QString* reason = nullptr);

// The default title of a sheet: the exercise kind's title.
QString DefaultWorksheetTitle(ExerciseKind kind);

// The title a sheet prints for what was typed: line ends and runs of blanks as one blank, and the
// kind's title when nothing is left.
QString SheetTitle(const QString& typed, ExerciseKind kind);

} // namespace kommaflink
