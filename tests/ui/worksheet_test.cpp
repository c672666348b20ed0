// Worksheets on paper: a sheet of every kind becomes a PDF whose text (pdftotext, in drawing order)
// holds every task and every answer of the generator's tasks for the seed; and the dialog opens from
// the title window's menu, takes the title window's level, and saves the PDF it describes.

#include "../core/shown_task.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/TextTools.h"
#include "core/worksheet/Worksheet.h"
#include "ui/ExerciseWindow.h"
#include "ui/LogViewer.h"
#include "ui/TitleWindow.h"
#include "ui/WorksheetDialog.h"
#include "ui/WorksheetPainter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kommaflink;

namespace {

// The PDF's text in the order it was drawn, every run of blanks and line ends as one blank.
QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("pdftotext failed: ") + process.errorString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QString Q(const std::string& text) {
    return QString::fromStdString(text).simplified();
}

// The labels of the number line that lie on the paper's line (those further right are cut off).
QStringList VisibleLabels(const NumberLinePicture& line) {
    QStringList labels;
    for (int32_t k = 0; k <= 10; ++k) {
        if (NumberLineLeft + 10 * k * line.StepWidth <= AxisRight(1.0)) {
            labels << Q(NumberLineLabel(line, k));
        }
    }
    return labels;
}

// What the task's entry of the sheet reads as, in drawing order: whole phrases that follow each other.
QStringList TaskPhrases(const WorksheetItem& item) {
    const QString number = QString::number(item.Number) + QLatin1Char('.');
    switch (item.Shape) {
    case WorksheetShape::NumberLineRead:
        return QStringList{number} + VisibleLabels(LineOf(item.Generated));
    case WorksheetShape::NumberLinePoint:
        return QStringList{number + QLatin1Char(' ') + Q(item.Prompt)} +
               VisibleLabels(LineOf(item.Generated));
    case WorksheetShape::Fraction: {
        const FractionPicture& f = FractionOf(item.Generated);
        QString text = number;
        if (f.Whole != 0) {
            text += QLatin1Char(' ') + Q(GroupDigits(f.Whole));
        }
        text += QLatin1Char(' ') + Q(GroupDigits(f.Numerator)) + QLatin1Char(' ') +
                Q(GroupDigits(f.Denominator)) + QStringLiteral(" =");
        return {text};
    }
    case WorksheetShape::Row:
        break;
    }
    QString text = number;
    for (const std::string& part : {item.Prompt, item.Before, item.After}) {
        if (!Q(part).isEmpty()) {
            text += QLatin1Char(' ') + Q(part);
        }
    }
    return {text};
}

QStringList KeyPhrases(const WorksheetItem& item) {
    QStringList phrases{QString::number(item.Number) + QStringLiteral(". ") + Q(item.Answer)};
    if (item.Shape == WorksheetShape::NumberLinePoint) {
        phrases += VisibleLabels(LineOf(item.Generated));
    }
    return phrases;
}

// Finds the phrases one after the other from `from`, each starting a word; returns where the last
// ends, or -1 with the missing phrase in `missing`.
qsizetype FindInOrder(const QString& text, const QStringList& phrases, qsizetype from, QString& missing) {
    for (const QString& phrase : phrases) {
        if (phrase.isEmpty()) {
            continue;
        }
        qsizetype at = from;
        while ((at = text.indexOf(phrase, at)) >= 0) {
            const bool wordStart = at == 0 || text[at - 1] == QLatin1Char(' ');
            const qsizetype end = at + phrase.size();
            const bool wordEnd = end == text.size() || text[end] == QLatin1Char(' ');
            if (wordStart && wordEnd) {
                break;
            }
            ++at;
        }
        if (at < 0) {
            missing = phrase;
            return -1;
        }
        from = at + phrase.size();
    }
    return from;
}

struct TitleFixture {
    TitleFixture()
        : exerciseWindow(state, config),
          titleWindow(state, config, LazyWindow<ExerciseWindow>(exerciseWindow),
                      LazyWindow<LogViewer>(logViewer), 3, true) {
        exerciseWindow.SetTitleWindow(&titleWindow);
    }
    RunState state;
    LogConfig config;
    ExerciseWindow exerciseWindow;
    LogViewer logViewer;
    TitleWindow titleWindow;
};

} // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKindPrintsItsTasksAndKey();
    void withoutKeyNoKeyPage();
    void printerGetsTheSameSheet();
    void dialogFromTheMenuSavesThePdf();
};

void WorksheetTest::everyKindPrintsItsTasksAndKey() {
    QTemporaryDir dir;
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (!StartsItsKind(row)) {
            continue;
        }
        WorksheetRequest request;
        request.Kind = row.Kind;
        request.Level = 2;
        request.Count = row.Kind == ExerciseKind::NumberLineShow ? WorksheetMaxCount : WorksheetDefaultCount;
        request.Seed = 7;
        const Worksheet sheet = MakeWorksheet(request);
        WorksheetPrintOptions options;
        options.Title = DefaultWorksheetTitle(row.Kind);
        const QString path = dir.filePath(QString::number(row.Code) + QStringLiteral(".pdf"));
        QVERIFY2(SaveWorksheetPdf(path, sheet, options), qPrintable(path));

        const QString text = PdfText(path);
        const QString context = QString::number(row.Code) + QStringLiteral(": ");
        QString missing;
        qsizetype at = FindInOrder(text, {options.Title, Q(sheet.Instruction)}, 0, missing);
        QVERIFY2(at >= 0, qPrintable(context + QStringLiteral("no heading ") + missing));
        for (const WorksheetItem& item : sheet.Items) {
            at = FindInOrder(text, TaskPhrases(item), at, missing);
            QVERIFY2(at >= 0, qPrintable(context + QStringLiteral("task %1 lacks \"%2\" in: %3")
                                                       .arg(item.Number)
                                                       .arg(missing, text.left(3000))));
        }
        at = FindInOrder(text, {Q(std::string(WorksheetKeyHeading)) + QStringLiteral(": ") + options.Title},
                         at, missing);
        QVERIFY2(at >= 0, qPrintable(context + QStringLiteral("no key heading after the tasks")));
        for (const WorksheetItem& item : sheet.Items) {
            at = FindInOrder(text, KeyPhrases(item), at, missing);
            QVERIFY2(
                at >= 0,
                qPrintable(context + QStringLiteral("key %1 lacks \"%2\"").arg(item.Number).arg(missing)));
        }
        QVERIFY2(text.contains(QStringLiteral("Startwert 7")), qPrintable(context + text.right(300)));
    }
}

void WorksheetTest::withoutKeyNoKeyPage() {
    QTemporaryDir dir;
    WorksheetRequest request;
    request.Kind = ExerciseKind::TimesWithGap;
    request.Count = WorksheetMaxCount;
    WorksheetPrintOptions options;
    options.Title = QStringLiteral("Klasse 5b");
    options.WithKey = false;
    options.NameAndDate = false;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    QVERIFY(SaveWorksheetPdf(path, MakeWorksheet(request), options));
    const QString text = PdfText(path);
    QVERIFY2(text.startsWith(QStringLiteral("Klasse 5b ")), qPrintable(text.left(200)));
    QVERIFY(!text.contains(Q(std::string(WorksheetKeyHeading))));
    QVERIFY(!text.contains(QStringLiteral("Name:")));
    QVERIFY2(text.contains(QStringLiteral("40. ")), qPrintable(text));
}

// "Drucken …" paints on the printer the dialog returns; here one that prints into a file.
void WorksheetTest::printerGetsTheSameSheet() {
    QTemporaryDir dir;
    WorksheetRequest request;
    request.Kind = ExerciseKind::NumberLineShow;
    request.Count = 6;
    request.Seed = 3;
    const Worksheet sheet = MakeWorksheet(request);
    WorksheetPrintOptions options;
    options.Title = DefaultWorksheetTitle(request.Kind);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("gedruckt.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setResolution(WorksheetResolution);
    QCOMPARE(PaintWorksheet(printer, sheet, options), 2);
    const QString text = PdfText(printer.outputFileName());
    QString missing;
    QStringList phrases;
    for (const WorksheetItem& item : sheet.Items) {
        phrases += TaskPhrases(item);
    }
    for (const WorksheetItem& item : sheet.Items) {
        phrases += KeyPhrases(item);
    }
    QVERIFY2(FindInOrder(text, phrases, 0, missing) >= 0,
             qPrintable(missing + QStringLiteral(" in ") + text));
}

void WorksheetTest::dialogFromTheMenuSavesThePdf() {
    TitleFixture f;
    QVERIFY2(f.titleWindow.findChild<WorksheetDialog*>() == nullptr, "made before it was asked for");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aus-dem-dialog"));
    bool seen = false;
    QString suggested;
    WorksheetRequest request;
    QTimer::singleShot(0, [&] {
        // A failed check returns early: the dialog still closes, so the test ends instead of waiting.
        const auto closeDialog = qScopeGuard([] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        auto* dialog = qobject_cast<WorksheetDialog*>(QApplication::activeModalWidget());
        QVERIFY2(dialog != nullptr, "no dialog is open");
        seen = true;
        // The title window's level (Profi) and negative numbers are the defaults.
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("levelBox"))->currentText(),
                 QStringLiteral("Profi"));
        QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("negativeBox"))->isChecked());
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("countBox"))->value(), 20);
        QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("keyBox"))->isChecked());

        // The title follows the kind until it is edited; headings of the menus cannot be chosen.
        QComboBox* kinds = dialog->KindBox();
        QVERIFY(!(kinds->model()->flags(kinds->model()->index(0, 0)) & Qt::ItemIsSelectable));
        kinds->setCurrentIndex(kinds->findData(520, Qt::UserRole));
        auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("titleEdit"));
        QCOMPARE(title->text(), QStringLiteral("Zahlen vergleichen"));
        kinds->setCurrentIndex(kinds->findData(302, Qt::UserRole));
        QCOMPARE(title->text(), QStringLiteral("Kleines 1 x 1 mit Lücken"));
        title->setText(QStringLiteral("Test 3"));
        kinds->setCurrentIndex(kinds->findData(303, Qt::UserRole));
        QCOMPARE(title->text(), QStringLiteral("Test 3"));

        dialog->findChild<QLineEdit*>(QStringLiteral("seedEdit"))->setText(QStringLiteral("4711"));
        request = dialog->Request();
        dialog->SetPathChooser([&](const QString& name) {
            suggested = name;
            return path;
        });
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    });
    f.titleWindow.findChild<QAction*>(QStringLiteral("Arbeitsblatt"))->trigger();
    QVERIFY(seen);
    QCOMPARE(suggested, QStringLiteral("Arbeitsblatt-303-4711.pdf"));
    QCOMPARE(request.Kind, ExerciseKind::TimesMixed);
    QCOMPARE(request.Level, 3);
    QVERIFY(request.NegativeNumbers);
    QCOMPARE(request.Seed, uint64_t(4711));

    QFile file(path + QStringLiteral(".pdf"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "no PDF saved");
    QVERIFY(file.read(5) == "%PDF-");
    // The saved sheet is the one the fields describe: its first task and its key's last answer.
    const Worksheet sheet = MakeWorksheet(request);
    const QString text = PdfText(file.fileName());
    QVERIFY2(text.startsWith(QStringLiteral("Test 3 Name:")), qPrintable(text.left(200)));
    QString missing;
    QVERIFY2(
        FindInOrder(text, TaskPhrases(sheet.Items.front()) + KeyPhrases(sheet.Items.back()), 0, missing) >= 0,
        qPrintable(missing));
    QVERIFY(f.titleWindow.findChild<WorksheetDialog*>() == nullptr);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WorksheetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "worksheet_test.moc"
