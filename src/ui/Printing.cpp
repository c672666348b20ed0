#include "ui/Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QStringList>

namespace kommaflink {

namespace {

const QString ModuleFile = QStringLiteral("libkommaflink_print.so");

bool functionChosen = false;
PrintFunction printFunction = nullptr;

// Beside the program (the build tree), then where the package installs it; the program's folder is
// its real location, whatever the current folder or a link to it.
QString ModulePath() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList folders = {programFolder, programFolder + QStringLiteral("/../lib/kommaflink")};
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(ModuleFile);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return {};
}

PrintFunction LoadedPrintFunction() {
    if (!functionChosen) {
        const QString path = ModulePath();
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
