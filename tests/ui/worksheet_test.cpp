// Worksheets on paper: a sheet of every kind becomes a PDF whose text (pdftotext, in drawing order)
// holds every task and every answer of the generator's tasks for the seed; and the dialog opens from
// the title window's menu, takes the title window's level, and saves the PDF it describes.

#include "../core/shown_task.h"
#include "core/exercise/NumberLine.h"
#include "core/number/Decimal.h"
#include "core/number/TextTools.h"
#include "core/worksheet/Worksheet.h"
#include "ui/ExerciseWindow.h"
#include "ui/LogViewer.h"
#include "ui/Printing.h"
#include "ui/TitleWindow.h"
#include "ui/WorksheetDialog.h"
#include "ui/WorksheetPainter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <set>
#include <vector>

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

// The labels of the part of the number line that the paper shows.
QStringList VisibleLabels(const WorksheetItem& item) {
    QStringList labels;
    for (int32_t k = 0; k <= WorksheetLineIntervals; ++k) {
        labels << Q(NumberLineLabel(LineOf(item.Generated), item.LineFirstBigTick + k));
    }
    return labels;
}

// What the task's entry of the sheet reads as, in drawing order: whole phrases that follow each other.
QStringList TaskPhrases(const WorksheetItem& item) {
    const QString number = QString::number(item.Number) + QLatin1Char('.');
    switch (item.Shape) {
    case WorksheetShape::NumberLineRead:
        return QStringList{number} + VisibleLabels(item);
    case WorksheetShape::NumberLinePoint:
        return QStringList{number + QLatin1Char(' ') + Q(item.Prompt)} + VisibleLabels(item);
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

// The key shows a task of text whole, its answer in place of the box; a picture's answer alone.
QStringList KeyPhrases(const WorksheetItem& item) {
    QString entry = Q(item.Answer);
    if (item.Shape == WorksheetShape::Row) {
        entry = QString(Q(item.Before) + QLatin1Char(' ') + entry + QLatin1Char(' ') + Q(item.After))
                    .simplified();
    }
    QStringList phrases{QString::number(item.Number) + QStringLiteral(". ") + entry};
    if (item.Shape == WorksheetShape::NumberLinePoint) {
        phrases += VisibleLabels(item);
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

// A word of a PDF page and where it stands, in points from the page's top left.
struct PdfWord {
    int Page = 0;
    QRectF Box;
    QString Text;
};

std::vector<PdfWord> PdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<PdfWord> words;
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return words;
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    return words;
}

constexpr qreal PageWidth = 595;
constexpr qreal PageHeight = 842;
constexpr qreal PageMargin = 50; // of the text column on either side
constexpr qreal Millimetre = 72 / 25.4;

struct TitleFixture {
    TitleFixture()
        : exerciseWindow(config), titleWindow(config, LazyWindow<ExerciseWindow>(exerciseWindow),
                                              LazyWindow<LogViewer>(logViewer), 3, true) {
        exerciseWindow.SetTitleWindow(&titleWindow);
    }
    LogConfig config;
    ExerciseWindow exerciseWindow;
    LogViewer logViewer;
    TitleWindow titleWindow;
};

} // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyKindPrintsItsTasksAndKey();
    void withoutKeyNoKeyPage();
    void printerGetsTheSameSheet();
    void dialogFromTheMenuSavesThePdf();
    void dialogOffersOnlyWhatActsAndSaysWhatHappened();
    void numberLinesAndFooterAreReadable();
    void longTitlesWrapAndFit();
    void oneWideTaskKeepsTheOthersInTwoColumns();
    void roomToCalculateAndWorkedKey();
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
        // The rounding kinds' title says what their instruction would say: once is enough.
        const bool sameAsTitle = row.Code >= 605 && row.Code <= 607;
        QVERIFY2(!sameAsTitle || !text.contains(options.Title + QLatin1Char('!')),
                 qPrintable(context + text.left(200)));
        qsizetype at =
            FindInOrder(text, {options.Title, sameAsTitle ? QString() : Q(sheet.Instruction)}, 0, missing);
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
// The dialogs print through the module's code linked into this test, as the program does once it
// has loaded the module.
void WorksheetTest::initTestCase() {
    UsePrintFunction(kommaflink_print);
}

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

// The dialog greys out options without effect, refuses an empty seed instead of taking 0, and its
// status line never goes on claiming an earlier save after one failed.
void WorksheetTest::dialogOffersOnlyWhatActsAndSaysWhatHappened() {
    WorksheetDialog dialog(2, true);
    auto* negative = dialog.findChild<QCheckBox*>(QStringLiteral("negativeBox"));
    auto* level = dialog.findChild<QComboBox*>(QStringLiteral("levelBox"));
    auto* seed = dialog.findChild<QLineEdit*>(QStringLiteral("seedEdit"));
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("statusLabel"));
    const struct {
        int Code;
        bool Negative, Level;
    } kinds[] = {
        {101, true, true}, {520, true, true}, {503, false, true}, {601, false, true}, {605, false, false}};
    for (const auto& row : kinds) {
        dialog.KindBox()->setCurrentIndex(dialog.KindBox()->findData(row.Code, Qt::UserRole));
        QCOMPARE(negative->isEnabled(), row.Negative);
        QCOMPARE(level->isEnabled(), row.Level);
        QCOMPARE(dialog.Request().NegativeNumbers, row.Negative);
    }

    QTemporaryDir dir;
    int asked = 0;
    QString path = dir.filePath(QStringLiteral("gut.pdf"));
    dialog.SetPathChooser([&](const QString&) {
        ++asked;
        return path;
    });
    seed->clear();
    dialog.SavePdf();
    QCOMPARE(asked, 0);
    QVERIFY2(status->text().contains(QStringLiteral("Startwert")), qPrintable(status->text()));
    QVERIFY(!QFile::exists(path));

    seed->setText(QStringLiteral("12"));
    dialog.SavePdf();
    QVERIFY(QFile::exists(path));
    QVERIFY2(status->text().startsWith(QStringLiteral("Gespeichert: ")), qPrintable(status->text()));

    path = dir.filePath(QStringLiteral("fehlt/blatt.pdf"));
    QString warning;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->close();
        }
    });
    dialog.SavePdf();
    QCOMPARE(status->text(), QStringLiteral("Nicht gespeichert: Ordner fehlt"));
    QVERIFY2(warning.contains(QStringLiteral("Ordner fehlt")), qPrintable(warning));

    // "Drucken …" into a file: the status names the file, not an empty printer name.
    path = dir.filePath(QStringLiteral("gedruckt.pdf"));
    bool printDialogSeen = false;
    QTimer::singleShot(0, [&] {
        const auto closeDialog = qScopeGuard([] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY2(print != nullptr, "no print dialog is open");
        auto* file = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY2(file != nullptr && file->isEnabled(), "no file to print into");
        printDialogSeen = true;
        file->setText(path);
        print->accept();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    QVERIFY(printDialogSeen);
    QVERIFY(QFile::exists(path));
    QCOMPARE(status->text(), QStringLiteral("Gedruckt in die Datei: ") + QDir::toNativeSeparators(path));

    // Without the print module: a message that says what is missing, and nothing claimed as printed.
    UsePrintFunction(nullptr);
    const auto moduleBack = qScopeGuard([] { UsePrintFunction(kommaflink_print); });
    warning.clear();
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->close();
        }
    });
    dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    QVERIFY2(warning.startsWith(QStringLiteral("Drucken ist nicht möglich")) &&
                 warning.contains(QStringLiteral("libkommaflink_print.so")),
             qPrintable(warning));
    QCOMPARE(status->text(), QStringLiteral("Nicht gedruckt."));
}

// A ten-year-old reads the line: labels of at least 10 points (a word box of Arial 10 is 11.2 points
// tall), small steps of at least 3 mm, the line across the text column; the footer 12 mm or more
// above the page's edge.
void WorksheetTest::numberLinesAndFooterAreReadable() {
    QTemporaryDir dir;
    for (const ExerciseKind kind : {ExerciseKind::NumberLineRead, ExerciseKind::NumberLineShow}) {
        WorksheetRequest request;
        request.Kind = kind;
        request.Count = 8;
        request.Seed = 5;
        const Worksheet sheet = MakeWorksheet(request);
        WorksheetPrintOptions options;
        options.Title = DefaultWorksheetTitle(kind);
        const QString path = dir.filePath(QStringLiteral("linie.pdf"));
        QVERIFY(SaveWorksheetPdf(path, sheet, options));
        const std::vector<PdfWord> words = PdfWords(path);
        QVERIFY(!words.empty());
        // The first line's labels, one after the other.
        const QStringList labels = VisibleLabels(sheet.Items.front());
        std::vector<PdfWord> line;
        for (size_t i = 0; i + size_t(labels.size()) <= words.size() && line.empty(); ++i) {
            bool all = true;
            for (qsizetype k = 0; k < labels.size(); ++k) {
                all = all && words[i + size_t(k)].Text == labels[k];
            }
            if (all) {
                line.assign(words.begin() + qsizetype(i), words.begin() + qsizetype(i) + labels.size());
            }
        }
        QVERIFY2(!line.empty(), qPrintable(labels.join(u' ')));
        for (const PdfWord& label : line) {
            QVERIFY2(label.Box.height() >= 11.1, qPrintable(QString::number(label.Box.height())));
        }
        const qreal span = line.back().Box.center().x() - line.front().Box.center().x();
        QVERIFY2(span / (10 * WorksheetLineIntervals) >= 3 * Millimetre, qPrintable(QString::number(span)));
        QVERIFY2(span >= 0.9 * (PageWidth - 2 * PageMargin), qPrintable(QString::number(span)));
        for (const PdfWord& w : words) {
            if (w.Text == QStringLiteral("Kommaflink") || w.Text == QStringLiteral("Seite")) {
                QVERIFY2(PageHeight - w.Box.bottom() >= 12 * Millimetre,
                         qPrintable(QString::number(w.Box.bottom())));
            }
        }
    }
}

// A title of 300 characters (with a line end typed into the field) stays on the page in at most two
// lines, and so does the key's heading.
void WorksheetTest::longTitlesWrapAndFit() {
    QTemporaryDir dir;
    WorksheetRequest request;
    request.Kind = ExerciseKind::PlusSimple;
    request.Count = 6;
    QString typed = QStringLiteral("Klasse\n5b");
    while (typed.size() < 300) {
        typed += QStringLiteral(" Wiederholung");
    }
    WorksheetPrintOptions options;
    options.Title = SheetTitle(typed, request.Kind);
    QVERIFY(options.Title.startsWith(QStringLiteral("Klasse 5b Wiederholung")));
    QCOMPARE(SheetTitle(QStringLiteral(" \n "), request.Kind), QStringLiteral("einfache Plus-Aufgaben"));
    const QString path = dir.filePath(QStringLiteral("titel.pdf"));
    QVERIFY(SaveWorksheetPdf(path, MakeWorksheet(request), options));
    const std::vector<PdfWord> words = PdfWords(path);
    for (const int page : {1, 2}) {
        std::set<int> titleRows;
        for (const PdfWord& w : words) {
            QVERIFY2(w.Box.right() <= PageWidth - PageMargin + 1, qPrintable(w.Text));
            if (w.Page == page && (w.Text == QStringLiteral("Wiederholung") || w.Text.endsWith(u'…'))) {
                titleRows.insert(qRound(w.Box.top()));
            }
        }
        QVERIFY2(!titleRows.empty() && titleRows.size() <= 2, qPrintable(QString::number(titleRows.size())));
    }
    QVERIFY(std::any_of(words.begin(), words.end(),
                        [](const PdfWord& w) { return w.Text == QStringLiteral("5b"); }));
}

// Level 4 with negative numbers: a few tasks too wide for a column take a row of their own, the
// rest stay two by two, so 40 tasks fit on two pages.
void WorksheetTest::oneWideTaskKeepsTheOthersInTwoColumns() {
    QTemporaryDir dir;
    for (const ExerciseKind kind :
         {ExerciseKind::PlusMixed, ExerciseKind::TimesMixed, ExerciseKind::DivideMixed}) {
        WorksheetRequest request;
        request.Kind = kind;
        request.Level = 4;
        request.NegativeNumbers = true;
        request.Count = WorksheetMaxCount;
        request.Seed = 1;
        WorksheetPrintOptions options;
        options.Title = DefaultWorksheetTitle(kind);
        options.WithKey = false;
        const QString path = dir.filePath(QStringLiteral("breit.pdf"));
        QVERIFY(SaveWorksheetPdf(path, MakeWorksheet(request), options));
        const std::vector<PdfWord> words = PdfWords(path);
        int rightColumn = 0;
        int pages = 0;
        for (const PdfWord& w : words) {
            pages = std::max(pages, w.Page);
            rightColumn +=
                w.Text.endsWith(u'.') && w.Text.chopped(1).toInt() > 0 && w.Box.left() > PageWidth / 2;
        }
        QVERIFY2(pages <= 2, qPrintable(QStringLiteral("%1: %2 pages").arg(CodeOf(kind)).arg(pages)));
        QVERIFY2(rightColumn >= 5,
                 qPrintable(QStringLiteral("%1: %2 in the right column").arg(CodeOf(kind)).arg(rightColumn)));
    }
}

// "Platz zum Rechnen": squares below each task, as tall as its written calculation needs; points to fill in
// at the top; the key shows the worked columns of plus and times with the commas one below the other.
void WorksheetTest::roomToCalculateAndWorkedKey() {
    Worksheet sheet;
    sheet.Request.Kind = ExerciseKind::MixedOperations;
    const auto add = [&sheet](Decimal a, Decimal b, Decimal c, Operation op, const char* before,
                              const char* after) {
        WorksheetItem item;
        item.Number = int32_t(sheet.Items.size()) + 1;
        item.Generated.Content = EquationData{a, b, c, op};
        item.Generated.GapPosition = 3;
        item.Before = before;
        item.After = after;
        item.Answer = c.text;
        sheet.Items.push_back(item);
    };
    add(MakeDecimal(84, -2), MakeDecimal(26, -2), MakeDecimal(11, -1), Operation::Plus, "0,84 + 0,26 =", "");
    add(MakeDecimal(84, -2), MakeDecimal(26, -1), MakeDecimal(2184, -3), Operation::Times,
        "0,84 · 2,6 =", "");
    add(MakeDecimal(5, -1), MakeDecimal(25, -2), MakeDecimal(75, -2), Operation::Plus, "0,5 + 0,25 =", "");
    add(MakeDecimal(126, -2), MakeDecimal(3, -1), MakeDecimal(42, -1), Operation::Divide, "1,26 : 0,3 =", "");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rechnen.pdf"));
    WorksheetPrintOptions options;
    options.Title = QStringLiteral("Rechnen");
    options.CalcSpace = false;
    QVERIFY(SaveWorksheetPdf(path, sheet, options));
    const auto topOf = [](const std::vector<PdfWord>& words, const QString& text) {
        for (const PdfWord& w : words) {
            if (w.Page == 1 && w.Text == text) {
                return w.Box.top();
            }
        }
        return -1.0;
    };
    std::vector<PdfWord> words = PdfWords(path);
    // Tasks 1 and 2 share a row, task 3 starts the next: the row grows by the squares of the product,
    // two factors, two partial products, the rule and the product, and a spare row.
    const qreal plainGap = topOf(words, QStringLiteral("3.")) - topOf(words, QStringLiteral("1."));
    options.CalcSpace = true;
    QVERIFY(SaveWorksheetPdf(path, sheet, options));
    words = PdfWords(path);
    const qreal room = topOf(words, QStringLiteral("3.")) - topOf(words, QStringLiteral("1.")) - plainGap;
    QVERIFY2(room >= 6 * 5 * Millimetre, qPrintable(QString::number(room)));

    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Punkte: ____ / 4")), qPrintable(text.left(200)));
    QString missing;
    const QStringList key = {QStringLiteral("Lösungsblatt: Rechnen"),
                             QStringLiteral("1. 0,84 + 0,26 = 1,1"),
                             QStringLiteral("0,84 +0,26 1,1"),
                             QStringLiteral("2. 0,84 · 2,6 = 2,184"),
                             QStringLiteral("0,84 · 2,6 168 504 2,184"),
                             QStringLiteral("4. 1,26 : 0,3 = 4,2"),
                             QStringLiteral("1,26 : 0,3 = 4,2 12,6 : 3 = 4,2 -12 06 -6 0")};
    QVERIFY2(FindInOrder(text, key, 0, missing) >= 0, qPrintable(missing + QStringLiteral(" in ") + text));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WorksheetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "worksheet_test.moc"
