/*
 * Builds the mistake table as a plain widget to be placed inside another window. The constructor
 * reads the answer history once and summarises it; the summary feeds the table and the examples,
 * while the kept answers feed the CSV export, so none of them changes when further answers are
 * recorded. Selecting another row replaces the examples. The count cells carry a spoken text
 * beside the shown one, so that a screen reader gives the week along with the number.
 */
#include "ui/MistakeOverviewPage.h"

#include "core/diagnosis/MistakePractice.h"
#include "ui/SafeSave.h"
#include "ui/UiTools.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kommaflink {

namespace {

// Falls back to the id itself when no pattern belongs to it, so the row is never left without a
// name for that reason.
QString PatternName(const std::string& id) {
    const std::optional<MistakePattern> pattern = PatternOfId(id);
    return pattern ? ToQt(WordsOf(*pattern).Name) : ToQt(id);
}

QString WeekHeading(int64_t weekStart) {
    return QDateTime::fromSecsSinceEpoch(weekStart + 1).toString(QStringLiteral("dd.MM."));
}

// A cell the screen reader reads with its column: "Woche ab 01.12.: 2".
QTableWidgetItem* CountCell(const QString& shown, const QString& spoken) {
    // The item has no owner yet; the caller must hand it to a table with setItem, which takes it
    // over.
    auto* cell = new QTableWidgetItem(shown);
    cell->setTextAlignment(Qt::AlignCenter);
    cell->setData(Qt::AccessibleTextRole, spoken);
    return cell;
}

} // namespace

MistakeOverviewPage::MistakeOverviewPage(const std::string& historyPath, int64_t now, int32_t weeks,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mistakePage"));
    // If the history can't be opened, answers_ stays empty and the page is still built from an
    // empty summary.
    if (std::optional<AnswerHistory> history = AnswerHistory::Open(historyPath)) {
        answers_ = history->AnswersSince(now - int64_t{weeks} * SecondsPerWeek);
    }
    overview_ = SummariseMistakes(answers_, now, weeks);

    auto* heading = new QLabel(
        QStringLiteral("Typische Fehler der letzten %1 Wochen auf diesem Computer, Woche für Woche:")
            .arg(weeks),
        this);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("mistakeTable"));
    table_->setAccessibleName(QStringLiteral("Typische Fehler je Woche"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->setCornerButtonEnabled(false);
    auto* examplesHeading = new QLabel(QStringLiteral("Beispiele (Aufgabe und Antwort):"), this);
    examples_ = new QTextEdit(this);
    examples_->setObjectName(QStringLiteral("mistakeExamples"));
    examples_->setAccessibleName(QStringLiteral("Beispiele (Aufgabe und Antwort)"));
    examples_->setReadOnly(true);
    examples_->setMaximumHeight(80);
    // The buddy ties the label to the text field for accessibility tools; the label has no
    // shortcut letter of its own.
    examplesHeading->setBuddy(examples_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(heading);
    layout->addWidget(table_, 1);
    layout->addWidget(examplesHeading);
    layout->addWidget(examples_);
    // Comes before the connection because Fill puts in the examples of the first row itself.
    Fill();
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowExamples(row); });
}

void MistakeOverviewPage::Fill() {
    const int weeks = overview_.Weeks;
    // One column for the name, one for each week and one for the sum, so week w stands in column w
    // + 1.
    table_->setColumnCount(weeks + 2);
    QStringList headings{QStringLiteral("Fehler")};
    for (int w = 0; w < weeks; ++w) {
        headings.append(WeekHeading(overview_.FirstWeekStart + w * SecondsPerWeek));
    }
    headings.append(QStringLiteral("Summe"));
    table_->setHorizontalHeaderLabels(headings);
    table_->setRowCount(static_cast<int>(overview_.Patterns.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const PatternOverview& p = overview_.Patterns[static_cast<size_t>(row)];
        table_->setItem(row, 0, new QTableWidgetItem(PatternName(p.Id)));
        // The row's highest week, at least 1, is the divisor for the shades of this row only.
        int32_t most = 1;
        for (const int32_t n : p.PerWeek) {
            most = std::max(most, n);
        }
        for (int w = 0; w < weeks; ++w) {
            const int32_t n = p.PerWeek[static_cast<size_t>(w)];
            // A zero leaves the cell blank to the eye but is still read out, as in "Woche ab
            // 01.12.: 0". headings[w + 1] skips the heading of the name column.
            QTableWidgetItem* cell = CountCell(n == 0 ? QString() : QString::number(n),
                                               QStringLiteral("Woche ab %1: %2").arg(headings[w + 1]).arg(n));
            // The darker the cell, the more often the mistake showed that week.
            if (n > 0) {
                // Saturation runs from just above 40 up to 220 for the row's highest week: 3 out
                // of 6 gives 40 + 540 / 6 = 130.
                cell->setBackground(QColor::fromHsv(25, 40 + 180 * n / most, 255));
            }
            table_->setItem(row, w + 1, cell);
        }
        table_->setItem(row, weeks + 1,
                        CountCell(QString::number(p.Total), QStringLiteral("Summe: %1").arg(p.Total)));
    }
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < weeks + 2; ++c) {
        table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // Without patterns the table has headings but no rows, and the examples field carries the
    // message instead.
    if (overview_.Patterns.empty()) {
        examples_->setPlainText(QStringLiteral("In dieser Zeit ist kein typischer Fehler aufgefallen."));
    } else {
        table_->selectRow(0);
        ShowExamples(0);
    }
}

void MistakeOverviewPage::ShowExamples(int row) {
    // The signal gives -1 when there is no current cell. A valid row is used directly as index
    // into Patterns, so the table must stay in the order Fill gave it.
    if (row < 0 || row >= static_cast<int>(overview_.Patterns.size())) {
        return;
    }
    QString text;
    for (const AnswerRecord& a : overview_.Patterns[static_cast<size_t>(row)].Examples) {
        text += QDateTime::fromSecsSinceEpoch(a.Time).toString(QStringLiteral("dd.MM.yyyy hh:mm")) +
                QStringLiteral("   ") + ToQt(a.Task) + QStringLiteral("   Antwort: ") + ToQt(a.Answer) +
                QLatin1Char('\n');
    }
    examples_->setPlainText(text);
}

QString MistakeOverviewPage::ExportTo(const QString& path) const {
    // Made from the raw answers, so the file isn't limited to the examples shown on the page. The
    // byte array gets its length from the string's size and not from a terminating zero.
    const std::string csv = MistakeCsv(answers_);
    return SaveFileWhole(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}

} // namespace kommaflink
