// The messages a real MariaDB server gives for the failures a shop's script meets, provoked on
// the test server through QtSql's ODBC driver, in English and in Korean: a script written as
// "mysqli_query($c, $sql) or die(mysqli_error($c))" prints them bare, or after its own words.
// Not one of them, bare, after "Connection failed: " or after a yes, is a yes of a change whose
// word is not known, and none beside "실패" is a refusal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "foundation/change_outcome.h"
#include "platform/odbc_connection.h"

namespace {

QString Env(const char* name) { return qEnvironmentVariable(name); }

bool DbConfigured() { return !Env("QENTA_TEST_DB_PORT").isEmpty() && !Env("QENTA_TEST_DB_LANG_USER").isEmpty(); }

// The server's own text of a failure, without the driver's "[ma-3.1.18][10.11.19-MariaDB]".
QString ServerText(const QSqlError& e) {
    QString t = e.databaseText();
    while (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) break;
        t.remove(0, close + 1);
    }
    return t;
}

// One connection of its own (in the thread that makes it), removed when it goes.
class Session {
public:
    Session(const QString& database, const QString& user, const QString& password) {
        static std::atomic<int> next{0};
        m_name = QStringLiteral("outcome_db_%1").arg(next++);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        db.setDatabaseName(OdbcAttribute(QStringLiteral("DRIVER"), Env("QENTA_TEST_DB_DRIVER")) + u';' +
                           OdbcAttribute(QStringLiteral("SERVER"), Env("QENTA_TEST_DB_HOST")) + u';' +
                           OdbcAttribute(QStringLiteral("PORT"), Env("QENTA_TEST_DB_PORT")) + u';' +
                           OdbcAttribute(QStringLiteral("DATABASE"), database) + u';' + OdbcAttribute(QStringLiteral("UID"), user) +
                           u';' + OdbcAttribute(QStringLiteral("PWD"), password) + QStringLiteral(";CHARSET=utf8mb4"));
        if (!db.open()) m_failure = db.lastError();
    }
    ~Session() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Why it could not sign in; nullopt once it did.
    const std::optional<QSqlError>& failure() const { return m_failure; }
    // The statement's failure; nullopt when it ran.
    std::optional<QSqlError> Run(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (q.exec(sql)) return std::nullopt;
        return q.lastError();
    }
    // The first value a query gives.
    QString Value(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql) || !q.next()) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0).toString();
    }
    // Runs statements that must run.
    void Must(std::initializer_list<QString> sqls) const {
        for (const QString& sql : sqls)
            if (const auto e = Run(sql)) ADD_FAILURE() << sql.toStdString() << ": " << e->text().toStdString();
    }

private:
    QString m_name;
    std::optional<QSqlError> m_failure;
};

Session Signed(const QString& database) { return {database, Env("QENTA_TEST_DB_USER"), Env("QENTA_TEST_DB_PASSWORD")}; }

// The server's language for new sessions, set for the sign-ins below and put back after them.
class ServerLanguage {
public:
    explicit ServerLanguage(const QString& lang)
        : m_admin(QString(), Env("QENTA_TEST_DB_LANG_USER"), Env("QENTA_TEST_DB_PASSWORD")),
          m_before(m_admin.Value(QStringLiteral("SELECT @@GLOBAL.lc_messages"))) {
        m_admin.Must({QStringLiteral("SET GLOBAL lc_messages = '") + lang + u'\''});
    }
    ~ServerLanguage() { m_admin.Must({QStringLiteral("SET GLOBAL lc_messages = '") + m_before + u'\''}); }
    ServerLanguage(const ServerLanguage&) = delete;
    ServerLanguage& operator=(const ServerLanguage&) = delete;

private:
    Session m_admin;
    QString m_before;
};

struct Message {
    const char* failure;
    int code;  // the server's error number, so the text is seen to be of that failure
    QString text;
};

// Every failure, in one language (lc_messages: "en_US", "ko_KR").
std::vector<Message> Provoke(const QString& db, const QString& lang) {
    std::vector<Message> got;
    const auto keep = [&got](const char* failure, int code, const std::optional<QSqlError>& e) {
        if (!e) {
            ADD_FAILURE() << failure << ": it did not fail";
            return;
        }
        got.push_back({failure, code, ServerText(*e)});
        EXPECT_EQ(e->nativeErrorCode().toInt(), code) << failure << ": " << e->text().toStdString();
    };
    const QString language = QStringLiteral("SET lc_messages = '") + lang + u'\'';
    const Session a = Signed(db);
    a.Must({language, QStringLiteral("SET sql_mode = 'STRICT_TRANS_TABLES'")});
    keep("a duplicate key", 1062, a.Run(QStringLiteral("INSERT INTO member VALUES (3, '010-1234-5678', 'x', 0, 1)")));
    keep("a foreign key", 1452, a.Run(QStringLiteral("INSERT INTO member VALUES (4, '010-4444-4444', 'x', 0, 9)")));
    keep("a text too long", 1406, a.Run(QStringLiteral("UPDATE member SET name = '가나다라마바사아자차카' WHERE id = 1")));
    keep("a 4-byte character into utf8mb3", 1366, a.Run(QStringLiteral("UPDATE member SET name = '\U0001F600' WHERE id = 1")));
    keep("an integer given text", 1366, a.Run(QStringLiteral("UPDATE member SET point = 'ab\nc' WHERE id = 1")));
    keep("a number out of range", 1264, a.Run(QStringLiteral("UPDATE member SET point = 99999999999 WHERE id = 1")));
    keep("a column that cannot be null", 1048, a.Run(QStringLiteral("UPDATE member SET name = NULL WHERE id = 1")));
    keep("an unknown column", 1054, a.Run(QStringLiteral("SELECT memo FROM member")));
    keep("a missing table", 1146, a.Run(QStringLiteral("SELECT * FROM point_log")));
    keep("a quote in the value", 1064, a.Run(QStringLiteral("UPDATE member SET name = 'O'Brien' WHERE id = 1")));
    keep("an unknown database", 1049, a.Run(QStringLiteral("USE qt_nowhere")));

    // A row another session holds.
    a.Must({QStringLiteral("START TRANSACTION"), QStringLiteral("UPDATE member SET point = point + 1 WHERE id = 1")});
    {
        const Session waits = Signed(db);
        waits.Must({language, QStringLiteral("SET innodb_lock_wait_timeout = 1")});
        keep("a lock wait", 1205, waits.Run(QStringLiteral("UPDATE member SET point = point + 1 WHERE id = 1")));
    }
    // Two sessions, each holding the row the other asks for: one of them is the deadlock's
    // victim (either may be; the other then goes on).
    std::mutex m;
    std::condition_variable cv;
    bool holds = false;
    std::optional<QSqlError> otherFailed;
    std::thread other([&] {
        const Session b = Signed(db);
        b.Must({language, QStringLiteral("SET innodb_lock_wait_timeout = 30"), QStringLiteral("START TRANSACTION"),
                QStringLiteral("UPDATE member SET point = point + 1 WHERE id = 2")});
        {
            const std::lock_guard lock(m);
            holds = true;
        }
        cv.notify_one();
        otherFailed = b.Run(QStringLiteral("UPDATE member SET point = point + 1 WHERE id = 1"));
        b.Must({QStringLiteral("ROLLBACK")});
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return holds; });
    }
    const std::optional<QSqlError> thisFailed = a.Run(QStringLiteral("UPDATE member SET point = point + 1 WHERE id = 2"));
    a.Must({QStringLiteral("ROLLBACK")});
    other.join();
    EXPECT_NE(thisFailed.has_value(), otherFailed.has_value()) << "one victim";
    keep("a deadlock", 1213, thisFailed ? thisFailed : otherFailed);

    // A sign-in the server refuses speaks the server's language, not the session's.
    std::optional<ServerLanguage> server;
    if (lang != QStringLiteral("en_US")) server.emplace(lang);
    keep("a wrong password", 1045, Session(db, Env("QENTA_TEST_DB_USER"), QStringLiteral("wrong")).failure());
    keep("an unknown database at sign-in", 1049, Signed(QStringLiteral("qt_nowhere")).failure());
    return got;
}

TEST(ChangeOutcomesOfTheDatabase, EveryRealMessageInBothLanguagesIsNoYes) {
    if (!DbConfigured()) GTEST_SKIP() << "QENTA_TEST_DB_* not set (tests/db/start-mariadb sets them)";
    const QString db = QStringLiteral("qt_outcome_%1").arg(QCoreApplication::applicationPid());
    {
        const Session admin = Signed(Env("QENTA_TEST_DB_NAME"));
        ASSERT_FALSE(admin.failure()) << admin.failure()->text().toStdString();
        admin.Must({QStringLiteral("DROP DATABASE IF EXISTS ") + db,
                    QStringLiteral("CREATE DATABASE ") + db + QStringLiteral(" CHARACTER SET utf8mb3")});
    }
    {
        const Session s = Signed(db);
        s.Must({QStringLiteral("CREATE TABLE shop (id INT PRIMARY KEY) ENGINE=InnoDB"),
                QStringLiteral("CREATE TABLE member (id INT PRIMARY KEY, phone VARCHAR(13) NOT NULL, name VARCHAR(10) NOT NULL, "
                               "point INT NOT NULL, shop INT NOT NULL, UNIQUE KEY uk_phone (phone), FOREIGN KEY (shop) "
                               "REFERENCES shop (id)) ENGINE=InnoDB CHARACTER SET utf8mb3"),
                QStringLiteral("INSERT INTO shop VALUES (1)"),
                QStringLiteral("INSERT INTO member VALUES (1, '010-1234-5678', '김민수', 1200, 1), (2, '010-2222-3333', "
                               "'이영희', 500, 1)")});
    }
    const std::vector<Message> english = Provoke(db, QStringLiteral("en_US"));
    const std::vector<Message> korean = Provoke(db, QStringLiteral("ko_KR"));
    Signed(Env("QENTA_TEST_DB_NAME")).Must({QStringLiteral("DROP DATABASE ") + db});

    // The server speaks Korean where its messages are translated.
    std::map<std::string, QString> inEnglish;
    for (const Message& m : english) inEnglish[m.failure] = m.text;
    int translated = 0;
    for (const Message& m : korean) translated += m.text != inEnglish[m.failure];
    EXPECT_GE(translated, 6) << "the Korean messages were not Korean";

    int judged = 0;
    for (const std::vector<Message>* messages : {&english, &korean}) {
        for (const Message& m : *messages) {
            std::printf("%-34s %s\n", m.failure, qPrintable(m.text));
            EXPECT_FALSE(m.text.trimmed().isEmpty()) << m.failure;
            // Also with its quote marks taken out: a script may print them escaped or not at all.
            QString unquoted = m.text;
            unquoted.remove(QRegularExpression(QStringLiteral("['`\"]")));
            for (const QString& text : {m.text, unquoted}) {
                for (const QString& before :
                     {QString(), QStringLiteral("Connection failed: "), QStringLiteral("OK\n"),
                      QStringLiteral("pointnumbers[33600]pointnumbers "), QStringLiteral("등록되었습니다. ")}) {
                    HttpReply r;
                    r.status = 200;
                    r.text = before + text;
                    EXPECT_EQ(OutcomeWithoutSuccessWord(r), ChangeOutcome::Unknown) << r.text.toStdString();
                    ++judged;
                }
            }
            // As the server writes it, a "실패" beside it is no refusal on any endpoint.
            for (const QString& withRefusal : {m.text + QStringLiteral("\n실패"), QStringLiteral("실패: ") + m.text}) {
                HttpReply r;
                r.status = 200;
                r.text = withRefusal;
                EXPECT_EQ(OutcomeWithoutSuccessWord(r), ChangeOutcome::Unknown) << r.text.toStdString();
                EXPECT_EQ(OutcomeOf(r, QStringLiteral("성공")), ChangeOutcome::Unknown) << r.text.toStdString();
            }
        }
    }
    EXPECT_EQ(english.size(), korean.size());
    std::printf("%zu failures in each language, %d answers judged\n", english.size(), judged);
}

}  // namespace
