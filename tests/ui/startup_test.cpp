// Start-up pieces that need no exercise window: the single-instance guard (its lock file's name and
// folder, its message) and the font substitutions. The lock itself is tested in tests/core.

#include "app/SingleInstance.h"
#include "ui/FontSubstitutes.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kommaflink;

class ShellStartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lockFileNameIsHexSha256OfPath();
    void guardLocksInTheRuntimeDirectory();
    void alreadyRunningMessage();
    void fontSubstitutions();
};

void ShellStartupTest::lockFileNameIsHexSha256OfPath() {
    // SHA-256("abc") is the standard test vector; the name must hash the path bytes and nothing else.
    QCOMPARE(LockFileName("abc"),
             std::string("kommaflink-ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad.lock"));
    QCOMPARE(LockFileName("/opt/a/kommaflink"), LockFileName("/opt/a/kommaflink"));
    QVERIFY(LockFileName("/opt/a/kommaflink") != LockFileName("/opt/b/kommaflink"));
}

void ShellStartupTest::guardLocksInTheRuntimeDirectory() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());

    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    InstanceLock first;
    InstanceLock second;
    QCOMPARE(GuardSingleInstance(first, "/opt/kommaflink/kommaflink"), LockResult::Acquired);
    QVERIFY(
        QFile::exists(runtime.filePath(QString::fromStdString(LockFileName("/opt/kommaflink/kommaflink")))));
    QCOMPARE(GuardSingleInstance(second, "/opt/kommaflink/kommaflink"), LockResult::AlreadyRunning);
    QCOMPARE(GuardSingleInstance(second, "/opt/andere/kommaflink"), LockResult::Acquired);

    // A folder that cannot hold the lock file: the program runs without the guard.
    qputenv("XDG_RUNTIME_DIR", runtime.filePath(QStringLiteral("missing")).toLocal8Bit());
    InstanceLock third;
    QCOMPARE(GuardSingleInstance(third, "/opt/kommaflink/kommaflink"), LockResult::Failed);

    if (wasSet) {
        qputenv("XDG_RUNTIME_DIR", saved);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

void ShellStartupTest::alreadyRunningMessage() {
    QString text;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        text = box->text();
        buttons = box->standardButtons();
        box->accept();
    });
    ShowAlreadyRunning();
    QCOMPARE(text, QStringLiteral("Das Programm läuft bereits!"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void ShellStartupTest::fontSubstitutions() {
    InstallFontSubstitutions();
    InstallFontSubstitutions(); // a second call adds nothing twice
    const struct {
        const char* family;
        const char* replacement;
    } rows[] = {
        {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Comic Sans MS", "Comic Neue"},
        {"MS Sans Serif", "DejaVu Sans"},
    };
    for (const auto& row : rows) {
        const QString family = QString::fromLatin1(row.family);
        QCOMPARE(QFont::substitutes(family)
                     .filter(QString::fromLatin1(row.replacement), Qt::CaseInsensitive)
                     .size(),
                 qsizetype(1));
        // The set-up installs the free fonts, so the named font really resolves to them.
        QCOMPARE(QFontInfo(QFont(family, 12)).family(), QString::fromLatin1(row.replacement));
    }
}

QTEST_MAIN(ShellStartupTest)
#include "startup_test.moc"
