/*
 * Reads the recorded answers of the last weeks once, in the dialog's constructor, and derives from
 * them the summary that fills the table and the examples below it. The raw answers are kept as
 * well, because the CSV export is made from them and not from the summary. Nothing is read again
 * later, so table, examples and export all describe the moment the dialog was built.
 * AddMistakeOverviewButton is the way in from a viewer: it makes the button, keeps it in place
 * through an event filter, and runs a fresh dialog on each click.
 */
#include "ui/MistakeOverviewDialog.h"

#include "core/diagnosis/MistakePractice.h"
#include "ui/UiTools.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kommaflink {

namespace {

// An id that PatternOfId doesn't know is shown as it stands, so its row still has a label.
QString PatternName(const std::string& id) {
    const std::optional<MistakePattern> pattern = PatternOfId(id);
    return pattern ? ToQt(WordsOf(*pattern).Name) : ToQt(id);
}

// Moves the button beside the other one whenever the viewer is shown or resized.
class BesideFollower : public QObject {
public:
    // The button is the filter's parent, so the filter is deleted together with the button, and Qt
    // then drops it from the watched widget by itself.
    BesideFollower(QPushButton& button, QWidget& besides)
        : QObject(&button), button_(button), besides_(besides) {}

protected:
    // The base class's result is passed on, so the watched widget still gets its event. Setting
    // the button's geometry can't call this again, as the filter is installed on besides and not
    // on the button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
            event->type() == QEvent::Show) {
            const QRect other = besides_.geometry();
            // QRect::right() is the last column inside the rectangle, so + 8 leaves 7 free pixels:
            // a neighbour at x 10 and 95 wide ends at 104, and the button starts at 112.
            button_.setGeometry(other.right() + 8, other.y(), 95, other.height());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton& button_;
    QWidget& besides_;
};

// Gives day and month in local time. The added second matters only for a start at 23:59:59, which
// gets the date of the following day; a start at midnight keeps its own date.
QString WeekHeading(int64_t weekStart) {
    return QDateTime::fromSecsSinceEpoch(weekStart + 1).toString(QStringLiteral("dd.MM."));
}

} // namespace

MistakeOverviewDialog::MistakeOverviewDialog(const std::string& historyPath, int64_t now, int32_t weeks,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("mistakeOverview"));
    setWindowTitle(QStringLiteral("Fehlerbild"));
    // A history that can't be opened leaves answers_ empty; the dialog is built all the same,
    // without an error message.
    if (std::optional<AnswerHistory> history = AnswerHistory::Open(historyPath)) {
        answers_ = history->AnswersSince(now - int64_t{weeks} * SecondsPerWeek);
    }
    // Takes the same now and weeks as the query above, so that the summary covers the period that
    // was read.
    overview_ = SummariseMistakes(answers_, now, weeks);

    auto* heading = new QLabel(
        QStringLiteral("Typische Fehler der letzten %1 Wochen auf diesem Computer, Woche für Woche:")
            .arg(weeks),
        this);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("mistakeTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    examples_ = new QTextEdit(this);
    examples_->setObjectName(QStringLiteral("mistakeExamples"));
    examples_->setReadOnly(true);
    examples_->setMaximumHeight(150);
    status_ = new QLabel(this);
    auto* exportButton = new QPushButton(QStringLiteral("Exportieren …"), this);
    exportButton->setObjectName(QStringLiteral("mistakeExport"));
    connect(exportButton, &QPushButton::clicked, this, &MistakeOverviewDialog::ExportClicked);
    auto* closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(status_, 1);
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(table_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Beispiele (Aufgabe und Antwort):"), this));
    layout->addWidget(examples_);
    layout->addLayout(buttons);
    // Must run after the widgets exist and before the signal is connected: Fill selects the first
    // row and shows its examples itself. From then on each change of the current row comes in
    // through the connection.
    Fill();
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowExamples(row); });
    resize(820, 520);
}

void MistakeOverviewDialog::Fill() {
    const int weeks = overview_.Weeks;
    // Column 0 holds the name, columns 1 to weeks the counts, and the last one the sum: 8 weeks
    // give 10 columns, with the sum in column 9.
    table_->setColumnCount(weeks + 2);
    QStringList headings{QStringLiteral("Fehler")};
    for (int w = 0; w < weeks; ++w) {
        headings.append(WeekHeading(overview_.FirstWeekStart + w * SecondsPerWeek));
    }
    headings.append(QStringLiteral("Summe"));
    table_->setHorizontalHeaderLabels(headings);
    table_->setRowCount(static_cast<int>(overview_.Patterns.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        // Table row and index in Patterns are the same number, and ShowExamples relies on it.
        // Sorting the table would break that link.
        const PatternOverview& p = overview_.Patterns[static_cast<size_t>(row)];
        table_->setItem(row, 0, new QTableWidgetItem(PatternName(p.Id)));
        // Starts at 1 so that the divisor of the shade below can't be zero, even for a pattern
        // without a count in these weeks.
        int most = 1;
        for (const int32_t n : p.PerWeek) {
            most = std::max(most, n);
        }
        for (int w = 0; w < weeks; ++w) {
            const int32_t n = p.PerWeek[static_cast<size_t>(w)];
            auto* cell = new QTableWidgetItem(n == 0 ? QString() : QString::number(n));
            cell->setTextAlignment(Qt::AlignCenter);
            // The darker the cell, the more often the mistake showed that week.
            if (n > 0) {
                // The shade is relative to the row's own highest week, so colours can't be
                // compared between rows. With counts 1 and 4, most is 4 and the saturations are 40
                // + 180 / 4 = 85 and 40 + 180 = 220.
                cell->setBackground(QColor::fromHsv(25, 40 + 180 * n / most, 255));
            }
            table_->setItem(row, w + 1, cell);
        }
        auto* total = new QTableWidgetItem(QString::number(p.Total));
        total->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, weeks + 1, total);
    }
    // The modes are set for single sections, which exist only once the column count is set. The
    // name takes the width that the count columns leave over.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < weeks + 2; ++c) {
        table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (overview_.Patterns.empty()) {
        examples_->setPlainText(QStringLiteral("In dieser Zeit ist kein typischer Fehler aufgefallen."));
    } else {
        table_->selectRow(0);
        ShowExamples(0);
    }
}

void MistakeOverviewDialog::ShowExamples(int row) {
    // Qt reports row -1 when no cell is current; the examples shown last then stay.
    if (row < 0 || row >= static_cast<int>(overview_.Patterns.size())) {
        return;
    }
    QString text;
    for (const AnswerRecord& a : overview_.Patterns[static_cast<size_t>(row)].Examples) {
        text += QDateTime::fromSecsSinceEpoch(a.Time).toString(QStringLiteral("dd.MM.yyyy hh:mm")) +
                QStringLiteral("   ") + ToQt(a.Task) + QStringLiteral("   Antwort: ") + ToQt(a.Answer) +
                QLatin1Char('\n');
    }
    // Plain text, so that a "<" in a task or an answer is shown and not taken for markup.
    examples_->setPlainText(text);
}

bool MistakeOverviewDialog::ExportTo(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const std::string csv = MistakeCsv(answers_);
    // QFile buffers, so a full byte count from write doesn't yet mean that the data went out;
    // flush finds errors that show up only then. A short write or -1 fails the comparison.
    return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
           file.flush();
}

void MistakeOverviewDialog::ExportClicked() {
    const QString suggested = QStringLiteral("fehlerbild.csv");
    // A chooser that was set replaces the file dialog entirely. Both report a cancel as an empty
    // name, which leaves the status line as it was.
    const QString path = choosePath_
                             ? choosePath_(suggested)
                             : QFileDialog::getSaveFileName(this, QStringLiteral("Fehlerbild exportieren"),
                                                            suggested, QStringLiteral("Tabelle (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    status_->setText(ExportTo(path) ? QStringLiteral("Gespeichert: ") + path
                                    : QStringLiteral("Die Datei konnte nicht geschrieben werden."));
}

QPushButton* AddMistakeOverviewButton(QWidget& viewer, QWidget& besides) {
    auto* button = new QPushButton(QStringLiteral("Fehlerbild"), &viewer);
    button->setObjectName(QStringLiteral("mistakeOverviewButton"));
    // Without this, Enter could press the button when the viewer is a dialog.
    button->setAutoDefault(false);
    // geometry() is relative to the parent of besides, while the button is placed relative to
    // viewer, so the two line up only if besides lies directly in viewer.
    const QRect other = besides.geometry();
    button->setGeometry(other.right() + 8, other.y(), 95, other.height());
    besides.installEventFilter(new BesideFollower(*button, besides));
    QObject::connect(button, &QPushButton::clicked, &viewer, [&viewer] {
        // The time is taken at the click, so every opening shows the weeks up to that moment.
        // exec() returns when the dialog is closed, which keeps the local object alive long
        // enough.
        MistakeOverviewDialog dialog(DefaultHistoryPath(), QDateTime::currentSecsSinceEpoch(), 8, &viewer);
        dialog.exec();
    });
    return button;
}

} // namespace kommaflink
