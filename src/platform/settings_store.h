#pragma once
// The per-user settings store (application, section, key) on QSettings in the user's scope. A
// FIFO, a socket or a device at the store's file is no store: a read takes the default, a write
// makes the store anew in its place.
// Application names in use: "Zorvel" and "Orvane".
#include <QString>

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// The folder of the user's settings store: $XDG_CONFIG_HOME, else $HOME/.config, as the user
// scope of QSettings finds it; where neither names a folder (unset, empty, or not an absolute
// path, which would name another folder from each working folder; a HOME of "/", which names no
// user's home), the home the system records for the user, with /.config. The store is kept
// there, and so are the key of the saved password and the single-instance lock, whatever the
// environment of the start (the store but where a start names its own: SettingsStoreFolder).
QString UserSettingsFolder();
// The folder the store's files are kept in: UserSettingsFolder(), or the absolute folder
// $QENTA_SETTINGS_HOME names for a start of its own (the sample shop's, so that its saved sign-in
// never reaches a shop's). The key and the lock stay in UserSettingsFolder() whatever it names.
QString SettingsStoreFolder();
// The settings folder of the home the system records for the user (the password database),
// whatever the environment names: "" where it records none.
QString RecordedSettingsFolder();
