#include "platform/settings_store.h"

#include <QSettings>

namespace {
QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
}  // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s(QSettings::UserScope, app);
    return s.value(keyPath(section, key), defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    QSettings s(QSettings::UserScope, app);
    s.setValue(keyPath(section, key), value);
    s.sync();
}
