#pragma once
// Printing: Qt Print Support is linked only by the print module (print/, libkommaflink_print.so),
// loaded on the first print or printed PDF, so that a start never loads it.

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace kommaflink {

struct PrintJob {
    QString DocumentName;
    // A4 without margins; otherwise the printer's own page and margins.
    bool A4FullPage = false;
    // Non-empty: into this PDF file on an A4 page, without a print dialog.
    QString PdfFile;
    // Dots per inch to paint at once the printer is chosen; 0: the printer's high resolution.
    int PaintResolution = 0;
};

// Paints the job on the printer at the given resolution; false when nothing could be painted.
using PrintPainter = std::function<bool(QPagedPaintDevice& printer, int resolution)>;

struct PrintResult {
    enum class Outcome { Printed, Cancelled, NotPainted, ModuleMissing };
    Outcome What = Outcome::ModuleMissing;
    // The file chosen in the print dialog to print into, else empty.
    QString File;
    QString PrinterName;
};

// The module's one exported function.
using PrintFunction = void (*)(QWidget* parent, const PrintJob& job, const PrintPainter& paint,
                               PrintResult* result);
inline constexpr const char* PrintSymbol = "kommaflink_print";

// Runs the job through the print module; without the module a German message box says so.
PrintResult Print(QWidget* parent, const PrintJob& job, const PrintPainter& paint);

// For tests: print with this function instead of loading the module (nullptr: as if it were missing).
void UsePrintFunction(PrintFunction function);

} // namespace kommaflink

// The module's function, for the tests that link the module's code instead of loading it.
extern "C" void kommaflink_print(QWidget* parent, const kommaflink::PrintJob& job,
                                 const kommaflink::PrintPainter& paint, kommaflink::PrintResult* result);
