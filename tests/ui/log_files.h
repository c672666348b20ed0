#pragma once
// Result log files in a test folder, and the configuration that logs there.

#include "../core/log_support.h"
#include "core/resultlog/Config.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <string>
#include <vector>

namespace kommaflink::logtest {

inline void WriteLog(const QString& path, const std::vector<std::string>& lines) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string raw = LogFile(lines);
    QCOMPARE(file.write(raw.data(), static_cast<qint64>(raw.size())), static_cast<qint64>(raw.size()));
}

inline LogConfig ConfigFor(const QTemporaryDir& dir, int32_t minimum = 0) {
    return LogConfig{"", dir.path().toStdString() + "/", true, minimum};
}

} // namespace kommaflink::logtest
