#include "ui/Preferences.h"

#include <QSettings>

namespace kommaflink {

namespace {

// $XDG_CONFIG_HOME/kommaflink/kommaflink.conf: the account's own file, independent of the
// application name that the windows show.
QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kommaflink"),
                     QStringLiteral("kommaflink"));
}

} // namespace

bool Preference(const QString& key, bool fallback) {
    return Settings().value(key, fallback).toBool();
}

void SetPreference(const QString& key, bool value) {
    QSettings settings = Settings();
    settings.setValue(key, value);
    settings.sync();
}

} // namespace kommaflink
