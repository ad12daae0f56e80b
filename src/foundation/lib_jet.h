#pragma once
// Local database access: open a database file, open a recordset, run an action statement.
// Each call counts its own failures, retries transient ones after short growing waits, gives
// up at once on failures a retry cannot cure, and writes one day-log line per failure. None
// raises; callers test the handle or the result.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/jet_engine.h"

using JetDbPtr = std::unique_ptr<JetDatabase>;
using JetRsPtr = std::unique_ptr<JetRecordset>;

// Engine values the callers pass.
constexpr long dbOpenTable = 1;
constexpr long dbOpenDynaset = 2;
constexpr long dbFailOnError = 128;

// Opens path. db is set only on success. connect is handed to the engine when not empty.
bool JetOpenDB(JetDbPtr& db, const QString& path, bool exclusive = false, bool readOnly = false,
               const QString& connect = QString());
// Opens source (a table name for type 1, a SELECT for type 2) on db. Every value of the
// statement is a bound "?" parameter. rs may come back set also when the result is false.
bool JetOpenRST(JetDatabase* db, JetRsPtr& rs, const QString& source, long type = 0, long options = 0, long lockEdits = 0,
                const QVariantList& params = {});
// Runs one action statement (values bound as "?" parameters) and reads the affected count.
bool JetExec(JetDatabase* db, const QString& sql, long options, long& recordsAffected, const QVariantList& params = {});

// The statement with its bound values written in (for log lines only, never executed).
QString JetStatementText(const QString& sql, const QVariantList& params);

// The wait before a retry: int(r * 20 + 3) * count^2, at most 500 ms.
int JetRetryWaitMs(int failureCount, double r);

// Test hook: the waits between retries.
void SetJetWaitHook(std::function<void(int ms)> hook);
