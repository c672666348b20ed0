// The windows of the mistake practice: the Komma-Check asks every item, records each answer, ends
// with the result card and saves it as a PDF; the Fehlerbild page shows the history's patterns week
// by week with their examples and exports them without formulas.

#include "core/exercise/TaskTexts.h"
#include "core/history/HistoryRecorder.h"
#include "ui/CommaCheckDialog.h"
#include "ui/MistakeOverviewDialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace kommaflink;

namespace {

struct CountingSink : AnswerSink {
    int runs = 0;
    std::vector<AnswerRecord> answers;
    void RunStarted() override { ++runs; }
    void Answered(AnswerRecord answer) override { answers.push_back(std::move(answer)); }
};

} // namespace

class MistakePracticeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commaCheckEndsWithTheCardOfTheAnswers();
    void fehlerbildShowsTheWeeksAndExports();
};

void MistakePracticeTest::commaCheckEndsWithTheCardOfTheAnswers() {
    CountingSink sink;
    CommaCheckDialog dialog(&sink, nullptr, 7);
    dialog.show();
    const std::vector<CheckItem>& items = dialog.Items();
    QCOMPARE(static_cast<int>(items.size()), 20);
    // Every item right except those drawn for longer-is-larger, answered as that idea says.
    for (const CheckItem& item : items) {
        QVERIFY(!dialog.CardShown());
        const bool comparison = LayoutOf(item.Item.DrawnKind) == TaskLayout::Comparison;
        QString answer = QString::fromStdString(CorrectAnswerText(item.Item));
        if (item.Target == MistakePattern::LongerIsLarger) {
            answer = answer == QStringLiteral("<") ? QStringLiteral(">") : QStringLiteral("<");
        }
        if (comparison) {
            auto* sign = dialog.findChild<QPushButton*>(QStringLiteral("checkSign") + answer);
            QVERIFY(sign != nullptr && sign->isVisible());
            QTest::mouseClick(sign, Qt::LeftButton);
        } else {
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("checkAnswer"));
            QVERIFY(field->isVisible());
            QTest::keyClicks(field, answer);
            QTest::keyClick(field, Qt::Key_Return);
        }
    }
    QVERIFY(dialog.CardShown());
    QCOMPARE(sink.runs, 1);
    QCOMPARE(static_cast<int>(sink.answers.size()), 20);
    const CheckResult& result = dialog.Result();
    QCOMPARE(result.Total, 20);
    QVERIFY(std::find(result.ToPractise.begin(), result.ToPractise.end(), MistakePattern::LongerIsLarger) !=
            result.ToPractise.end());
    QVERIFY(std::find(result.CanDo.begin(), result.CanDo.end(), MistakePattern::PlacesMisaligned) !=
            result.CanDo.end());
    int wrongWithPattern = 0;
    for (const AnswerRecord& a : sink.answers) {
        wrongWithPattern += !a.Right && !a.Patterns.empty() ? 1 : 0;
    }
    QCOMPARE(wrongWithPattern, 20 - result.Right);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("karte.pdf"));
    QVERIFY(dialog.SaveCardAsPdf(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

void MistakePracticeTest::fehlerbildShowsTheWeeksAndExports() {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("history.sqlite")).toStdString();
    const int64_t now = 1'800'000'000;
    {
        auto history = AnswerHistory::Open(path);
        QVERIFY(history);
        QVERIFY(history->AppendRun({
            {now - 3 * SecondsPerWeek, 101, 2, "5,4 + 6,13 = __", "11,17", false, 900, {"comma-separates"}},
            {now - 60,
             101,
             2,
             "3,4 + 1,25 = __",
             "=1+2",
             false,
             900,
             {"places-misaligned", "comma-separates"}},
            {now - 50, 101, 2, "3,4 + 1,25 = __", "4,65", true, 900, {}},
        }));
    }
    MistakeOverviewDialog dialog(path, now, 8);
    dialog.show();
    QTableWidget* table = dialog.Table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Komma trennt zwei Zahlen"));
    QCOMPARE(table->item(0, 9)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("1"));
    QCOMPARE(table->item(0, 8)->text(), QStringLiteral("1"));
    auto* examples = dialog.findChild<QTextEdit*>(QStringLiteral("mistakeExamples"));
    QVERIFY(examples->toPlainText().contains(QStringLiteral("5,4 + 6,13 = __   Antwort: 11,17")));
    table->setCurrentCell(1, 0);
    QVERIFY(examples->toPlainText().contains(QStringLiteral("Antwort: =1+2")));

    const QString csv = folder.filePath(QStringLiteral("fehlerbild.csv"));
    dialog.SetPathChooser([&csv](const QString&) { return csv; });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("mistakeExport")), Qt::LeftButton);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains(QStringLiteral("\"places-misaligned\";\"3,4 + 1,25 = __\";\"'=1+2\"")));
    QCOMPARE(text.count(QStringLiteral("\r\n")), 4); // heading and three pattern lines
}

QTEST_MAIN(MistakePracticeTest)
#include "mistake_practice_test.moc"
