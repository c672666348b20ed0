/*
 * Keeps one running copy per program path and user by locking a file whose name is derived from
 * that path.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QMessageBox>

namespace kommaflink {

std::string LockFileName(const std::string& canonicalProgramPath) {
    // Hashing turns a path of any length, slashes included, into 64 hex digits that fit in one
    // file name.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(canonicalProgramPath.data(), static_cast<qsizetype>(canonicalProgramPath.size())),
        QCryptographicHash::Sha256);
    return "kommaflink-" + digest.toHex().toStdString() + ".lock";
}

LockResult GuardSingleInstance(InstanceLock& lock, const std::string& canonicalProgramPath) {
    const std::string dir = LockDirectory();
    // Without a directory or path there is nothing to lock. The result differs from
    // AlreadyRunning, the only one on which main stops, so the program still starts.
    if (dir.empty() || canonicalProgramPath.empty()) {
        return LockResult::Failed;
    }
    return lock.Acquire(dir + "/" + LockFileName(canonicalProgramPath));
}

void ShowAlreadyRunning(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kommaflink"), QString::fromUtf8(AlreadyRunningText),
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace kommaflink
