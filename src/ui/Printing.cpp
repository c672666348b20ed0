#include "ui/Printing.h"

#include "ui/UiTools.h"

#include <QLibrary>
#include <QMessageBox>

namespace kommaflink {

namespace {

const QString ModuleFile = QStringLiteral("libkommaflink_print.so");

bool functionChosen = false;
PrintFunction printFunction = nullptr;

PrintFunction LoadedPrintFunction() {
    if (!functionChosen) {
        const QString path = ProgramModulePath(ModuleFile);
        if (!path.isEmpty()) {
            QLibrary library(path);
            // It stays loaded for the rest of the program: QLibrary does not unload on destruction.
            printFunction = reinterpret_cast<PrintFunction>(library.resolve(PrintSymbol));
            functionChosen = printFunction != nullptr;
        }
    }
    return printFunction;
}

} // namespace

PrintResult Print(QWidget* parent, const PrintJob& job, const PrintPainter& paint) {
    PrintResult result;
    if (const PrintFunction print = LoadedPrintFunction()) {
        print(parent, job, paint, &result);
    } else {
        // Only this job is named: the worksheet's own "Als PDF speichern" works without the module.
        const QString what =
            job.PdfFile.isEmpty() ? QStringLiteral("Drucken ist") : QStringLiteral("Speichern als PDF ist");
        QMessageBox::warning(parent, QStringLiteral("Kommaflink"),
                             QStringLiteral("%1 nicht möglich: Die Datei „%2“ fehlt. Bitte Kommaflink neu "
                                            "installieren.")
                                 .arg(what, ModuleFile));
    }
    return result;
}

void UsePrintFunction(PrintFunction function) {
    functionChosen = true;
    printFunction = function;
}

} // namespace kommaflink
