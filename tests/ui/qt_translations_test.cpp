// Qt's own texts in German: standard buttons, the overwrite question's answers and a text field's
// right-click menu, as the program installs Qt's translations (under LC_ALL=C.UTF-8, as every widget
// test runs: the program speaks German whatever the system's language).

#include "ui/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace kommaflink;

namespace {

// Button and menu texts mark their keyboard letter with "&", and where it stands can vary, so
// every "&" goes before a comparison: "&Ja" and "J&a" both become "Ja".
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standardButtonsAndMenusSpeakGerman() {
        // Checked before the installation: the English text here shows that the German ones below
        // come from InstallGermanQtTranslations and not from the locale.
        QDialogButtonBox english(QDialogButtonBox::Cancel);
        QCOMPARE(Plain(english.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancel"));

        QVERIFY2(InstallGermanQtTranslations(), "Qt's German translations are not installed");
        const struct {
            QDialogButtonBox::StandardButton Button;
            QString Text;
        } buttons[] = {{QDialogButtonBox::Cancel, QStringLiteral("Abbrechen")},
                       {QDialogButtonBox::Save, QStringLiteral("Speichern")},
                       {QDialogButtonBox::Yes, QStringLiteral("Ja")},
                       {QDialogButtonBox::No, QStringLiteral("Nein")}};
        for (const auto& row : buttons) {
            // Built after the installation with this row's button alone, so button(row.Button)
            // finds it.
            QDialogButtonBox box(row.Button);
            QCOMPARE(Plain(box.button(row.Button)->text()), row.Text);
        }

        QLineEdit edit;
        // The caller owns the menu. Declared after edit, it is destroyed before the field it
        // belongs to.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList items;
        for (const QAction* action : menu->actions()) {
            // A menu text can carry its shortcut after a tab; section 0 to 0 keeps what stands
            // before it, so "&Kopieren\tStrg+C" becomes "Kopieren".
            items << Plain(action->text()).section(QLatin1Char('\t'), 0, 0);
        }
        for (const QString& item :
             {QStringLiteral("Rückgängig"), QStringLiteral("Kopieren"), QStringLiteral("Einfügen")}) {
            QVERIFY2(items.contains(item), qPrintable(items.join(u'|')));
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_translations_test.moc"
