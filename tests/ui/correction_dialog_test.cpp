// The correction dialog shows every solution whole: wider than its designed width when a line
// needs it, within the screen, and with lines broken between terms on a narrow screen.

#include "core/exercise/TaskTexts.h"
#include "core/number/TextTools.h"
#include "core/session/RunRules.h"
#include "exercise_window_fixture.h"
#include "ui/FontSubstitutes.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QScreen>

#include <cctype>

using namespace kommaflink;

namespace {

// The longest solutions of 5 900 000 tasks of each kind at level 4 (none longer in any of these runs):
//   kommaflink-tasks --kind 511|512 --level 4 --count 300000 --seed 1|2|3
//   kommaflink-tasks --kind 511|512 --level 4 --count 1000000 --seed 11 … 15
// and the one a review found cut off.
const char* const LongestExpression = "0,000 099 - 0,004 x 0,007 - 0,000 041 = 0,000 03";
const char* const LongestBracket = "0,000 096 - 0,006 x 0,004 - (0,000 031 + 0,000 031) = 0,000 01";
const char* const ReportedBracket = "(0,000 84 - 0,000 11) - 0,009 x 0,05 + 0,005 = 0,005 28";

// The expression task whose worked solution is the given text ("(0,1 + 0,2) x 3 = 0,9").
Task ExpressionTask(int kind, const QString& solution) {
    const std::string text = solution.toStdString();
    const size_t equals = text.rfind(" = ");
    const std::string term = text.substr(0, equals);
    ExpressionData expression;
    for (size_t i = 0; i < term.size(); ++i) {
        const char c = term[i];
        if (c == ' ') {
            continue;
        }
        if (c == '(' || c == ')') {
            expression.Tokens.push_back(
                {c == '(' ? ExpressionToken::Type::Open : ExpressionToken::Type::Close, Decimal{}, 0});
        } else if (c == '+' || c == '-' || c == 'x' || c == ':') {
            expression.Tokens.push_back({ExpressionToken::Type::Operator, Decimal{}, c});
        } else {
            // Digits, the comma and the blanks between digit groups.
            std::string number;
            const auto digitAt = [&](size_t k) {
                return k < term.size() && std::isdigit(static_cast<unsigned char>(term[k])) != 0;
            };
            for (; digitAt(i) || term[i] == ',' || (term[i] == ' ' && digitAt(i + 1)); ++i) {
                if (term[i] != ' ') {
                    number += term[i];
                }
            }
            --i; // the for loop steps past the character that ended the number
            expression.Tokens.push_back({ExpressionToken::Type::Number, ParseDecimal(number), 0});
        }
    }
    expression.Value = ParseDecimal(RemoveChars(text.substr(equals + 3), " "));
    Task task;
    task.DrawnKind = *KindOfCode(kind);
    task.Content = expression;
    return task;
}

struct ShownCorrection {
    QRect Frame;         // outer, in screen pixels
    QRect SolutionLabel; // in the dialog
    QStringList Lines;   // as shown
    QList<int> LineWidths;
    int ClientWidth = 0;
};

} // namespace

class CorrectionDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void longestSolutionIsShownWhole_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("broken"); // lines have to be broken between terms
        const QSize small(800, 600);
        const QSize large(1024, 768);
        const QSize narrow(480, 600); // small layout on a screen too narrow for one line
        QTest::newRow("511, small layout") << 511 << LongestExpression << small << false;
        QTest::newRow("511, large layout") << 511 << LongestExpression << large << false;
        QTest::newRow("512, small layout") << 512 << LongestBracket << small << false;
        QTest::newRow("512, large layout") << 512 << LongestBracket << large << false;
        QTest::newRow("512 reported, small") << 512 << ReportedBracket << small << false;
        QTest::newRow("512 reported, large") << 512 << ReportedBracket << large << false;
        QTest::newRow("512, narrow screen") << 512 << LongestBracket << narrow << true;
        QTest::newRow("511, narrow screen") << 511 << LongestExpression << narrow << true;
    }

    void longestSolutionIsShownWhole() {
        QFETCH(int, kind);
        QFETCH(QString, solution);
        QFETCH(QSize, screen);
        QFETCH(bool, broken);
        FormFixture f(screen.height());
        const QRect area(QPoint(0, 0), screen);
        f.form->CorrectionDialogWindow()->SetScreenAreaForTests(area);
        QVERIFY(f.Start(kind, 4));
        f.state.CurrentTask = ExpressionTask(kind, solution);
        QCOMPARE(QString::fromStdString(SolutionText(f.state.CurrentTask)), solution);

        ModalCloser closer;
        ShownCorrection shown;
        closer.OnDialog = [&] {
            auto* dialog = qobject_cast<CorrectionDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            shown.Frame = dialog->frameGeometry();
            shown.SolutionLabel = dialog->SolutionLabel()->geometry();
            shown.ClientWidth = dialog->width();
            shown.Lines = dialog->SolutionLabel()->text().split(QLatin1Char('\n'));
            const QFontMetrics metrics(dialog->SolutionLabel()->font());
            for (const QString& line : shown.Lines) {
                shown.LineWidths << metrics.horizontalAdvance(line);
            }
            // To look at by eye: KOMMAFLINK_SCREENSHOTS=<folder> keeps the screen with the dialog.
            const QString folder = qEnvironmentVariable("KOMMAFLINK_SCREENSHOTS");
            if (!folder.isEmpty()) {
                QApplication::processEvents();
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    folder + QStringLiteral("/correction-") +
                    QString::fromLatin1(QTest::currentDataTag())
                        .replace(QLatin1Char(' '), QLatin1Char('-'))
                        .remove(QLatin1Char(',')) +
                    QStringLiteral(".png"));
            }
        };
        f.Answer(QStringLiteral("98765"));
        QCOMPARE(closer.Dialogs().size(), 1);

        // Every line fits inside the label, and the label inside the dialog.
        for (qsizetype i = 0; i < shown.Lines.size(); ++i) {
            QVERIFY2(shown.LineWidths[i] <= shown.SolutionLabel.width(), qPrintable(shown.Lines[i]));
        }
        QVERIFY2(shown.SolutionLabel.right() < shown.ClientWidth,
                 qPrintable(QStringLiteral("text to %1, dialog %2")
                                .arg(shown.SolutionLabel.right())
                                .arg(shown.ClientWidth)));
        // The dialog lies on the screen and is never narrower than designed.
        QVERIFY2(area.contains(shown.Frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(shown.Frame.x())
                                                            .arg(shown.Frame.y())
                                                            .arg(shown.Frame.width())
                                                            .arg(shown.Frame.height())));
        QVERIFY(shown.Frame.width() >= CorrectionDialog::DesignedWidth);

        // Nothing is lost: the heading, an empty line, and the solution, broken only at blanks
        // before an operator, so each further line starts with one.
        QCOMPARE(shown.Lines.value(0), QString::fromUtf8(CorrectionHeading.data(), CorrectionHeading.size()));
        QCOMPARE(shown.Lines.value(1), QString());
        const QStringList solutionLines = shown.Lines.mid(2);
        QCOMPARE(solutionLines.join(QLatin1Char(' ')), solution);
        QCOMPARE(solutionLines.size() > 1, broken);
        for (qsizetype i = 1; i < solutionLines.size(); ++i) {
            QVERIFY2(QStringLiteral("+-x:=").contains(solutionLines[i].at(0)) &&
                         solutionLines[i].at(1) == ' ',
                     qPrintable(solutionLines[i]));
        }
    }

    // A short solution keeps the designed width and place.
    void shortSolutionKeepsTheDesignedWidth() {
        FormFixture f(768);
        QVERIFY(f.Start(101));
        ModalCloser closer;
        f.Answer(QStringLiteral("98765"));
        QCOMPARE(closer.Dialogs().size(), 1);
        const ModalCloser::Seen& seen = closer.Dialogs().first();
        QCOMPARE(seen.Frame.width(), CorrectionDialog::DesignedWidth);
        const ExerciseWindow& w = *f.form;
        QCOMPARE(seen.Frame.left(), w.answerField->x() + w.x() + w.taskGroup->x() + 10);
    }
};

int main(int argc, char** argv) {
    return RunGermanTest<CorrectionDialogTest>(argc, argv);
}

#include "correction_dialog_test.moc"
