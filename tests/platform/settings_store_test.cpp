#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "platform/secret_store.h"
#include "platform/settings_store.h"

namespace {
// Sets (or, with nullopt, removes) an environment variable for a test's time.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<QString> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) m_before = qEnvironmentVariable(name);
        set(value);
    }
    ~ScopedVariable() { set(m_before); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QString>& value) {
        if (value)
            qputenv(m_name, value->toLocal8Bit());
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    std::optional<QString> m_before;
};

QString recordedHome() {
    const struct passwd* pw = ::getpwuid(::geteuid());
    return pw ? QDir::cleanPath(QFile::decodeName(pw->pw_dir)) : QString();
}
}  // namespace

// The folder as QSettings' user scope finds it, from the variables a start may or may not have;
// the system's record of the home only where neither names a folder. A relative value names
// none: it would name another folder from each working folder; nor does a HOME of "/", which init
// leaves for want of a home (its .config would be the root folder's, no user's).
TEST(SettingsStore, TheFolderIsTheOneTheVariablesNameElseTheRecordedHomes) {
    const QString recorded = QDir::cleanPath(recordedHome() + QStringLiteral("/.config"));
    const std::optional<QString> unset;
    const struct {
        std::optional<QString> config, home;
        QString folder;
    } cases[] = {
        {QStringLiteral("/srv/u/cfg"), QStringLiteral("/srv/u"), QStringLiteral("/srv/u/cfg")},
        {QStringLiteral("/srv/u/cfg/"), unset, QStringLiteral("/srv/u/cfg")},
        {QStringLiteral("/srv/u//cfg/."), QStringLiteral("/elsewhere"), QStringLiteral("/srv/u/cfg")},
        {unset, QStringLiteral("/srv/u"), QStringLiteral("/srv/u/.config")},
        {QString(), QStringLiteral("/srv/u/"), QStringLiteral("/srv/u/.config")},
        {QStringLiteral("cfg"), QStringLiteral("/srv/u"), QStringLiteral("/srv/u/.config")},
        {QStringLiteral("/"), QStringLiteral("/srv/u"), QStringLiteral("/")},
        {unset, QStringLiteral("/"), recorded},
        {unset, QStringLiteral("//."), recorded},
        {QString(), QStringLiteral("/"), recorded},
        {unset, unset, recorded},
        {QString(), QString(), recorded},
        {unset, QStringLiteral("home"), recorded},
        {QStringLiteral("cfg"), unset, recorded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.config ? *c.config : QStringLiteral("<unset>")).toStdString() + " " +
                     (c.home ? *c.home : QStringLiteral("<unset>")).toStdString());
        const ScopedVariable config("XDG_CONFIG_HOME", c.config), home("HOME", c.home);
        EXPECT_EQ(UserSettingsFolder(), c.folder);
        EXPECT_EQ(SecretKeyFolder(), QDir::cleanPath(c.folder + QStringLiteral("/Qenta")));
        EXPECT_EQ(SecretKeyPath(), SecretKeyFolder() + QStringLiteral("/login.key"));
    }
}

// The store follows the one folder, also when the environment changes within a run (QSettings
// alone keeps the folder it found first): the saved login, the key and the lock never part.
TEST(SettingsStore, TheStoreIsKeptInTheFolderOfTheKey) {
    QTemporaryDir first, second;
    {
        const ScopedVariable config("XDG_CONFIG_HOME", first.path());
        SaveSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("A"), QStringLiteral("one"));
        EXPECT_TRUE(QFile::exists(first.path() + QStringLiteral("/Zorvel.conf")));
    }
    {
        const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt), home("HOME", second.path());
        EXPECT_EQ(GetSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("A")), QString());
        SaveSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("A"), QStringLiteral("two"));
        EXPECT_TRUE(QFile::exists(second.path() + QStringLiteral("/.config/Zorvel.conf")));
        EXPECT_TRUE(SecretKeyPath().startsWith(second.path() + QStringLiteral("/.config/Qenta/")));
    }
    const ScopedVariable config("XDG_CONFIG_HOME", first.path());
    EXPECT_EQ(GetSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("A")), QStringLiteral("one"));
}

// A start that names a store of its own (the sample shop's) keeps its settings there, a saved
// sign-in among them, and the user's store never sees them; the key and the lock stay the user's.
TEST(SettingsStore, AStartsOwnStoreKeepsItsSettingsApart) {
    QTemporaryDir user, sample;
    const ScopedVariable config("XDG_CONFIG_HOME", user.path());
    const QString app = QStringLiteral("Zorvel"), section = QStringLiteral("Login"), key = QStringLiteral("A");
    {
        const ScopedVariable own("QENTA_SETTINGS_HOME", sample.path());
        EXPECT_EQ(SettingsStoreFolder(), sample.path());
        SaveSetting(app, section, key, QStringLiteral("demo"));
        EXPECT_EQ(GetSetting(app, section, key), QStringLiteral("demo"));
        EXPECT_TRUE(QFile::exists(sample.path() + QStringLiteral("/Zorvel.conf")));
        EXPECT_EQ(UserSettingsFolder(), user.path());
        EXPECT_TRUE(SecretKeyPath().startsWith(user.path() + QStringLiteral("/Qenta/")));
    }
    EXPECT_EQ(SettingsStoreFolder(), user.path());
    EXPECT_EQ(GetSetting(app, section, key), QString());
    EXPECT_FALSE(QFile::exists(user.path() + QStringLiteral("/Zorvel.conf")));
    // A relative folder names another from each working folder: none.
    const ScopedVariable relative("QENTA_SETTINGS_HOME", QStringLiteral("sample/.config"));
    EXPECT_EQ(SettingsStoreFolder(), user.path());
}
