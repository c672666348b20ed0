// Start-up pieces that need no exercise window: the single-instance lock, its message,
// and the font substitutions.

#include "app/SingleInstance.h"
#include "ui/FontSubstitutes.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kommaflink;

class ShellStartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lockFileNameIsHexSha256OfPath();
    void secondLockOnSamePathReportsRunning();
    void lockHeldByAnotherProcessReportsRunning();
    void lockDoesNotFollowSymlink();
    void privateLockDirectory();
    void runtimeDirectoryIsPreferred();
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

void ShellStartupTest::secondLockOnSamePathReportsRunning() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string a = dir.filePath(QStringLiteral("a.lock")).toStdString();
    const std::string b = dir.filePath(QStringLiteral("b.lock")).toStdString();

    InstanceLock first;
    QCOMPARE(first.Acquire(a), LockResult::Acquired);
    QVERIFY(first.Held());
    {
        InstanceLock second;
        QCOMPARE(second.Acquire(a), LockResult::AlreadyRunning);
        QVERIFY(!second.Held());
        InstanceLock other;
        QCOMPARE(other.Acquire(b), LockResult::Acquired);
    }
    first.Release();
    QVERIFY(!first.Held());
    InstanceLock again;
    QCOMPARE(again.Acquire(a), LockResult::Acquired);
}

void ShellStartupTest::lockHeldByAnotherProcessReportsRunning() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("p.lock")).toStdString();
    InstanceLock lock;
    QCOMPARE(lock.Acquire(path), LockResult::Acquired);

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        InstanceLock inChild;
        _exit(inChild.Acquire(path) == LockResult::AlreadyRunning ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void ShellStartupTest::lockDoesNotFollowSymlink() {
    // A lock path planted as a symlink must not create or lock the file it points to.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link.lock"));
    QVERIFY(QFile::link(target, link));
    InstanceLock lock;
    QCOMPARE(lock.Acquire(link.toStdString()), LockResult::Failed);
    QVERIFY(!QFile::exists(target));
}

void ShellStartupTest::privateLockDirectory() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const std::string expected =
        base.path().toStdString() + "/kommaflink-" + std::to_string(static_cast<unsigned long>(geteuid()));

    // Made when missing, private, and found again on the next start.
    QCOMPARE(PrivateLockDirectory(base.path().toStdString()), expected);
    struct stat st {};
    QCOMPARE(lstat(expected.c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
    QCOMPARE(PrivateLockDirectory(base.path().toStdString()), expected);

    // A folder that others can enter is not trusted.
    QCOMPARE(chmod(expected.c_str(), 0755), 0);
    QCOMPARE(PrivateLockDirectory(base.path().toStdString()), std::string());
    QCOMPARE(rmdir(expected.c_str()), 0);

    // Nor is a symlink to a folder, even a private one.
    const std::string elsewhere = base.path().toStdString() + "/elsewhere";
    QCOMPARE(mkdir(elsewhere.c_str(), 0700), 0);
    QCOMPARE(symlink(elsewhere.c_str(), expected.c_str()), 0);
    QCOMPARE(PrivateLockDirectory(base.path().toStdString()), std::string());

    // A missing base gives no folder, so the program runs without the guard.
    QCOMPARE(PrivateLockDirectory(base.path().toStdString() + "/missing"), std::string());
}

void ShellStartupTest::runtimeDirectoryIsPreferred() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());

    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCOMPARE(LockDirectory(), runtime.path().toStdString());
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

    // A relative value is not a runtime directory.
    qputenv("XDG_RUNTIME_DIR", "relative/dir");
    QVERIFY(LockDirectory() != "relative/dir");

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
