#pragma once
// Shared pieces of the upgrade tests: a private database on the test MariaDB server (made
// from tests/db/patch_schema.sql, dropped afterwards), the patch settings in Qenta.ini, a fast
// clock, and a small PE file signed by a test CA of our own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <QtEndian>
#include <atomic>
#include <memory>
#include <mutex>

#include "foundation/lib_misc.h"
#include "platform/odbc_connection.h"
#include "platform/utility_library.h"

namespace upgradetest {

inline bool DbConfigured() {
    return !qEnvironmentVariableIsEmpty("QENTA_TEST_DB_PORT") && !qEnvironmentVariableIsEmpty("QENTA_TEST_DB_USER");
}

#define REQUIRE_TEST_DB()                                                                                     \
    do {                                                                                                      \
        if (!upgradetest::DbConfigured()) GTEST_SKIP() << "QENTA_TEST_DB_* not set (scripts/test sets them)"; \
    } while (0)

inline QString Env(const char* name, const char* def = "") {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromUtf8(def) : v;
}

inline QString ConnString(const QString& database) {
    return QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6;CHARSET=euckr")
        .arg(Env("QENTA_TEST_DB_DRIVER", "MariaDB Unicode"), Env("QENTA_TEST_DB_HOST", "127.0.0.1"), Env("QENTA_TEST_DB_PORT"),
             database, Env("QENTA_TEST_DB_USER"), Env("QENTA_TEST_DB_PASSWORD"));
}

// A database of this test alone, with the two patch tables; Qenta.ini points the client at it.
class PatchDb {
public:
    PatchDb() {
        static std::atomic<int> n{0};
        m_name = QStringLiteral("qt_%1_%2").arg(QCoreApplication::applicationPid()).arg(n++);
        OdbcConnection admin;
        if (!admin.open(ConnString(Env("QENTA_TEST_DB_NAME", "mgmt")))) {
            ADD_FAILURE() << "cannot reach the test database: " << admin.lastError().toStdString();
            return;
        }
        QSqlQuery q(admin.database());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + m_name + QStringLiteral(" DEFAULT CHARACTER SET euckr"))) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return;
        }
        m_conn = std::make_unique<OdbcConnection>();
        if (!m_conn->open(ConnString(m_name))) {
            ADD_FAILURE() << m_conn->lastError().toStdString();
            return;
        }
        QFile schema(QStringLiteral(QENTA_SOURCE_DIR "/tests/db/patch_schema.sql"));
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        QString text;
        for (const QString& line : QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QStringLiteral("--"))) text += line + QLatin1Char('\n');
        for (const QString& stmt : text.split(QLatin1Char(';'))) {
            if (stmt.trimmed().isEmpty()) continue;
            QSqlQuery s(m_conn->database());
            EXPECT_TRUE(s.exec(stmt)) << s.lastError().text().toStdString();
        }
        PointClient();
        m_ok = true;
    }
    ~PatchDb() {
        m_conn.reset();
        OdbcConnection admin;
        if (admin.open(ConnString(Env("QENTA_TEST_DB_NAME", "mgmt")))) {
            QSqlQuery q(admin.database());
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name);
        }
    }
    bool ok() const { return m_ok; }
    QString name() const { return m_name; }

    void PointClient() const {
        SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Server"), Env("QENTA_TEST_DB_HOST", "127.0.0.1"));
        SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Port"), Env("QENTA_TEST_DB_PORT"));
        SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Database"), m_name);
        SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("User"), Env("QENTA_TEST_DB_USER"));
        SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Password"), Env("QENTA_TEST_DB_PASSWORD"));
        SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Driver"), Env("QENTA_TEST_DB_DRIVER", "MariaDB Unicode"));
    }

    // A published row.
    void AddPatch(const QString& version, qint64 size, const QString& use = QStringLiteral("T"),
                  const QString& useForce = QStringLiteral("F"), const QString& useDev = QStringLiteral("F"),
                  const QString& type = QStringLiteral("A")) {
        QSqlQuery q(m_conn->database());
        q.prepare(QStringLiteral("INSERT INTO MVK_Kiosk_PatchTB (P_TYPE, P_USE, P_USE_FORCE, P_USE_DEV, P_VERSION, P_SIZE)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QString& v : {type, use, useForce, useDev}) q.addBindValue(OdbcText(v));
        q.addBindValue(version.isNull() ? QVariant() : QVariant(OdbcText(version)));
        q.addBindValue(size);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    struct HistoryRow {
        qint64 id;
        QString type, version, branch, compName, mac, os, kind, appPath, downProg, downOk;
    };
    QList<HistoryRow> History() const {
        QList<HistoryRow> rows;
        QSqlQuery q(m_conn->database());
        // Read as the stored bytes: the ODBC driver's own EUC-KR to Unicode conversion drops the
        // last character of some texts, and this must show exactly what the client wrote.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT P_AUTO, HEX(P_TYPE), HEX(P_VERSION), HEX(P_BRANCH), HEX(P_COMP_NAME),"
                                          " HEX(P_MAC), HEX(P_OS), HEX(P_KIND), HEX(P_APP_PATH), HEX(P_DOWN_PROG),"
                                          " HEX(P_DOWN_OK) FROM MVK_Kiosk_PatchItemTB ORDER BY P_AUTO")))
            << q.lastError().text().toStdString();
        while (q.next()) {
            HistoryRow r;
            r.id = q.value(0).toLongLong();
            QString* f[] = {&r.type, &r.version, &r.branch,  &r.compName, &r.mac,
                            &r.os,   &r.kind,    &r.appPath, &r.downProg, &r.downOk};
            for (int i = 0; i < 10; ++i) *f[i] = OdbcToText(QByteArray::fromHex(q.value(i + 1).toString().toLatin1()));
            rows << r;
        }
        return rows;
    }
    // Hex of the stored bytes of one column of one history row (to see exactly what was stored).
    QString HistoryHex(qint64 id, const QString& column) const {
        QSqlQuery q(m_conn->database());
        q.exec(QStringLiteral("SELECT HEX(%1) FROM MVK_Kiosk_PatchItemTB WHERE P_AUTO=%2").arg(column).arg(id));
        return q.next() ? q.value(0).toString() : QString();
    }
    void Exec(const QString& sql) const {
        QSqlQuery q(m_conn->database());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

private:
    QString m_name;
    std::unique_ptr<OdbcConnection> m_conn;
    bool m_ok = false;
};

// True while the system's download tool (wget) runs as a child of this test; a program that
// only bears the name (a test's stand-in) does not count.
inline bool DownloadToolRunning() {
    static const QString tool = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("wget"))).canonicalFilePath();
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.at(0).isDigit()) continue;
        QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray stat = f.readAll();
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0) continue;
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');  // state, ppid, ...
        if (rest.value(1) != self || rest.value(0) == "Z") continue;
        if (QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).canonicalFilePath() == tool) return true;
    }
    return false;
}

// While alive, the program's ticks come from this clock instead of the machine's. While the
// download tool (wget, a child of this test) runs, they follow real time, so the tool has its
// real seconds to deliver. Once it has ended, waiting longer changes nothing: the clock runs a
// hundred times faster, but never moves more than `step` ticks between two readings, so a
// pause of the loaded machine cannot carry it past a limit between two looks at the file.
class FastClock {
public:
    explicit FastClock(quint64 step = 500) {
        auto state = std::make_shared<State>();
        state->real.start();
        SetTickSource([step, state] {
            std::lock_guard<std::mutex> lock(state->mu);
            const qint64 now = state->real.elapsed();
            if (now - state->checkedAt >= 20) {
                state->toolRunning = DownloadToolRunning();
                state->checkedAt = now;
            }
            const quint64 real = quint64(now - state->last);
            state->ticks += state->toolRunning ? real : qMin<quint64>(step, real * 100);
            state->last = now;
            return state->ticks;
        });
    }
    ~FastClock() { SetTickSource(nullptr); }

private:
    struct State {
        std::mutex mu;
        QElapsedTimer real;
        qint64 last = 0, checkedAt = -20;
        quint64 ticks = 1000000;
        bool toolRunning = false;
    };
};

// While alive, the program's ticks stand still while the download tool runs and move `step` at
// each reading otherwise. So the ticks that pass count the program's own waits around the tool's
// run, never the machine's speed: a rule that fires only after 15 s or 300 s of watching shows as
// that many ticks. After `limitMs` of real time they move anyway, so a tool that never ends
// cannot hold a test.
class ToolStandsClock {
public:
    explicit ToolStandsClock(quint64 step = 100, qint64 limitMs = 120000) : m_state(std::make_shared<State>()) {
        m_state->real.start();
        SetTickSource([step, limitMs, state = m_state] {
            std::lock_guard<std::mutex> lock(state->mu);
            const qint64 now = state->real.elapsed();
            if (now - state->checkedAt >= 20) {
                state->toolRunning = DownloadToolRunning();
                state->checkedAt = now;
            }
            if (!state->toolRunning || now > limitMs) state->ticks += step;
            return state->ticks;
        });
    }
    ~ToolStandsClock() { SetTickSource(nullptr); }
    // The ticks the program's clock has moved since this clock was made.
    quint64 passed() const {
        std::lock_guard<std::mutex> lock(m_state->mu);
        return m_state->ticks - kStart;
    }

private:
    static constexpr quint64 kStart = 1000000;
    struct State {
        std::mutex mu;
        QElapsedTimer real;
        qint64 checkedAt = -20;
        quint64 ticks = kStart;
        bool toolRunning = false;
    };
    std::shared_ptr<State> m_state;
};

// Whether this system runs a PE file as a program after all (a binfmt_misc handler for "MZ").
inline bool SystemRunsPeFiles() {
    const QDir dir(QStringLiteral("/proc/sys/fs/binfmt_misc"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name == QStringLiteral("register") || name == QStringLiteral("status")) continue;
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray entry = f.readAll();
        if (entry.startsWith("enabled") && entry.contains("magic 4d5a")) return true;
    }
    return false;
}

inline QString IniValue(const QString& file, const QString& section, const QString& key) {
    UtilityLibrary u;
    u.SetFileName(file);
    return u.ReadKey(section, key, QStringLiteral("<missing>"));
}

// ---- A small PE file and its signatures --------------------------------------------------
inline QByteArray BuildPe(int bodyBytes = 0x200) {
    QByteArray pe(0x200, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, pe.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, pe.data() + at); };
    pe[0] = 'M';
    pe[1] = 'Z';
    put32(0x3c, 64);
    pe[64] = 'P';
    pe[65] = 'E';
    const int coff = 68;
    put16(coff + 0, 0x14c);  // i386
    put16(coff + 2, 1);      // one section
    put16(coff + 16, 224);   // optional header size
    put16(coff + 18, 0x0102);
    const int opt = coff + 20;
    put16(opt + 0, 0x10b);  // PE32
    put32(opt + 16, 0x1000);
    put32(opt + 28, 0x400000);
    put32(opt + 32, 0x1000);
    put32(opt + 36, 0x200);
    put16(opt + 40, 4);
    put16(opt + 48, 4);
    const int alignedBody = (bodyBytes + 0x1ff) / 0x200 * 0x200;
    put32(opt + 56, 0x1000 + (alignedBody + 0xfff) / 0x1000 * 0x1000);
    put32(opt + 60, 0x200);
    put16(opt + 68, 2);
    put32(opt + 72, 0x100000);
    put32(opt + 76, 0x1000);
    put32(opt + 80, 0x100000);
    put32(opt + 84, 0x1000);
    put32(opt + 92, 16);
    const int sec = opt + 224;
    memcpy(pe.data() + sec, ".text", 5);
    put32(sec + 8, alignedBody);
    put32(sec + 12, 0x1000);
    put32(sec + 16, alignedBody);
    put32(sec + 20, 0x200);
    put32(sec + 36, 0x60000020);
    QByteArray body(alignedBody, '\0');
    body[0] = char(0xc3);
    for (int i = 1; i < alignedBody; ++i) body[i] = char(i * 7);
    return pe + body;
}

// A test root, a signer certificate for each name asked for, and signed copies of a PE file.
class TestSigner {
public:
    TestSigner() {
        run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", path("ca.key"),
             "-out", path("ca.pem"), "-days", "30", "-subj", "/CN=Qenta Test Root", "-addext",
             "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
        QFile ext(path("ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n");
    }
    QString caFile() const { return path("ca.pem"); }

    // Signs in with a certificate whose subject is O=<name>, CN=<name>, issued by the test root.
    QByteArray Sign(const QByteArray& pe, const QString& publisher) {
        const QString tag = QString::number(m_count++);
        const QString key = path("s" + tag + ".key"), csr = path("s" + tag + ".csr"), crt = path("s" + tag + ".pem");
        run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", csr, "-subj",
             "/O=" + publisher + "/CN=" + publisher, "-utf8"});
        run({"x509", "-req", "-in", csr, "-CA", path("ca.pem"), "-CAkey", path("ca.key"), "-CAcreateserial", "-out", crt, "-days",
             "30", "-extfile", path("ext.cnf")});
        const QString in = path("in" + tag + ".exe"), out = path("out" + tag + ".exe");
        QFile f(in);
        f.open(QIODevice::WriteOnly);
        f.write(pe);
        f.close();
        QProcess p;
        p.start(QStringLiteral("osslsigncode"), {"sign", "-certs", crt, "-key", key, "-n", "Qenta", "-in", in, "-out", out});
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QFile o(out);
        o.open(QIODevice::ReadOnly);
        return o.readAll();
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    QTemporaryDir m_dir;
    int m_count = 0;
};

}  // namespace upgradetest
