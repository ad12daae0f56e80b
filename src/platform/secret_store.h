#pragma once
// Per-user protection of a saved secret (the remembered login password): libsodium secretbox
// with a random key kept in a file only the user can read, in the folder of the user's settings
// store.
#include <QString>

// "sbx1:" + base64(nonce + box). An empty text stays empty. Returns an empty text when no key
// can be had (the secret is then not stored at all rather than stored in the clear).
QString ProtectSecret(const QString& plain);
// The plain text of a protected value; a value not in protected form is returned unchanged;
// a protected value that does not open with this user's key gives an empty text.
QString UnprotectSecret(const QString& stored);
bool IsProtectedSecret(const QString& stored);
// The folder of the key, the user's own (UserSettingsFolder()/Qenta); the single-instance lock
// lives there too.
QString SecretKeyFolder();
// Where the key lives (created on first use, mode 0600).
QString SecretKeyPath();
