// Answers without a mouse: the sign keys of the comparison tasks (520) and the marker that the
// arrow keys move along the number line of the pointing tasks (602).

#include "core/exercise/NumberLine.h"
#include "exercise_window_fixture.h"
#include "ui/Canvas.h"

#include <QGroupBox>

using namespace kommaflink;

namespace {

QWidget* SignButton(const FormFixture& f, int number) {
    return f.form->findChild<QWidget*>(QStringLiteral("comparisonButton%1").arg(number));
}

// Sends a key to whatever has the focus, as the keyboard would (offscreen, a window is not always
// active again after a modal dialog: then to the widget that has the focus inside the window).
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            target = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->isVisible() && w->focusWidget() != nullptr) {
                        return w->focusWidget();
                    }
                }
                return static_cast<QWidget*>(nullptr);
            }();
        }
        QVERIFY(target != nullptr);
        QTest::keyClick(target, key, modifiers);
    }
}

} // namespace

// Makes the shown comparison one whose right answer is the given sign.
void SetComparisonAnswer(FormFixture& f, const std::string& sign) {
    const Decimal small = MakeDecimal(1, -1);
    const Decimal large = MakeDecimal(2, -1);
    f.state.CurrentTask.Content = sign == "<"   ? ComparisonData{small, large}
                                  : sign == ">" ? ComparisonData{large, small}
                                                : ComparisonData{small, small};
}

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signButtonsHaveNamesAndTheFocus() {
        FormFixture f;
        QVERIFY(f.Start(520));
        const QStringList names = {QStringLiteral("kleiner als"), QStringLiteral("gleich"),
                                   QStringLiteral("größer als")};
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(SignButton(f, i) != nullptr);
            QCOMPARE(SignButton(f, i)->accessibleName(), names[i - 1]);
        }
        QTRY_COMPARE(QApplication::focusWidget(), SignButton(f, 1));
        // Enter on the focused button answers with its sign (not "Ende").
        SetComparisonAnswer(f, "<");
        Press(Qt::Key_Return);
        QCOMPARE(f.state.CorrectCount, 1);
        QVERIFY(!f.form->RunEnded());
        // The child's choice of button is kept for the next task.
        SignButton(f, 3)->setFocus();
        SetComparisonAnswer(f, ">");
        Press(Qt::Key_Space);
        QCOMPARE(f.state.CorrectCount, 2);
        QCOMPARE(QApplication::focusWidget(), SignButton(f, 3));
    }

    void signKeysAnswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sign");
        QTest::newRow("<") << "<"
                           << "<";
        QTest::newRow("=") << "="
                           << "=";
        QTest::newRow(">") << ">"
                           << ">";
        QTest::newRow(", for <") << ","
                                 << "<";
        QTest::newRow(". for >") << "."
                                 << ">";
    }

    void signKeysAnswer() {
        QFETCH(QString, typed);
        QFETCH(QString, sign);
        FormFixture f;
        QVERIFY(f.Start(520));
        SetComparisonAnswer(f, sign.toStdString());
        // Also when the focus is on "Ende": the key reaches the window.
        f.form->endButton->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(f.state.CorrectCount, 1);
        QCOMPARE(f.state.WrongCount, 0);

        ModalCloser closer;
        const QString other = sign == QLatin1String("=") ? QStringLiteral("<") : QStringLiteral("=");
        SetComparisonAnswer(f, sign.toStdString());
        QTest::keyClicks(QApplication::focusWidget(), other);
        QCOMPARE(f.state.WrongCount, 1);
        QCOMPARE(closer.Dialogs().size(), 1);
    }

    // Other kinds keep their keys: "<" is no answer character and changes nothing.
    void signKeysOnlyInComparisons() {
        FormFixture f;
        QVERIFY(f.Start(101));
        QTest::keyClicks(f.form->answerField, QStringLiteral("<=>"));
        QCOMPARE(f.form->answerField->text(), QString());
        QCOMPARE(f.state.CorrectCount + f.state.WrongCount, 0);
    }

    // Alt+E ends the run before the next key counts: an Enter right behind it answers nothing.
    void accessKeyActsBeforeTheNextKey() {
        FormFixture f;
        QVERIFY(f.Start(101));
        f.AnswerRight(); // a run with an answer ends with its balance
        ModalCloser closer;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form->answerField));
        QTest::keyClicks(f.form->answerField, QStringLiteral("98765"));
        Press(Qt::Key_E, Qt::AltModifier);
        Press(Qt::Key_Return);
        QCOMPARE(f.state.WrongCount, 0);
        QCOMPARE(closer.Dialogs().size(), 0);
        QVERIFY(f.form->RunEnded());
        QVERIFY(!f.form->isVisible()); // the Enter was the balance's "Ok"
    }

    void numberLineMarkerAnswers_data() {
        QTest::addColumn<bool>("byLabels");
        QTest::addColumn<int>("off"); // ticks beside the target
        QTest::newRow("tick by tick") << false << 0;
        QTest::newRow("label by label, then ticks") << true << 0;
        QTest::newRow("one tick too far") << false << 1;
    }

    void numberLineMarkerAnswers() {
        QFETCH(bool, byLabels);
        QFETCH(int, off);
        FormFixture f;
        QVERIFY(f.Start(602));
        ModalCloser closer;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form->taskCanvas));
        const NumberLinePicture line = std::get<NumberLineData>(f.state.CurrentTask.Content).Picture;
        const int target = line.TargetSteps + off;

        Press(Qt::Key_Right); // the first key shows the marker at tick 0
        if (byLabels) {
            Press(Qt::Key_Right, Qt::ShiftModifier, target / 10);
            Press(Qt::Key_Right, Qt::NoModifier, target % 10);
        } else {
            Press(Qt::Key_Right, Qt::NoModifier, target);
        }
        // The marker stands visibly on the chosen tick, above the axis.
        const QRgb marker = f.form->taskCanvas->Image().pixel(NumberLineLeft + target * line.StepWidth, 60);
        QCOMPARE(QColor(marker).name(), QColor(0, 0, 160).name());

        Press(Qt::Key_Return);
        QCOMPARE(f.state.CorrectCount, off == 0 ? 1 : 0);
        QCOMPARE(f.state.WrongCount, off == 0 ? 0 : 1);
        QCOMPARE(closer.Dialogs().size(), off == 0 ? 0 : 1);
        if (off != 0) {
            // After the correction the marker is still there; one step back answers.
            Press(Qt::Key_Left);
            Press(Qt::Key_Return);
            QCOMPARE(f.state.WrongCount, 1);
        }
        // The next task starts without a marker, with the line focused again.
        QTRY_COMPARE(f.form->focusWidget(), static_cast<QWidget*>(f.form->taskCanvas));
        Press(Qt::Key_Return); // no marker yet: nothing is answered
        QCOMPARE(f.state.CorrectCount + f.state.WrongCount, 1);
    }

    // The marker stops at the ends: Left at 0 stays at 0, End stops at the last tick shown.
    void numberLineMarkerStaysOnTheLine() {
        FormFixture f;
        QVERIFY(f.Start(602));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form->taskCanvas));
        const NumberLinePicture line = std::get<NumberLineData>(f.state.CurrentTask.Content).Picture;
        const QImage& image = f.form->taskCanvas->Image();
        Press(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(QColor(image.pixel(NumberLineLeft, 60)).name(), QColor(0, 0, 160).name());
        Press(Qt::Key_End);
        const int last = std::min(107, (f.form->taskCanvas->width() - 1 - NumberLineLeft) / line.StepWidth);
        QCOMPARE(QColor(image.pixel(NumberLineLeft + last * line.StepWidth, 60)).name(),
                 QColor(0, 0, 160).name());
        QVERIFY(QColor(image.pixel(NumberLineLeft, 60)).name() != QColor(0, 0, 160).name());
        Press(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(QColor(image.pixel(NumberLineLeft + last * line.StepWidth, 60)).name(),
                 QColor(0, 0, 160).name());
    }
};

int main(int argc, char** argv) {
    return RunGermanTest<KeyboardTest>(argc, argv);
}

#include "keyboard_test.moc"
