#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/secret_store.h"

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
