#pragma once
// Two users of one computer sharing a program folder. Root passes every permission check, so the
// second user is a real other uid: the test program runs a part of itself as that user (through
// setpriv), in a folder both users can write, while the test (as root) plants the first user's
// files there, chowned to the first user. Anyone but root cannot be another user: the tests skip.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include "common/test_env.h"

namespace otheruser {
// Neither has an account: their names are their numbers.
inline constexpr uid_t kFirst = 43211;
inline constexpr uid_t kSecond = 43210;

// The folder both users write (mode 0777, not sticky: either may remove the other's files), with
// a program folder and a temporary folder in it, inside the test's temporary folder, which the
// second user may pass through while it lives. Removed with all it holds when it goes.
class SharedFolder {
public:
    SharedFolder() : m_root(QFile::encodeName(testenv::Root())) {
        struct stat st {};
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() ||
            ::stat(m_root.constData(), &st) != 0) {
            m_why = "only root can be another user, through setpriv";
            return;
        }
        m_rootMode = st.st_mode & 07777;
        ::chmod(m_root.constData(), m_rootMode | 0711);
        // Every folder above must let the second user through as well.
        for (QString up = QFileInfo(testenv::Root()).absolutePath(); up != QLatin1String("/"); up = QFileInfo(up).absolutePath()) {
            if (::stat(QFile::encodeName(up).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) {
                m_why = "the second user cannot reach the test's folder";
                return;
            }
        }
        m_path = QDir::tempPath() + QStringLiteral("/shared");
        for (const char* sub : {"", "/program", "/tmp"}) {
            const QString folder = m_path + QString::fromLatin1(sub);
            QDir().mkpath(folder);
            ::chmod(QFile::encodeName(folder).constData(), 0777);
        }
    }
    ~SharedFolder() {
        if (!m_path.isEmpty()) QDir(m_path).removeRecursively();
        if (m_rootMode) ::chmod(m_root.constData(), m_rootMode);
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    // Empty when the second user can be had; else why not.
    const char* unavailable() const { return m_why; }
    QString programFolder() const { return m_path + QStringLiteral("/program"); }
    QString programPath(const QString& name) const { return programFolder() + QLatin1Char('/') + name; }

    // Writes bytes as the first user's file at name in the program folder, theirs alone (0600).
    bool plantFirstUsers(const QString& name, const QByteArray& bytes, mode_t mode = 0600) const {
        const QString path = programPath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
        f.close();
        return own(path, kFirst, mode);
    }
    // Makes the file at path the given user's with mode.
    static bool own(const QString& path, uid_t uid, mode_t mode) {
        const QByteArray native = QFile::encodeName(path);
        return ::chown(native.constData(), uid, uid) == 0 && ::chmod(native.constData(), mode) == 0;
    }

    // Runs this test program's test `test` as the second user, with the program folder and the
    // temporary folder of the shared folder and `marker` set; what it wrote, once it ended.
    QString runAsSecondUser(const QString& test, const char* marker, int timeoutMs = 120000) const {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(marker), QStringLiteral("1"));
        env.insert(QStringLiteral("QENTA_HOME"), programFolder());
        env.insert(QStringLiteral("TMPDIR"), m_path + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QENTA_NO_MODAL"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString id = QString::number(kSecond);
        child.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                    {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"),
                     QStringLiteral("--"), QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + test});
        if (!child.waitForFinished(timeoutMs)) {
            child.kill();
            child.waitForFinished(5000);
        }
        return QString::fromUtf8(child.readAll());
    }

private:
    QByteArray m_root;
    mode_t m_rootMode = 0;
    QString m_path;
    const char* m_why = nullptr;
};
}  // namespace otheruser
