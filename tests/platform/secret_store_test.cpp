#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/secret_store.h"

#include "common/planted_files.h"

TEST(SecretStore, RoundTripAndNeverInTheClear) {
    const QString plain = QStringLiteral("pa&ss=비밀+%");
    const QString stored = ProtectSecret(plain);
    EXPECT_TRUE(IsProtectedSecret(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("pa&ss")));
    EXPECT_FALSE(stored.contains(QStringLiteral("◈")));
    EXPECT_EQ(UnprotectSecret(stored), plain);
    // A fresh nonce every time.
    EXPECT_NE(ProtectSecret(plain), stored);
}

TEST(SecretStore, KeyFileIsPrivateToTheUser) {
    ProtectSecret(QStringLiteral("x"));
    const QFileInfo key(SecretKeyPath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(SecretKeyPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

TEST(SecretStore, PlainAndDamagedValues) {
    EXPECT_EQ(UnprotectSecret(QStringLiteral("old-plain")), QStringLiteral("old-plain"));
    EXPECT_EQ(ProtectSecret(QString()), QString());
    EXPECT_EQ(UnprotectSecret(QStringLiteral("sbx1:AAAA")), QString());
    // A value sealed under another key opens to nothing.
    const QString stored = ProtectSecret(QStringLiteral("secret"));
    QFile::remove(SecretKeyPath());
    EXPECT_EQ(UnprotectSecret(stored), QString());
}

// Why a stored value did not open, told apart, and opening never makes a key: a key made then
// would stand in for the one that is missing, and open nothing either.
TEST(SecretStore, OpeningTellsWhyAValueDidNotOpen) {
    const QString sealed = ProtectSecret(QStringLiteral("secret"));
    QFile keyFile(SecretKeyPath());
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const QByteArray key = keyFile.readAll();
    keyFile.close();
    const auto putKey = [&](const QByteArray* bytes) {
        QFile::remove(SecretKeyPath());
        QDir(SecretKeyPath()).removeRecursively();
        if (!bytes) return;
        if (bytes->isNull()) {
            QDir().mkpath(SecretKeyPath());  // a folder at the key's name: there, but no file to read
            return;
        }
        QFile f(SecretKeyPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    };
    const QByteArray other(32, 'k'), shorter = key.left(31), longer = key + '\n', empty(""), huge(5000, 'k'), folder;
    const struct {
        const char* what;
        QString stored;
        const QByteArray* key;
        SecretOpening opening;
        QString plain;
    } cases[] = {
        {"sealed, its key there", sealed, &key, SecretOpening::Opened, QStringLiteral("secret")},
        {"not protected", QStringLiteral("old-plain"), nullptr, SecretOpening::Opened, QStringLiteral("old-plain")},
        {"empty", QString(), nullptr, SecretOpening::Opened, QString()},
        {"kept without a key", QStringLiteral("sbx1:"), &key, SecretOpening::NotKept, QString()},
        {"no key", sealed, nullptr, SecretOpening::NoKey, QString()},
        {"a folder at the key's name", sealed, &folder, SecretOpening::KeyUnreadable, QString()},
        {"another key", sealed, &other, SecretOpening::KeyDoesNotOpen, QString()},
        {"a key cut short", sealed, &shorter, SecretOpening::KeyDoesNotOpen, QString()},
        {"a key with a line end after it", sealed, &longer, SecretOpening::KeyDoesNotOpen, QString()},
        {"an empty key file", sealed, &empty, SecretOpening::KeyDoesNotOpen, QString()},
        {"a file far larger than a key", sealed, &huge, SecretOpening::KeyDoesNotOpen, QString()},
        {"a damaged value", QStringLiteral("sbx1:AAAA"), &key, SecretOpening::KeyDoesNotOpen, QString()},
        {"a value whose box was changed", sealed.left(sealed.size() - 4) + QStringLiteral("AAAA"), &key,
         SecretOpening::KeyDoesNotOpen, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putKey(c.key);
        QString plain = QStringLiteral("left over");
        EXPECT_EQ(OpenSecret(c.stored, &plain), c.opening);
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(UnprotectSecret(c.stored), c.plain);
        EXPECT_EQ(QFileInfo::exists(SecretKeyPath()), c.key != nullptr);
    }
    putKey(nullptr);
}

// Where no key can be made, a secret is kept as nothing, in a form that says a secret was meant
// to be there (never in the clear, never as an empty value that reads as "no password").
TEST(SecretStore, WithoutAKeyASecretIsKeptAsNothingProtected) {
    QDir(SecretKeyFolder()).removeRecursively();
    QDir().mkpath(QFileInfo(SecretKeyFolder()).absolutePath());
    QFile blocker(SecretKeyFolder());  // a file at the key folder's name: no key can be made
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString stored = ProtectSecret(QStringLiteral("secret"));
    EXPECT_EQ(stored, QStringLiteral("sbx1:"));
    EXPECT_TRUE(IsProtectedSecret(stored));
    QString plain;
    EXPECT_EQ(OpenSecret(stored, &plain), SecretOpening::NotKept);
    QFile::remove(SecretKeyFolder());
}

// A FIFO or a socket at the key's name is no key: opening a saved password never waits on it
// for a writer, and tells the sign-in that the key is missing.
TEST(SecretStore, AKeyThatIsNoFileIsMissing) {
    const QString sealed = ProtectSecret(QStringLiteral("secret"));
    for (const planted::Kind kind : planted::kKinds) {
        SCOPED_TRACE(planted::NameOf(kind));
        ASSERT_TRUE(planted::Plant(kind, SecretKeyPath()));
        planted::Watchdog watchdog({SecretKeyPath()});
        QString plain = QStringLiteral("left over");
        EXPECT_EQ(OpenSecret(sealed, &plain), SecretOpening::NoKey);
        EXPECT_EQ(plain, QString());
        EXPECT_EQ(planted::KindAt(SecretKeyPath()), kind == planted::Kind::Fifo ? 'p' : 's');
    }
    QFile::remove(SecretKeyPath());
}
