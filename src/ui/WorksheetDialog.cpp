#include "ui/WorksheetDialog.h"

#include "core/exercise/ExerciseKind.h"
#include "core/platform/Clock.h"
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
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <vector>

namespace kommaflink {

namespace {

QString Plain(std::string_view caption) {
    return ToQt(caption).remove(QLatin1Char('&')).trimmed();
}

// The kinds grouped as in the menu bar: a heading per menu that cannot be chosen, the items under
// it, the comparison once (the menu has it twice). The item's data is the kind's code.
void FillKinds(QComboBox* box) {
    auto* model = new QStandardItemModel(box);
    std::string_view menu;
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (!StartsItsKind(row)) {
            continue;
        }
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
        if (!row.SubMenu.empty()) {
            caption = Plain(row.SubMenu) + QStringLiteral(": ") + caption;
        } else if (row.Layout == TaskLayout::NumberLineRead || row.Layout == TaskLayout::NumberLineClick) {
            caption = ToQt(NumberLineHeadingCaption) + QStringLiteral(": ") + caption;
        }
        auto* item = new QStandardItem(QStringLiteral("    ") + caption);
        item->setData(CodeOf(row.Kind), Qt::UserRole);
        model->appendRow(item);
    }
    box->setModel(model);
}

} // namespace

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
    levelBox_->setCurrentIndex(ClampLevel(level) - 1);

    negativeBox_ = new QCheckBox(QStringLiteral("&Negative Zahlen"), this);
    negativeBox_->setObjectName(QStringLiteral("negativeBox"));
    negativeBox_->setChecked(negativeNumbers);

    countBox_ = new QSpinBox(this);
    countBox_->setObjectName(QStringLiteral("countBox"));
    countBox_->setRange(WorksheetMinCount, WorksheetMaxCount);
    countBox_->setValue(WorksheetDefaultCount);

    keyBox_ = new QCheckBox(QStringLiteral("&Lösungsblatt anhängen"), this);
    keyBox_->setObjectName(QStringLiteral("keyBox"));
    keyBox_->setChecked(true);

    titleEdit_ = new QLineEdit(this);
    titleEdit_->setObjectName(QStringLiteral("titleEdit"));

    nameDateBox_ = new QCheckBox(QStringLiteral("Felder „Name“ und „Datum“"), this);
    nameDateBox_->setObjectName(QStringLiteral("nameDateBox"));
    nameDateBox_->setChecked(true);

    // A short number to write down: the same number gives the same sheet again.
    seedEdit_ = new QLineEdit(QString::number(ClockSeed() % WorksheetSeedLimit), this);
    seedEdit_->setObjectName(QStringLiteral("seedEdit"));
    seedEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), this));
    seedEdit_->setToolTip(
        QStringLiteral("Gleicher Startwert, gleiches Blatt: so lässt sich ein Blatt wieder drucken."));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ü&bung:"), kindBox_);
    form->addRow(QStringLiteral("Le&vel:"), levelBox_);
    form->addRow(QString(), negativeBox_);
    form->addRow(QStringLiteral("&Anzahl der Aufgaben:"), countBox_);
    form->addRow(QString(), keyBox_);
    form->addRow(QStringLiteral("Über&schrift:"), titleEdit_);
    form->addRow(QString(), nameDateBox_);
    form->addRow(QStringLiteral("S&tartwert:"), seedEdit_);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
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

    connect(kindBox_, &QComboBox::currentIndexChanged, this, &WorksheetDialog::KindChanged);
    KindChanged();
}

void WorksheetDialog::KindChanged() {
    const QString title = DefaultWorksheetTitle(Request().Kind);
    if (titleEdit_->text() == shownDefaultTitle_) {
        titleEdit_->setText(title);
    }
    shownDefaultTitle_ = title;
}

WorksheetRequest WorksheetDialog::Request() const {
    WorksheetRequest request;
    request.Kind = KindOfCode(kindBox_->currentData(Qt::UserRole).toInt()).value_or(ExerciseKind::PlusSimple);
    request.Level = levelBox_->currentIndex() + 1;
    request.NegativeNumbers = negativeBox_->isChecked();
    request.Count = countBox_->value();
    request.Seed = seedEdit_->text().toULongLong();
    return request;
}

WorksheetPrintOptions WorksheetDialog::PrintOptions() const {
    WorksheetPrintOptions options;
    options.Title = titleEdit_->text().trimmed();
    if (options.Title.isEmpty()) {
        options.Title = DefaultWorksheetTitle(Request().Kind);
    }
    options.NameAndDate = nameDateBox_->isChecked();
    options.WithKey = keyBox_->isChecked();
    return options;
}

QString WorksheetDialog::AskPath(const QString& suggestedName) {
    if (choosePath_) {
        return choosePath_(suggestedName);
    }
    return QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt speichern"),
                                        QDir::home().filePath(suggestedName),
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

void WorksheetDialog::SavePdf() {
    const WorksheetRequest request = Request();
    const QString suggested =
        QStringLiteral("Arbeitsblatt-%1-%2.pdf").arg(CodeOf(request.Kind)).arg(request.Seed);
    QString path = AskPath(suggested);
    if (path.isEmpty()) {
        return;
    }
    const QLatin1String pdf("pdf");
    if (QFileInfo(path).suffix().compare(pdf, Qt::CaseInsensitive) != 0) {
        path += QLatin1Char('.') + pdf;
    }
    if (!SaveWorksheetPdf(path, MakeWorksheet(request), PrintOptions())) {
        QMessageBox::warning(this, QStringLiteral("Arbeitsblatt"),
                             QStringLiteral("Die Datei konnte nicht gespeichert werden:\n") + path);
        return;
    }
    statusLabel_->setText(QStringLiteral("Gespeichert: ") + QDir::toNativeSeparators(path));
}

void WorksheetDialog::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(PrintOptions().Title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The sheet is drawn in points; a printer on Linux gets a PDF, so the drawing stays vector.
    printer.setResolution(WorksheetResolution);
    if (PaintWorksheet(printer, MakeWorksheet(Request()), PrintOptions()) == 0) {
        QMessageBox::warning(this, QStringLiteral("Arbeitsblatt"),
                             QStringLiteral("Das Arbeitsblatt konnte nicht gedruckt werden."));
        return;
    }
    statusLabel_->setText(QStringLiteral("Gedruckt: ") + printer.printerName());
}

} // namespace kommaflink
