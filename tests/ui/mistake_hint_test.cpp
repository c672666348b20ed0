// The correction dialog below the worked solution: the line of the recognised mistake, with the
// drawing where the mistake has one, and nothing for an answer no pattern explains.

#include "core/number/Decimal.h"
#include "exercise_window_fixture.h"
#include "ui/FontSubstitutes.h"
#include "ui/MistakeFigures.h"

#include <QImage>
#include <QPainter>

using namespace kommaflink;

namespace {

// a + b = c (or a - b = c) with the result asked; every text of it follows from these.
Task EquationTask(const char* a, Operation op, const char* b, const char* c) {
    Task task;
    task.DrawnKind = op == Operation::Plus ? ExerciseKind::PlusSimple : ExerciseKind::MinusSimple;
    task.GapPosition = 3;
    // c is taken as given and not worked out from a and b, so a table row must state the true
    // result itself.
    task.Content = EquationData{ParseDecimal(a), ParseDecimal(b), ParseDecimal(c), op};
    return task;
}

// Copy of what the correction dialog showed, taken while it was open; the checks run after it has
// closed, when visibility can no longer be asked.
struct ShownHint {
    bool LineShown = false;
    QString Line;
    bool FigureShown = false;
    QRect Figure;
    QRect Ok;
    QSize Client;
};

} // namespace

// One test goes through the exercise window and its dialog; the others call the functions behind
// the drawing directly, so a failure there points to the place arithmetic or the painting and not
// to the window.
class MistakeHintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so that dialog and drawing are measured with
    // the substituted fonts.
    void initTestCase() { InstallFontSubstitutions(); }

    void hintBelowTheSolution_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("pattern"); // empty: no line
        QTest::addColumn<bool>("figure");
        // Both sides of the comma are added as separate whole numbers: 5 + 6 = 11 and 4 + 13 = 17
        // give 11,17.
        QTest::newRow("comma separates") << "5,4" << false << "6,13"
                                         << "11,53"
                                         << "11,17"
                                         << "comma-separates" << true;
        // The digits are lined up at the right end instead of at the comma: 34 + 125 = 159, read
        // as 1,59.
        QTest::newRow("places misaligned") << "3,4" << false << "1,25"
                                           << "4,65"
                                           << "1,59"
                                           << "places-misaligned" << true;
        // 7 + 4 = 11 tenths leaves the 1, but the carry is lost: 5 + 7 = 12 ones instead of 13.
        QTest::newRow("carry dropped") << "5,7" << false << "7,4"
                                       << "13,1"
                                       << "12,1"
                                       << "carry-dropped" << true;
        // 12 - 7 = 5 tenths is right, but the ones are not lowered for it: 5 - 1 = 4 instead of 3.
        QTest::newRow("borrow dropped") << "5,2" << true << "1,7"
                                        << "3,5"
                                        << "4,5"
                                        << "borrow-dropped" << true;
        // The digits are right and just the comma is off, so the line appears without a drawing;
        // that is why the figure has its own column.
        QTest::newRow("comma misplaced") << "5,4" << false << "6,13"
                                         << "11,53"
                                         << "115,3"
                                         << "comma-misplaced" << false;
        // One hundredth beside the comma-separates answer 11,17: a near miss must not be explained
        // by that pattern.
        QTest::newRow("no pattern") << "5,4" << false << "6,13"
                                    << "11,53"
                                    << "11,18"
                                    << "" << false;
    }

    void hintBelowTheSolution() {
        QFETCH(QString, a);
        QFETCH(bool, minus);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, answer);
        QFETCH(QString, pattern);
        QFETCH(bool, figure);
        FormFixture fixture;
        QVERIFY(fixture.Start(minus ? 201 : 101));
        // Replaces the task of the started run, so that the answer below is judged against the
        // numbers of this row.
        fixture.state.CurrentTask =
            EquationTask(a.toUtf8().constData(), minus ? Operation::Minus : Operation::Plus,
                         b.toUtf8().constData(), c.toUtf8().constData());
        ShownHint shown;
        ModalCloser closer;
        // Set before the answer is given, because the widgets must be read while the dialog is
        // open. A failing QVERIFY in here leaves just this lambda; the test function itself goes
        // on.
        closer.OnDialog = [&shown] {
            auto* dialog = qobject_cast<CorrectionDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            shown.LineShown = dialog->HintLabel()->isVisible();
            shown.Line = dialog->HintLabel()->text();
            shown.FigureShown = dialog->HintFigure()->isVisible();
            shown.Figure = dialog->HintFigure()->geometry();
            shown.Ok = dialog->OkButton()->geometry();
            shown.Client = dialog->size();
            QVERIFY(dialog->HintLabel()->isHidden() ||
                    dialog->HintLabel()->y() >= dialog->SolutionLabel()->geometry().bottom());
        };
        fixture.Answer(answer);
        QTRY_COMPARE(closer.Dialogs().size(), 1);
        const auto id = PatternOfId(pattern.toStdString());
        // Without an id this demands that the line stays hidden.
        QCOMPARE(shown.LineShown, id.has_value());
        if (id) {
            QCOMPARE(shown.Line.toStdString(), std::string(PatternHint(*id)));
        }
        QCOMPARE(shown.FigureShown, figure);
        if (figure) {
            // The drawing stands whole inside the dialog, above the button.
            QVERIFY(shown.Figure.width() > 0 && shown.Figure.height() > 0);
            // Geometries are relative to the parent widget, so these comparisons need drawing and
            // button to lie directly in the dialog.
            QVERIFY2(shown.Figure.bottom() < shown.Ok.top(), "the drawing reaches the button");
            QVERIFY(shown.Figure.right() < shown.Client.width());
        }
    }

    // The table has a column for every place either number needs, at least ones to thousandths.
    void placeColumns() {
        // Neither number goes beyond hundredths; the thousandths come from the minimum.
        QCOMPARE(PlaceColumnNames(ParseDecimal("2,35"), ParseDecimal("2,5")),
                 QStringList({"Einer", "Zehntel", "Hundertstel", "Tausendstel"}));
        // The tens come from the first number and the ten-thousandths from the second.
        QCOMPARE(
            PlaceColumnNames(ParseDecimal("12,5"), ParseDecimal("0,0012")),
            QStringList({"Zehner", "Einer", "Zehntel", "Hundertstel", "Tausendstel", "Zehntausendstel"}));
    }

    // The small 1 of a written sum or difference stands at every place that takes a carry or borrow.
    void carriesOfTheWrittenSum_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QList<int>>("places");
        // Places are powers of ten: 0 ones, 1 tens, -1 tenths. 7 + 4 = 11 tenths carries into 0,
        // then 5 + 7 + 1 = 13 ones carries into 1.
        QTest::newRow("into ones and tens") << "5,7" << false << "7,4" << QList<int>{0, 1};
        QTest::newRow("none") << "3,45" << false << "1,2" << QList<int>{};
        QTest::newRow("hundredths into tenths into ones") << "0,95" << false << "0,06" << QList<int>{-1, 0};
        QTest::newRow("into a new place in front") << "9,9" << false << "0,1" << QList<int>{0, 1};
        QTest::newRow("borrow from the ones") << "5,2" << true << "1,7" << QList<int>{0};
        // 0 tenths minus 1 needs a borrow from the ones; these are 0 too and borrow from the tens,
        // so both places are marked.
        QTest::newRow("borrow through a zero") << "10,05" << true << "0,1" << QList<int>{0, 1};
        // The digits alone would carry, as 5 + 7 = 12, so the sign has to be looked at first.
        QTest::newRow("negative numbers: none") << "-2,5" << false << "1,7" << QList<int>{};
    }

    void carriesOfTheWrittenSum() {
        QFETCH(QString, a);
        QFETCH(bool, minus);
        QFETCH(QString, b);
        QFETCH(QList<int>, places);
        MistakeHint hint;
        hint.Drawing = MistakeHint::Figure::CarryColumns;
        // Result is left unset: the places must follow from the two numbers and the operation.
        hint.Op = minus ? Operation::Minus : Operation::Plus;
        hint.First = ParseDecimal(a.toStdString());
        hint.Second = ParseDecimal(b.toStdString());
        const std::vector<int> found = CarryPlaces(hint);
        // The order counts too: lowest place first, as one calculates from right to left.
        QCOMPARE(QList<int>(found.begin(), found.end()), places);
    }

    // The columns put the commas of both numbers and the result in one column: the comma band holds
    // ink in each of the three rows.
    void columnsAlignTheCommas() {
        MistakeHint hint;
        hint.Drawing = MistakeHint::Figure::Columns;
        // The three numbers differ in digits before or after the comma, so aligning them at either
        // end would not bring all commas into one column.
        hint.First = ParseDecimal("13,4");
        hint.Second = ParseDecimal("1,256");
        hint.Result = ParseDecimal("14,656");
        const QFont font = MistakeFigureFont();
        const QSize size = MistakeFigureSize(hint, font);
        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels; without the white ground, leftovers could pass for
        // ink.
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintMistakeFigure(painter, QPoint(0, 0), hint, font);
        painter.end();
        // The band is the one column with the light red background.
        int bandLeft = -1;
        int bandRight = -1;
        for (int x = 0; x < size.width(); ++x) {
            // The colour must match the painted band exactly; if it is changed there, no column is
            // found and the check after the loop fails before pixels are read at -1.
            if (image.pixel(x, 1) == qRgb(255, 214, 214)) {
                bandLeft = bandLeft < 0 ? x : bandLeft;
                bandRight = x;
            }
        }
        QVERIFY(bandLeft > 0);
        // Three rows of text and, between the second and the result, 6 pixels for the line.
        const int rowHeight = (size.height() - 6) / 3;
        for (int row = 0; row < 3; ++row) {
            // Just the result row lies below the line: with a height of 66, rows are 20 high and
            // start at 0, 20 and 46.
            const int top = row * rowHeight + (row == 2 ? 6 : 0);
            bool ink = false;
            // Two pixels at the top and bottom of each row are left out, so that ink at its edges
            // does not count as a comma.
            for (int y = top + 2; y < top + rowHeight - 2 && !ink; ++y) {
                for (int x = bandLeft; x <= bandRight && !ink; ++x) {
                    // The light red ground has a grey value of about 228, so just dark strokes
                    // fall below 100.
                    ink = qGray(image.pixel(x, y)) < 100;
                }
            }
            QVERIFY2(ink, qPrintable(QStringLiteral("no comma in row %1").arg(row)));
        }
    }
};

// Creates the QApplication that the dialog, fonts and painting need before any test runs.
QTEST_MAIN(MistakeHintTest)
#include "mistake_hint_test.moc"
