#pragma once
// The per-user settings store (application, section, key) on QSettings in the user's scope. A
// FIFO, a socket or a device at the store's file is no store: a read takes the default, a write
// makes the store anew in its place.
// Application names in use: "Zorvel" and "Orvane".
#include <QString>

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
