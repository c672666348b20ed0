// The print module: Kommaflink's printing on Qt Print Support, loaded by ui/Printing only when
// something is printed, so that the program itself never links Qt Print Support.

#include "ui/Printing.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

// Turns a print job into a configured QPrinter, has paint draw on it and reports through result
// how that ended. A job that names a PDF file goes straight to that file; otherwise the print
// dialog must be accepted first. Both early returns set only What, so File and PrinterName are
// filled only after paint has succeeded.
extern "C" __attribute__((visibility("default"))) void kommaflink_print(QWidget* parent,
                                                                        const kommaflink::PrintJob& job,
                                                                        const kommaflink::PrintPainter& paint,
                                                                        kommaflink::PrintResult* result) {
    using Outcome = kommaflink::PrintResult::Outcome;
    QPrinter printer(QPrinter::HighResolution);
    if (!job.DocumentName.isEmpty()) {
        printer.setDocName(job.DocumentName);
    }
    if (!job.PdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.PdfFile);
    }
    if (job.A4FullPage || !job.PdfFile.isEmpty()) {
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    if (job.A4FullPage) {
        printer.setFullPage(true);
    }
    if (job.PdfFile.isEmpty()) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            result->What = Outcome::Cancelled;
            return;
        }
    }
    // Set after the dialog, so that the job's resolution holds for whatever was chosen there;
    // paint is told the printer's own value, not the requested one.
    if (job.PaintResolution > 0) {
        printer.setResolution(job.PaintResolution);
    }
    if (!paint(printer, printer.resolution())) {
        result->What = Outcome::NotPainted;
        return;
    }
    result->What = Outcome::Printed;
    // Asked of the printer, not of the job, as the dialog may also have chosen PDF output.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        result->File = printer.outputFileName();
    }
    result->PrinterName = printer.printerName();
}
