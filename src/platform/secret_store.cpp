#include "platform/secret_store.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/own_file.h"
#include "platform/settings_store.h"

namespace {
const QString kPrefix = QStringLiteral("sbx1:");
// More than a key holds: a larger file is no key, and is never read whole.
constexpr qint64 kKeyFileBound = 4096;

bool sodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

bool writeNewKey(const QString& path, QByteArray& key) {
    key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), size_t(key.size()));
    const QByteArray native = QFile::encodeName(path);
    // Created 0600 from the start, never readable by others even for a moment.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    const ssize_t n = ::write(fd, key.constData(), size_t(key.size()));
    ::fsync(fd);
    ::close(fd);
    return n == key.size();
}

// The user's key as it is, never made: false with how it failed.
bool readKey(QByteArray& key, SecretOpening* failure) {
    if (!sodiumReady()) {
        *failure = SecretOpening::KeyUnreadable;
        return false;
    }
    // Read without waiting: a FIFO or a device at the name is no key (told in the day log).
    const FileRead f = ReadWholeFile(SecretKeyPath(), kKeyFileBound);
    if (f.kind == FileKind::Missing || IsSpecialFile(f.kind)) {
        *failure = SecretOpening::NoKey;
        return false;
    }
    // A file longer than any key is there and readable, but no key (as one cut short).
    if (f.status == FileRead::TooLarge) {
        *failure = SecretOpening::KeyDoesNotOpen;
        return false;
    }
    if (!f.ok()) {
        *failure = SecretOpening::KeyUnreadable;
        return false;
    }
    key = f.bytes;
    if (key.size() == crypto_secretbox_KEYBYTES) return true;
    *failure = SecretOpening::KeyDoesNotOpen;
    return false;
}

// The user's key, created when missing.
bool loadKey(QByteArray& key) {
    if (!sodiumReady()) return false;
    const QString path = SecretKeyPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), S_IRWXU);
    // Read without waiting: a FIFO or a device at the name is no key (told in the day log).
    const FileRead f = ReadWholeFile(path, kKeyFileBound);
    if (f.kind == FileKind::Regular && f.status == FileRead::Failed) return false;
    if (f.kind != FileKind::Missing) {
        key = f.bytes;
        if (key.size() == crypto_secretbox_KEYBYTES) {
            ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
            return true;
        }
        // A damaged key opens nothing; replace it, as whatever else stands at the name.
        QFile::remove(path);
    }
    if (writeNewKey(path, key)) return true;
    // Another process may have created it meanwhile.
    const FileRead made = ReadWholeFile(path, kKeyFileBound);
    key = made.bytes;
    return made.ok() && key.size() == crypto_secretbox_KEYBYTES;
}
}  // namespace

QString SecretKeyFolder() { return QDir::cleanPath(UserSettingsFolder() + QStringLiteral("/Qenta")); }

QString SecretKeyPath() { return SecretKeyFolder() + QStringLiteral("/login.key"); }

bool IsProtectedSecret(const QString& stored) { return stored.startsWith(kPrefix); }

QString ProtectSecret(const QString& plain) {
    if (plain.isEmpty()) return {};
    QByteArray key;
    if (!loadKey(key)) return kPrefix;
    const QByteArray msg = plain.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          size_t(msg.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

SecretOpening OpenSecret(const QString& stored, QString* plain) {
    plain->clear();
    if (!IsProtectedSecret(stored)) {
        *plain = stored;
        return SecretOpening::Opened;
    }
    if (stored.size() == kPrefix.size()) return SecretOpening::NotKept;
    QByteArray key;
    SecretOpening failure = SecretOpening::KeyDoesNotOpen;
    if (!readKey(key, &failure)) return failure;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    if (raw.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return SecretOpening::KeyDoesNotOpen;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype boxLen = raw.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray opened(boxLen - qsizetype(crypto_secretbox_MACBYTES), '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(opened.data()), box, size_t(boxLen), nonce,
                                              reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    if (rc != 0) return SecretOpening::KeyDoesNotOpen;
    *plain = QString::fromUtf8(opened);
    sodium_memzero(opened.data(), size_t(opened.size()));
    return SecretOpening::Opened;
}

QString UnprotectSecret(const QString& stored) {
    QString plain;
    OpenSecret(stored, &plain);
    return plain;
}
