#pragma once
// Per-user protection of a saved secret (the remembered login password): libsodium secretbox
// with a random key kept in a file only the user can read, in the folder of the user's settings
// store.
#include <QString>

// "sbx1:" + base64(nonce + box). An empty text stays empty. Where no key can be had, the secret
// is not kept at all (rather than in the clear): the bare "sbx1:", a protected value holding
// nothing, so that whoever reads it knows a secret was meant to be there.
QString ProtectSecret(const QString& plain);

// How a stored value opened.
enum class SecretOpening {
    Opened,          // a protected value opened, or a value not in protected form (its own plain text)
    NotKept,         // the bare protected form: no key could be had when it was stored
    NoKey,           // the key file is not there
    KeyUnreadable,   // the key file is there, but cannot be read (another user's, say)
    KeyDoesNotOpen,  // the key there is not the one it was sealed with (or the value is damaged)
};
// Opens stored into plain (empty unless Opened). Opening never makes a key.
SecretOpening OpenSecret(const QString& stored, QString* plain);
// The plain text of a protected value; a value not in protected form is returned unchanged;
// a protected value that does not open with this user's key gives an empty text.
QString UnprotectSecret(const QString& stored);
bool IsProtectedSecret(const QString& stored);
// The folder of the key, the user's own (UserSettingsFolder()/Qenta); the single-instance lock
// lives there too.
QString SecretKeyFolder();
// Where the key lives (created on first protection, mode 0600).
QString SecretKeyPath();
