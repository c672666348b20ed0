/*
 * Lets the user choose an exercise kind, level, number of tasks and other options in one form and
 * turns them into a worksheet that is saved as a PDF or printed. The controls themselves hold the
 * choices: Request() and PrintOptions() read them anew on each call, and both output paths pass
 * the results on to the worksheet functions. A change of kind runs KindChanged(), which adapts the
 * options that depend on it. Saving and printing both start with SeedGiven() and report success or
 * failure in the status line, while the dialog stays open for the next sheet.
 */
#include "ui/WorksheetDialog.h"

#include "core/exercise/ExerciseKind.h"
#include "core/worksheet/Worksheet.h"
#include "ui/Printing.h"
#include "ui/UiTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <vector>

namespace kommaflink {

namespace {

// Drops every "&" and the outer spaces, so a menu caption like "&Abc " becomes "Abc"; in a list
// entry the mnemonic sign would show as a plain character.
QString Plain(std::string_view caption) {
    return ToQt(caption).remove(QLatin1Char('&')).trimmed();
}

// The kinds grouped as in the menu bar: a heading per menu that cannot be chosen, the items under
// it, the comparison once (the menu has it twice). The item's data is the kind's code.
void FillKinds(QComboBox* box) {
    // setModel does not take ownership, so the box is made the model's parent and deletes it at
    // its own end.
    auto* model = new QStandardItemModel(box);
    std::string_view menu;
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (!StartsItsKind(row)) {
            continue;
        }
        // A heading is added when the menu differs from that of the row listed before, so the rows
        // of one menu must stand together in ExerciseKinds; otherwise its heading would appear
        // twice.
        if (row.Menu != menu) {
            menu = row.Menu;
            auto* heading = new QStandardItem(Plain(menu));
            heading->setFlags(Qt::NoItemFlags);
            QFont bold = box->font();
            bold.setBold(true);
            heading->setFont(bold);
            model->appendRow(heading);
        }
        QString caption = Plain(row.Caption);
        // The submenu's name takes precedence: a number-line row that also has a submenu gets just
        // the submenu as its prefix.
        if (!row.SubMenu.empty()) {
            caption = Plain(row.SubMenu) + QStringLiteral(": ") + caption;
        } else if (row.Layout == TaskLayout::NumberLineRead || row.Layout == TaskLayout::NumberLineClick) {
            caption = ToQt(NumberLineHeadingCaption) + QStringLiteral(": ") + caption;
        }
        auto* item = new QStandardItem(QStringLiteral("    ") + caption);
        // The code ties an entry to its kind: the constructor finds the first selection by it and
        // Request() turns it back into the kind. Row numbers cannot serve for this, because the
        // headings shift them.
        item->setData(CodeOf(row.Kind), Qt::UserRole);
        model->appendRow(item);
    }
    box->setModel(model);
}

} // namespace

// Longer than 60 lines on purpose: it makes the form's controls in the order the form shows them;
// split up, one form would be spread over several functions.
WorksheetDialog::WorksheetDialog(int32_t level, bool negativeNumbers, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("worksheetDialog"));
    setWindowTitle(QStringLiteral("Arbeitsblatt erstellen"));

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("kindBox"));
    FillKinds(kindBox_);
    kindBox_->setMaxVisibleItems(40);
    kindBox_->setCurrentIndex(kindBox_->findData(CodeOf(ExerciseKind::PlusSimple), Qt::UserRole));

    levelBox_ = new QComboBox(this);
    levelBox_->setObjectName(QStringLiteral("levelBox"));
    for (const std::string_view caption : LevelItemCaptions) {
        levelBox_->addItem(ToQt(caption));
    }
    // Levels count from 1 and the entries from 0, so level 3 selects index 2; Request() adds the 1
    // again. Clamping comes first so that an odd level from the caller still selects an entry.
    levelBox_->setCurrentIndex(ClampLevel(level) - 1);

    negativeBox_ = new QCheckBox(QStringLiteral("&Negative Zahlen"), this);
    negativeBox_->setObjectName(QStringLiteral("negativeBox"));
    negativeBox_->setChecked(negativeNumbers);

    countBox_ = new QSpinBox(this);
    countBox_->setObjectName(QStringLiteral("countBox"));
    // The range must be set before the value, since a spin box forces a value into the range it
    // has at that moment.
    countBox_->setRange(WorksheetMinCount, WorksheetMaxCount);
    countBox_->setValue(WorksheetDefaultCount);

    keyBox_ = new QCheckBox(QStringLiteral("&Lösungsblatt anhängen"), this);
    keyBox_->setObjectName(QStringLiteral("keyBox"));
    keyBox_->setChecked(true);

    calcSpaceBox_ = new QCheckBox(QStringLiteral("Platz zum &Rechnen"), this);
    calcSpaceBox_->setObjectName(QStringLiteral("calcSpaceBox"));
    calcSpaceBox_->setToolTip(QStringLiteral("Kästchen unter jeder Aufgabe für die schriftliche Rechnung"));

    titleEdit_ = new QLineEdit(this);
    titleEdit_->setObjectName(QStringLiteral("titleEdit"));

    nameDateBox_ = new QCheckBox(QStringLiteral("Felder „Name“ und „Datum“"), this);
    nameDateBox_->setObjectName(QStringLiteral("nameDateBox"));
    nameDateBox_->setChecked(true);

    // A short number to write down: the same number gives the same sheet again.
    seedEdit_ = new QLineEdit(QString::number(NewWorksheetSeed()), this);
    seedEdit_->setObjectName(QStringLiteral("seedEdit"));
    // At most 18 digits stay below the limit of an unsigned 64-bit number (about 1.8 * 10^19), so
    // toULongLong in Request() cannot overflow on typed input. The validator still lets the field
    // be emptied, which is why SeedGiven() exists.
    seedEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), this));
    seedEdit_->setToolTip(
        QStringLiteral("Gleicher Startwert, gleiches Blatt: so lässt sich ein Blatt wieder drucken."));

    auto* form = new QFormLayout;
    // A row label given as text becomes the buddy of its field, so its "&" letter moves the focus
    // there. The check boxes carry their own text and get an empty label.
    form->addRow(QStringLiteral("Ü&bung:"), kindBox_);
    form->addRow(QStringLiteral("Le&vel:"), levelBox_);
    form->addRow(QString(), negativeBox_);
    form->addRow(QStringLiteral("&Anzahl der Aufgaben:"), countBox_);
    form->addRow(QString(), keyBox_);
    form->addRow(QString(), calcSpaceBox_);
    form->addRow(QStringLiteral("Über&schrift:"), titleEdit_);
    form->addRow(QString(), nameDateBox_);
    form->addRow(QStringLiteral("S&tartwert:"), seedEdit_);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    // Buttons with ActionRole neither accept nor reject the dialog, so it stays open after saving
    // or printing; the RejectRole button below ends it through rejected.
    QPushButton* save =
        buttons->addButton(QStringLiteral("Als &PDF speichern …"), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("saveButton"));
    QPushButton* print = buttons->addButton(QStringLiteral("&Drucken …"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("printButton"));
    QPushButton* close = buttons->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(save, &QPushButton::clicked, this, &WorksheetDialog::SavePdf);
    connect(print, &QPushButton::clicked, this, &WorksheetDialog::Print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    save->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(statusLabel_);
    layout->addWidget(buttons);

    // Connected last, because KindChanged() reads and sets controls made further up, and selecting
    // the first kind would have called it too early. The direct call afterwards makes up for that
    // missed signal.
    connect(kindBox_, &QComboBox::currentIndexChanged, this, &WorksheetDialog::KindChanged);
    KindChanged();
}

void WorksheetDialog::KindChanged() {
    const ExerciseKind kind = Request().Kind;
    // Options without effect on this kind's tasks cannot be chosen.
    negativeBox_->setEnabled(NegativeNumbersChangeTasks(kind));
    levelBox_->setEnabled(LevelChangesTasks(kind));
    // Squares for written calculations where the kind's tasks are calculated in writing.
    calcSpaceBox_->setEnabled(CalcSpaceByDefault(kind));
    // The check mark is reset to the kind's default at every change, so a choice made for the
    // previous kind is lost. The negative-numbers box differs: it is just disabled and keeps its
    // mark.
    calcSpaceBox_->setChecked(CalcSpaceByDefault(kind));
    const QString title = DefaultWorksheetTitle(kind);
    // The title follows the kind as long as the field still holds the last suggestion. If the
    // suggestion was "A" and the field reads "A", it changes to the new one; if the user wrote
    // "B", that stays. The suggestion is remembered in both cases for the next comparison.
    if (titleEdit_->text() == shownDefaultTitle_) {
        titleEdit_->setText(title);
    }
    shownDefaultTitle_ = title;
}

WorksheetRequest WorksheetDialog::Request() const {
    WorksheetRequest request;
    // An entry without a known code falls back to PlusSimple, so the request has a valid kind in
    // any case.
    request.Kind = KindOfCode(kindBox_->currentData(Qt::UserRole).toInt()).value_or(ExerciseKind::PlusSimple);
    request.Level = levelBox_->currentIndex() + 1;
    // A disabled box may still be ticked from an earlier kind, so the mark counts only while the
    // box is enabled. Going back to a kind that uses negative numbers brings the old choice into
    // effect again.
    request.NegativeNumbers = negativeBox_->isChecked() && negativeBox_->isEnabled();
    request.Count = countBox_->value();
    request.Seed = seedEdit_->text().toULongLong();
    return request;
}

WorksheetPrintOptions WorksheetDialog::PrintOptions() const {
    WorksheetPrintOptions options;
    options.Title = SheetTitle(titleEdit_->text(), Request().Kind);
    options.NameAndDate = nameDateBox_->isChecked();
    options.WithKey = keyBox_->isChecked();
    options.CalcSpace = calcSpaceBox_->isChecked() && calcSpaceBox_->isEnabled();
    return options;
}

// A set choosePath_ replaces the file dialog. Either way an empty result means that no file was
// chosen, and SavePdf() then stops without touching the status line.
QString WorksheetDialog::AskPath(const QString& suggestedName) {
    if (choosePath_) {
        return choosePath_(suggestedName);
    }
    return QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt speichern"),
                                        QDir::home().filePath(suggestedName),
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

// Has side effects when it returns false: it puts the request for a number into the status line
// and the focus into the field. Without this check an empty field would be read as seed 0.
bool WorksheetDialog::SeedGiven() {
    if (!seedEdit_->text().isEmpty()) {
        return true;
    }
    statusLabel_->setText(
        QStringLiteral("Bitte einen Startwert eingeben: gleicher Startwert, gleiches Blatt."));
    seedEdit_->setFocus();
    return false;
}

void WorksheetDialog::SavePdf() {
    if (!SeedGiven()) {
        return;
    }
    // Taken once before the path is asked for, so the seed in the suggested file name is the one
    // the sheet is made from. Kind code 7 and seed 4711 give "Arbeitsblatt-7-4711.pdf".
    const WorksheetRequest request = Request();
    const QString suggested =
        QStringLiteral("Arbeitsblatt-%1-%2.pdf").arg(CodeOf(request.Kind)).arg(request.Seed);
    QString path = AskPath(suggested);
    if (path.isEmpty()) {
        return;
    }
    const QLatin1String pdf("pdf");
    // Compares the part after the last dot without regard to case: "blatt.PDF" stays as it is,
    // while "blatt.v2" becomes "blatt.v2.pdf".
    if (QFileInfo(path).suffix().compare(pdf, Qt::CaseInsensitive) != 0) {
        path += QLatin1Char('.') + pdf;
    }
    QString reason;
    if (!SaveWorksheetPdf(path, MakeWorksheet(request), PrintOptions(), &reason)) {
        // The line must not go on saying that an earlier sheet was saved.
        statusLabel_->setText(QStringLiteral("Nicht gespeichert: ") + reason);
        // Both values go into one arg call, which fills the places in a single pass; a "%2" inside
        // the reason is therefore not replaced by the path.
        QMessageBox::warning(this, QStringLiteral("Arbeitsblatt"),
                             QStringLiteral("Die Datei konnte nicht gespeichert werden (%1):\n%2")
                                 .arg(reason, QDir::toNativeSeparators(path)));
        return;
    }
    statusLabel_->setText(QStringLiteral("Gespeichert: ") + QDir::toNativeSeparators(path));
}

void WorksheetDialog::Print() {
    if (!SeedGiven()) {
        return;
    }
    PrintJob job;
    job.DocumentName = PrintOptions().Title;
    job.A4FullPage = true;
    // The sheet is drawn in points; a printer on Linux gets a PDF, so the drawing stays vector.
    job.PaintResolution = WorksheetResolution;
    // The namespace is spelled out because the member Print would otherwise hide the free
    // function. The callback reads the form when it is called, and a result of 0 from
    // PaintWorksheet counts as not painted.
    const PrintResult result = kommaflink::Print(this, job, [this](QPagedPaintDevice& printer, int) {
        return PaintWorksheet(printer, MakeWorksheet(Request()), PrintOptions()) > 0;
    });
    // A cancelled print leaves the status line as it was, so an earlier message stays. Only
    // Printed goes on to the success message below the switch.
    switch (result.What) {
    case PrintResult::Outcome::Cancelled:
        return;
    case PrintResult::Outcome::NotPainted:
        statusLabel_->setText(QStringLiteral("Nicht gedruckt."));
        QMessageBox::warning(this, QStringLiteral("Arbeitsblatt"),
                             QStringLiteral("Das Arbeitsblatt konnte nicht gedruckt werden."));
        return;
    case PrintResult::Outcome::ModuleMissing:
        statusLabel_->setText(QStringLiteral("Nicht gedruckt."));
        return;
    case PrintResult::Outcome::Printed:
        break;
    }
    // Printing into a file names no printer: the file is what the teacher looks for.
    if (!result.File.isEmpty()) {
        statusLabel_->setText(QStringLiteral("Gedruckt in die Datei: ") +
                              QDir::toNativeSeparators(result.File));
    } else {
        statusLabel_->setText(QStringLiteral("Gedruckt: ") + result.PrinterName);
    }
}

} // namespace kommaflink
