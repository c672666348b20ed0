// Screen readers: every interactive control of every window has a name of its own (not empty and
// not the title of the group box around it), the answer field is "Antwort" with the task as its
// description, praise and regret are an alert and the balance a status.

#include "core/exercise/ExerciseKind.h"
#include "exercise_window_fixture.h"
#include "ui/Canvas.h"
#include "ui/CorrectionDialog.h"
#include "ui/LazyWindow.h"
#include "ui/LogViewer.h"
#include "ui/TitleWindow.h"
#include "ui/WorksheetDialog.h"

#include <QAccessible>
#include <QGroupBox>

using namespace kommaflink;

namespace {

// A node counts by either test: a widget that can take the focus is included whatever its role,
// and a listed role is included even where the focus cannot go.
bool Interactive(QAccessibleInterface* node) {
    static const QList<QAccessible::Role> roles = {
        QAccessible::PushButton, QAccessible::EditableText, QAccessible::MenuItem,   QAccessible::CheckBox,
        QAccessible::ComboBox,   QAccessible::SpinBox,      QAccessible::RadioButton};
    return roles.contains(node->role()) || node->state().focusable;
}

// "what: role name" for every visible interactive control without a name of its own.
QStringList Nameless(QAccessibleInterface* node, const QString& groupTitle = {}) {
    // Walks the accessibility tree depth first, so a control's own entry stands before those of
    // its children.
    QStringList out;
    // An invisible node ends the walk for its whole subtree, so a window has to be shown before
    // its names are checked; a hidden one would give an empty list whatever its names.
    if (node == nullptr || node->state().invisible) {
        return out;
    }
    // The innermost group box wins: its title replaces the outer one for the box itself and
    // everything below, while siblings keep the title passed in.
    QString group = groupTitle;
    if (auto* box = qobject_cast<QGroupBox*>(node->object())) {
        group = box->title();
    }
    const QString name = node->text(QAccessible::Name);
    // Qt can fall back on the title of the surrounding group box as a control's name, so a name
    // equal to it counts as missing. In a box titled "A", a button named "A" is reported and one
    // named "B" is not.
    if (Interactive(node) && (name.isEmpty() || name == group)) {
        // A node may have no QObject behind it; its object name is then left empty. The role
        // appears as its enum number.
        out << QStringLiteral("%1 %2 \"%3\"")
                   .arg(node->object() ? node->object()->objectName() : QString())
                   .arg(int(node->role()))
                   .arg(name);
    }
    for (int i = 0; i < node->childCount(); ++i) {
        out << Nameless(node->child(i), group);
    }
    return out;
}

QStringList NamelessIn(QWidget* window) {
    return Nameless(QAccessible::queryAccessibleInterface(window));
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleWindowAndDialogs() {
        // The exercise window and the viewer are declared before the title window that is given
        // them, so they are destroyed after it.
        LogConfig config;
        config.LogEnabled = true;
        ExerciseWindow exercise(config);
        LogViewer viewer;
        TitleWindow title(config, LazyWindow<ExerciseWindow>(exercise), LazyWindow<LogViewer>(viewer), 1,
                          false);
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        QCOMPARE(NamelessIn(&title), QStringList());

        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QCOMPARE(NamelessIn(&viewer), QStringList());
        viewer.hide();

        CorrectionDialog correction;
        correction.SetSolutionText("So wird die Aufgabe richtig gelöst :\r\r1,5 + 2 = 3,5");
        correction.show();
        QVERIFY(QTest::qWaitForWindowExposed(&correction));
        QCOMPARE(NamelessIn(&correction), QStringList());
        correction.hide();

        WorksheetDialog worksheet(1, false);
        worksheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&worksheet));
        QCOMPARE(NamelessIn(&worksheet), QStringList());
    }

    // One kind of every layout, the task shown and then the balance.
    void exerciseWindowOfEveryLayout_data() {
        QTest::addColumn<int>("code");
        for (const ExerciseKindRow& row : ExerciseKinds) {
            // Being static, the list is initialised once and carries over from one iteration to
            // the next. Only the first kind of each layout becomes a row: layouts A, A, B give
            // rows for the first and third kind.
            static QList<TaskLayout> seen;
            if (!seen.contains(row.Layout)) {
                seen << row.Layout;
                // The code doubles as the row's tag; the cast matches the int column, whose type
                // QtTest checks.
                QTest::newRow(QByteArray::number(row.Code).constData()) << int(row.Code);
            }
        }
    }

    void exerciseWindowOfEveryLayout() {
        QFETCH(int, code);
        FormFixture f;
        QVERIFY(f.Start(code));
        QCOMPARE(NamelessIn(f.form.get()), QStringList());
        // The code comes from the ExerciseKinds table, so the lookup is dereferenced directly.
        const TaskLayout layout = LayoutOf(*KindOfCode(code));
        // Where the answer is given by sign button or number line, the widget holding the focus
        // after the start is checked; the other layouts are checked at the answer field.
        if (layout == TaskLayout::Comparison) {
            QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("kleiner als"));
            QVERIFY(!QApplication::focusWidget()->accessibleDescription().isEmpty());
        } else if (layout == TaskLayout::NumberLineClick) {
            QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Zahlenstrahl"));
            QVERIFY(
                QApplication::focusWidget()->accessibleDescription().contains(QStringLiteral("Pfeiltasten")));
        } else {
            QCOMPARE(f.form->answerField->accessibleName(), QStringLiteral("Antwort"));
            QVERIFY(!f.form->answerField->accessibleDescription().isEmpty());
        }

        ModalCloser closer;
        f.form->endButton->click(); // nothing answered: the window closes
        // The balance needs an answered task, so the exercise starts again and gets one wrong
        // answer.
        QVERIFY(f.Start(code));
        if (layout == TaskLayout::NumberLineClick) { // the marker on tick 0, never the target
            QTest::keyClick(f.form->taskCanvas, Qt::Key_Home);
            QTest::keyClick(f.form->taskCanvas, Qt::Key_Return);
        } else {
            f.Answer(QStringLiteral("98765"));
        }
        QAccessibleInterface* feedback = QAccessible::queryAccessibleInterface(f.form->feedbackLabel);
        QCOMPARE(feedback->role(), QAccessible::AlertMessage);
        // Compared with the label's own text, so the check holds whichever words are shown.
        QCOMPARE(feedback->text(QAccessible::Name), f.form->feedbackLabel->text());
        // With one answer given, the same button now leads to the balance.
        f.form->endButton->click();
        QAccessibleInterface* balance = QAccessible::queryAccessibleInterface(f.form->balanceTextLabel);
        QCOMPARE(balance->role(), QAccessible::StatusBar);
        QVERIFY(balance->text(QAccessible::Name).contains(QStringLiteral("falsch gelöste Aufgabe")));
        // Walked again because other controls may be visible beside the balance than beside the
        // task.
        QCOMPARE(NamelessIn(f.form.get()), QStringList());
    }
};

int main(int argc, char** argv) {
    return RunGermanTest<AccessibleNamesTest>(argc, argv);
}

#include "accessible_names_test.moc"
