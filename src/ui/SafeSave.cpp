#include "ui/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace kommaflink {

namespace {

// Why the file could not even be opened: Qt's errors do not tell a missing folder from one that
// may not be written, so the folder itself is asked.
QString OpenFailure(const QString& path, const QSaveFile& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) {
        return QString::fromUtf8(NoFolderReason);
    }
    if (!folder.isWritable() || (target.exists() && !target.isWritable())) {
        return QString::fromUtf8(NoPermissionReason);
    }
    return file.errorString();
}

QString WriteFailure(const QString& path, const QSaveFile& file, qint64 size) {
    if (file.error() == QFileDevice::ResourceError) {
        return QString::fromUtf8(NoSpaceReason);
    }
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < size + 4096) {
        return QString::fromUtf8(NoSpaceReason);
    }
    return file.errorString();
}

} // namespace

QString SaveFileWhole(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return OpenFailure(path, file);
    }
    if (file.write(data) != data.size()) {
        const QString reason = WriteFailure(path, file, data.size());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return WriteFailure(path, file, data.size());
    }
    return {};
}

} // namespace kommaflink
