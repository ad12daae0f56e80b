#pragma once
// Local database access: open a database file, open a recordset, run an action statement.
// Each call counts its own failures, retries transient ones after short growing waits, gives
// up at once on failures a retry cannot cure, and writes one day-log line per failure. None
// raises; callers test the handle or the result.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/notice.h"
#include "platform/jet_engine.h"

using JetDbPtr = std::unique_ptr<JetDatabase>;
using JetRsPtr = std::unique_ptr<JetRecordset>;

// Engine values the callers pass.
constexpr long dbOpenDynaset = 2;
constexpr long dbFailOnError = 128;

// Opens path. db is set only on success. connect is handed to the engine when not empty.
bool JetOpenDB(JetDbPtr& db, const QString& path, bool exclusive = false, bool readOnly = false,
               const QString& connect = QString());
// Opens source (a SELECT, type 2) on db. Every value of the
// statement is a bound "?" parameter. rs may come back set also when the result is false.
bool JetOpenRST(JetDatabase* db, JetRsPtr& rs, const QString& source, long type = 0, long options = 0, long lockEdits = 0,
                const QVariantList& params = {});
// Runs one action statement (values bound as "?" parameters) and reads the affected count;
// lastId, when given, gets the key of the row an INSERT added.
bool JetExec(JetDatabase* db, const QString& sql, long options, long& recordsAffected, const QVariantList& params = {},
             qint64* lastId = nullptr);

// The statement with its bound values written in (for log lines only, never executed).
QString JetStatementText(const QString& sql, const QVariantList& params);

// The wait before a retry: int(r * 20 + 3) * count^2, at most 500 ms.
int JetRetryWaitMs(int failureCount, double r);

// Test hook: the waits between retries.
void SetJetWaitHook(std::function<void(int ms)> hook);

// One wait for another writer's lock, shared by every open, statement and retry made while it
// lives: a booking opens the journal, catches up and writes under one wait of
// JetBusyTimeoutMs(), not one per call and try. Without one, each call waits that long of its
// own. The wait runs in the event loop (WaitMs slices), never inside a write (JetWriteTransaction);
// once it is spent, a call that meets the lock makes its ordinary retries ("Tries/Waits" lines, a
// single try of the engine each) and then gives up with its "Tries DONE." line.
class JetLockWait {
public:
    explicit JetLockWait(int ms = JetBusyTimeoutMs());
    // A call's own wait, made when no caller's wait is alive; it is no caller's wait.
    struct Own {};
    JetLockWait(Own, int ms);
    ~JetLockWait();
    JetLockWait(const JetLockWait&) = delete;
    JetLockWait& operator=(const JetLockWait&) = delete;
    // True once a lock outlasted the wait.
    bool gaveUp() const { return m_gaveUp; }
    // The innermost wait alive on this thread, if any.
    static JetLockWait* current();

    // Used by the calls: true when the caller should try again after this slice of the wait.
    bool waitOut();

private:
    int m_budgetMs;
    qint64 m_startedAt = -1;  // first lock met, ns on a steady clock
    bool m_began = false;
    bool m_gaveUp = false;
    bool m_registered = true;
    JetLockWait* m_outer;
};

// What a lock wait did, for tests that count waits or hold a lock until a wait has begun.
enum class JetLockEvent { Began, GaveUp };
void SetJetLockHook(std::function<void(JetLockEvent)> hook);

// One write transaction on db (BEGIN IMMEDIATE ... COMMIT or ROLLBACK). Its begin waits for
// another writer as any call does. Once it holds the journal's write lock every other client
// waits on it, so nothing inside it waits in the event loop: a statement that meets a lock (the
// commit waiting for a reader to finish) is waited out by the engine itself, for
// JetWriteBusyTimeoutMs() per try (the four tries of a statement wait about as long as one wait
// outside a write), and the waits between the tries sleep. The notices its lines raise (a day log
// that cannot be written) are told once it has ended.
class JetWriteTransaction {
public:
    explicit JetWriteTransaction(JetDatabase* db);
    ~JetWriteTransaction() { end(false); }
    JetWriteTransaction(const JetWriteTransaction&) = delete;
    JetWriteTransaction& operator=(const JetWriteTransaction&) = delete;
    bool open() const { return m_open; }
    // Commits, or rolls back when commit is false or the commit fails; true when committed.
    bool end(bool commit);

private:
    JetDatabase* m_db;
    bool m_open = false;
    std::optional<NoticesHeld> m_notices;
};
// True while a write transaction is open on this thread.
bool JetInsideWrite();
// The engine's own wait for a lock inside a write, per try: a quarter of JetBusyTimeoutMs().
int JetWriteBusyTimeoutMs();
