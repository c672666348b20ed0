// Writing a worksheet as a PDF file, and the title it prints.

#include "ui/SafeSave.h"
#include "ui/UiTools.h"
#include "ui/WorksheetPainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace kommaflink {

void SetUpWorksheetPdf(QPdfWriter& writer, const WorksheetPrintOptions& options) {
    writer.setResolution(WorksheetResolution);
    // Zero margins make the device as large as the sheet itself, 595 × 842 points; SheetPainter
    // then takes its own margins off that size, so a margin set here would count twice.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(options.Title);
    writer.setCreator(QStringLiteral("Kommaflink"));
}

bool SaveWorksheetPdf(const QString& path, const Worksheet& sheet, const WorksheetPrintOptions& options,
                      QString* reason) {
    // A sheet is a few dozen kilobytes: drawn in memory, then written in one go.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is gone before the buffer's bytes are read
        // below.
        QPdfWriter writer(&buffer);
        SetUpWorksheetPdf(writer, options);
        // Zero pages end the save before SaveFileWhole is called, so nothing at path is touched.
        if (PaintWorksheet(writer, sheet, options) == 0) {
            if (reason != nullptr) {
                *reason = QStringLiteral("Das Blatt konnte nicht gezeichnet werden");
            }
            return false;
        }
    }
    // An empty text means success, so a caller's reason is emptied on success too.
    const QString failure = SaveFileWhole(path, buffer.data());
    if (reason != nullptr) {
        *reason = failure;
    }
    return failure.isEmpty();
}

QString DefaultWorksheetTitle(ExerciseKind kind) {
    return ToQt(RowOf(kind).Title);
}

QString SheetTitle(const QString& typed, ExerciseKind kind) {
    const QString title = typed.simplified();
    return title.isEmpty() ? DefaultWorksheetTitle(kind) : title;
}

} // namespace kommaflink
