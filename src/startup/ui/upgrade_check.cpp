/*
 * Asks a patch database over ODBC for the newest usable version and weighs it against the running
 * version and Patch.ini. The outcome is either the modal download window or, where an install
 * reported success but the program kept another version, an error mark in Patch.ini and in the
 * history table. Steps pass their results through globals: the connection parts are rebuilt before
 * each opening, and the version found by the query is the one the history rows carry. So
 * MVK_GetPatchVersion has to fill that version before MVK_PutPatchHistory uses it.
 */
#include "startup/ui/upgrade_check.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/ui/screen_base.h"
#include "platform/code_signature.h"
#include "platform/odbc_connection.h"
#include "platform/utility_library.h"
#include "startup/ui/frm_data_load.h"

QString gPatchType = QStringLiteral("A");
QString gPatchServerVersion;
qint32 gPatchSize = 0;
QString gPatchAppVersion;
QString gPatchFileName = QStringLiteral("MorvekKiosk_Last.EXE");

QString gDbConnString;
QString gDbDriver;
QString gDbServer;
QString gDbPort;
QString gDbName;
QString gDbUser;
QString gDbPassword;
qint32 gDbOption = 4474938;
QString gDbCharset = QStringLiteral("euckr");

namespace {
const QString kModule = QStringLiteral("StartUp");
int gLoginTimeoutSeconds = 10;

// The function-local static is built on first use, so the opener can be set or asked for whatever
// the order in which other static objects start.
std::function<void()>& downloadOpener() {
    static std::function<void()> fn;
    return fn;
}

// Trimming makes a value of nothing but blanks count as empty, which the callers' isEmpty() tests
// and defaults rely on.
QString setting(const char* section, const char* key, const QString& def = QString()) {
    return QentaSetting(QString::fromLatin1(section), QString::fromLatin1(key), def).trimmed();
}

// The password never reaches a log line, also not inside a driver's message.
QString maskSecret(QString text) {
    // Replacing an empty text would put the mask around every character ("ab" would become
    // "****a****b****"), so an empty password leaves the message alone.
    if (gDbPassword.size() >= 1) text.replace(gDbPassword, QStringLiteral("****"));
    return text;
}

// Masks the description before the line is built, so driver texts can be handed in as they come.
// firstInstance picks which of the two shared utility objects reports the line.
void reportFailure(const QString& proc, const QString& description, int number, bool angled, bool firstInstance) {
    QString line = FormatErrorLine(kModule, proc, 0, number, maskSecret(description));
    // The formatted line opens with a two-character mark; that mark is swapped for the longer
    // "<e>" and the rest stays.
    if (angled) line.replace(0, 2, QStringLiteral("<e>"));
    (firstInstance ? gUtility() : gUtility2()).ReportError(line, 3, 2);
}

// "#,##0": a connection made within the same tick still writes its 0.
QString elapsedText(qint32 since) { return FormatGrouped(TickElapsed(since, GetTickCountSafe()), false); }

// Opens the patch server as both table routines do; false (after the log line and the box)
// when it cannot be reached.
bool openPatchServer(OdbcConnection& conn, const QString& proc) {
    MsgFileMS(QStringLiteral("[Svr1] ") + kModule + QStringLiteral("→") + proc);
    // Must come before the opening: ODBC_MySQL_CONN_OPEN works from the globals this call fills.
    // The clock starts after it, so the logged time covers the connection alone.
    ODBC_MySQL_CONN_STRING();
    const qint32 t0 = GetTickCountSafe();
    if (!ODBC_MySQL_CONN_OPEN(conn)) {
        MsgFileMS(QStringLiteral("[Svr1] ") + elapsedText(t0) + QStringLiteral("ms 경과. 서버와 연결 실패!"));
        PatchMessageBox(PatchBoxKind::Error, QStringLiteral("서버에 연결할 수 없습니다!"), QStringLiteral("패치 확인"));
        return false;
    }
    MsgFileMS(QStringLiteral("[Svr1] ") + elapsedText(t0) + QStringLiteral("ms 경과. 서버와 연결됨."));
    return true;
}

void logDone(qint32 t1) { MsgFileMS(QStringLiteral("[Svr1] ") + elapsedText(t1) + QStringLiteral("ms 경과. 데이터 처리 완료.")); }

QString queryError(const QSqlQuery& q) { return q.lastError().text(); }
// Gives 0 when the driver's native code is empty or not a number.
int queryErrorNumber(const QSqlQuery& q) { return q.lastError().nativeErrorCode().toInt(); }

// Reads Version and Result of section Patch, leaving gUtility2 on the file it was on.
void readPatchIni(QString* version, QString* result) {
    UtilityLibrary& u = gUtility2();
    // gUtility2 is shared and remembers its current file. Without putting the name back, later
    // reads and writes through it would land in Patch.ini.
    const QString remembered = u.FileName();
    u.SetFileName(ProgramPath(QStringLiteral("Patch.ini")));
    *version = u.ReadKey(QStringLiteral("Patch"), QStringLiteral("Version"), QString());
    *result = u.ReadKey(QStringLiteral("Patch"), QStringLiteral("Result"), QString());
    u.SetFileName(remembered);
}

void openDownloadWindow() {
    // A set opener replaces the window entirely. Otherwise exec() blocks until the window is
    // closed, so code after this call runs with the download window gone.
    if (downloadOpener()) {
        downloadOpener()();
        return;
    }
    frmDataLoad window;
    window.m_FirstActivated = true;
    window.m_DataLoadUpdateType = 0;
    window.exec();
}
}  // namespace

namespace PatchSettings {
QString DownloadHost() { return setting(kDownloadSection, "Host"); }
QString Publisher() { return setting(kDownloadSection, "Publisher"); }
QString TrustedRoots() {
    const QString roots = setting(kDownloadSection, "TrustedRoots");
    return roots.isEmpty() ? SystemTrustedRoots() : roots;
}
}  // namespace PatchSettings

bool PatchMessageBox(PatchBoxKind kind, const QString& text, const QString& title, QWidget* parent) {
    // A question here (the end of the program) has No for its default.
    const bool question = kind == PatchBoxKind::YesNo;
    return ShowMsgBox(question ? MsgBoxKind::YesNo : MsgBoxKind::OkError, text, title, parent, question);
}

void ODBC_MySQL_CONN_STRING() {
    gDbDriver = setting(PatchSettings::kServerSection, "Driver");
    if (gDbDriver.isEmpty()) gDbDriver = QStringLiteral("MariaDB Unicode");
    gDbServer = setting(PatchSettings::kServerSection, "Server");
    gDbPort = setting(PatchSettings::kServerSection, "Port");
    // "host:port" in Server works too (like the service host).
    const int colon = gDbServer.lastIndexOf(QLatin1Char(':'));
    // Splits only when Port is empty and there is exactly one colon, not in first place:
    // "host:3307" has its colon at 4 and gives server "host" and port "3307". An IPv6 address such
    // as "::1" has more colons and stays whole.
    if (gDbPort.isEmpty() && colon > 0 && !gDbServer.contains(QLatin1Char(']'), Qt::CaseSensitive) &&
        gDbServer.count(QLatin1Char(':')) == 1) {
        gDbPort = gDbServer.mid(colon + 1);
        gDbServer = gDbServer.left(colon);
    }
    gDbName = setting(PatchSettings::kServerSection, "Database", QStringLiteral("mgmt"));
    // Catches a key that is present but blank, which trimming turns into an empty name.
    if (gDbName.isEmpty()) gDbName = QStringLiteral("mgmt");
    gDbUser = setting(PatchSettings::kServerSection, "User");
    // A password may start or end with blanks: read it untrimmed.
    gDbPassword = QentaSetting(QString::fromLatin1(PatchSettings::kServerSection), QStringLiteral("Password"));
    gDbOption = 4474938;

    QString driver = gDbDriver;
    // A closing brace inside a braced ODBC value is written twice, or it would end the value
    // early: "a}b" goes out as "{a}}b}".
    driver.replace(QStringLiteral("}"), QStringLiteral("}}"));
    QStringList parts;
    parts << QStringLiteral("DRIVER={") + driver + QLatin1Char('}') << OdbcAttribute(QStringLiteral("SERVER"), gDbServer);
    if (!gDbPort.isEmpty()) parts << OdbcAttribute(QStringLiteral("PORT"), gDbPort);
    parts << OdbcAttribute(QStringLiteral("DATABASE"), gDbName) << OdbcAttribute(QStringLiteral("UID"), gDbUser)
          << OdbcAttribute(QStringLiteral("PWD"), gDbPassword) << QStringLiteral("OPTION=") + QString::number(gDbOption)
          << OdbcAttribute(QStringLiteral("CHARSET"), gDbCharset)
          // A server that takes the connection but never answers is given up after this.
          << QStringLiteral("CONN_TIMEOUT=") + QString::number(gLoginTimeoutSeconds);
    gDbConnString = parts.join(QLatin1Char(';'));
}

QString MaskedDbConnString() {
    QString s = gDbConnString;
    // Built by the same call as in the connection string, so the search text carries the same
    // quoting as the part to be hidden. gDbPassword must still be the one the string was built
    // with.
    const QString pwd = OdbcAttribute(QStringLiteral("PWD"), gDbPassword);
    s.replace(pwd, QStringLiteral("PWD=****"));
    return s;
}

// Takes effect when the connection string is next built; a string already built keeps the old
// time-out.
void SetPatchServerLoginTimeout(int seconds) { gLoginTimeoutSeconds = seconds; }
int PatchServerLoginTimeout() { return gLoginTimeoutSeconds; }

// Needs ODBC_MySQL_CONN_STRING to have run. A missing address is recorded as an error on the
// connection, so it leaves through the same log line as a failed opening.
bool ODBC_MySQL_CONN_OPEN(OdbcConnection& connection) {
    // Without an address the driver would try a local server of its own choosing.
    if (gDbServer.isEmpty())
        connection.setError(QStringLiteral("no patch server address in Qenta.ini [PatchServer] Server"), 0);
    else if (connection.open(gDbConnString))
        return true;
    LogWriteLines(FormatErrorLine(QStringLiteral("lib_DbAuthentication"), QStringLiteral("ODBC_MySQL_CONN_OPEN"), 0,
                                  connection.lastErrorNumber(), maskSecret(connection.lastError())));
    // Cleared only after the line above has read the error number and text.
    connection.clearErrors();
    return false;
}

bool MVK_GetPatchVersion(bool forced) {
    const QString proc = QStringLiteral("MVK_GetPatchVersion");
    OdbcConnection conn;
    if (!openPatchServer(conn, proc)) return false;
    const qint32 t1 = GetTickCountSafe();
    QString condition;
    // The development channel is tested first, so forced changes nothing while gPatchDevChannel is
    // set.
    if (gPatchDevChannel)
        condition = QStringLiteral("   And P_USE_DEV = 'T'");
    else if (forced)
        condition = QStringLiteral("   And P_USE_FORCE = 'T'");
    else
        condition = QStringLiteral("   And P_USE = 'T'");
    QSqlQuery q(conn.database());
    // Only the first row is read, and the descending P_AUTO order makes it the newest: of usable
    // rows 41 and 42, row 42 is taken.
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("Select * From MVK_Kiosk_PatchTB Where P_TYPE=?") + condition +
                   QStringLiteral(" Order By P_AUTO Desc"))) {
        reportFailure(proc, queryError(q), queryErrorNumber(q), false, false);
        return false;
    }
    q.addBindValue(OdbcText(gPatchType));
    if (!q.exec()) {
        reportFailure(proc, queryError(q), queryErrorNumber(q), false, false);
        return false;
    }
    // No matching row still ends in true and leaves both globals as they were. The caller clears
    // them first and recognises this case by the empty version.
    if (q.next()) {
        const QSqlRecord rec = q.record();
        gPatchServerVersion = OdbcToText(q.value(rec.indexOf(QStringLiteral("P_VERSION"))));
        gPatchSize = ToLongValue(q.value(rec.indexOf(QStringLiteral("P_SIZE"))));
    }
    // Releases the result before the connection beneath it is closed.
    q.finish();
    conn.close();
    logDone(t1);
    return true;
}

// Type, version and store name come from globals, so they must be set beforehand. An unreachable
// server shows the user a box here too.
bool MVK_PutPatchHistory(const QString& downProg, const QString& downOk) {
    const QString proc = QStringLiteral("MVK_PutPatchHistory");
    OdbcConnection conn;
    if (!openPatchServer(conn, proc)) return false;
    const qint32 t1 = GetTickCountSafe();
    // The row was written with the name cut to 40 bytes, so it is looked up by that name too.
    const QString branch = UtilityLibrary::LeftBytes(gStoreName, 40);
    QSqlQuery q(conn.database());
    q.setForwardOnly(true);
    // "E" changes the newest row of the same type, version and branch and adds none. Where no row
    // matches, nothing is written and the result is still true.
    if (downOk == QStringLiteral("E")) {
        if (!q.prepare(QStringLiteral("Select P_AUTO From MVK_Kiosk_PatchItemTB Where P_TYPE=? And P_VERSION=?"
                                      " And P_BRANCH=? And P_MAC=? Order By P_AUTO Desc LIMIT 1"))) {
            reportFailure(proc, queryError(q), queryErrorNumber(q), true, true);
            return false;
        }
        q.addBindValue(OdbcText(gPatchType));
        q.addBindValue(OdbcText(gPatchServerVersion));
        q.addBindValue(OdbcText(branch));
        q.addBindValue(OdbcText(QString()));
        if (!q.exec()) {
            reportFailure(proc, queryError(q), queryErrorNumber(q), true, true);
            return false;
        }
        if (q.next()) {
            const QVariant id = q.value(0);
            // Ends the first result before a second statement runs on the same connection, since
            // some ODBC drivers allow just one open result at a time.
            q.finish();
            QSqlQuery u(conn.database());
            if (!u.prepare(QStringLiteral("Update MVK_Kiosk_PatchItemTB Set P_DOWN_OK=? Where P_AUTO=?"))) {
                reportFailure(proc, queryError(u), queryErrorNumber(u), true, true);
                return false;
            }
            u.addBindValue(OdbcText(QStringLiteral("E")));
            u.addBindValue(id.toLongLong());
            if (!u.exec()) {
                reportFailure(proc, queryError(u), queryErrorNumber(u), true, true);
                return false;
            }
        }
    } else {
        if (!q.prepare(QStringLiteral("Insert Into MVK_Kiosk_PatchItemTB (P_TYPE, P_VERSION, P_BRANCH, P_COMP_NAME,"
                                      " P_MAC, P_OS, P_KIND, P_APP_PATH, P_DOWN_PROG, P_DOWN_OK)"
                                      " Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            reportFailure(proc, queryError(q), queryErrorNumber(q), true, true);
            return false;
        }
        // Binding is by position: these ten values must keep the order of the ten columns and
        // placeholders above. A new column needs a change in all three places.
        for (const QString& v : {gPatchType, gPatchServerVersion, branch, UtilityLibrary::LeftBytes(gStoreName, 100), QString(),
                                 QString(), QStringLiteral("unknown"), ProgramFolder(), downProg, downOk})
            q.addBindValue(OdbcText(v));
        if (!q.exec()) {
            reportFailure(proc, queryError(q), queryErrorNumber(q), true, true);
            return false;
        }
    }
    q.finish();
    conn.close();
    logDone(t1);
    return true;
}

void SetPatchDownloadOpener(std::function<void()> opener) { downloadOpener() = std::move(opener); }

bool MVK_자동_업그레이드(QWidget* loginWindow) {
    // Resets the state of an earlier check. A query without a row leaves the globals untouched, so
    // an old version would otherwise pass for a fresh answer.
    gPatchType = QStringLiteral("A");
    gPatchServerVersion.clear();
    gPatchSize = 0;
    gPatchAppVersion = GetAppVersion();

    // No patch server configured: the check is off, which is no fault to report.
    if (setting(PatchSettings::kServerSection, "Server").isEmpty()) {
        MsgFileMS(
            QStringLiteral("[Svr1] 패치 서버가 설정되지 않아 업그레이드 확인을 하지 않습니다. (Qenta.ini [PatchServer] Server)"));
        return false;
    }
    // Two cases end here: the query could not be made, or it ran and found no usable version.
    if (!MVK_GetPatchVersion(false) || gPatchServerVersion.isEmpty()) return false;

    QString iniVersion, iniResult;
    readPatchIni(&iniVersion, &iniResult);

    // Patch.ini does not name the server's version, so it is offered if it is newer than the
    // running one. An equal or older server version ends the check.
    if (iniVersion != gPatchServerVersion) {
        if (VersionCompare(gPatchServerVersion, gPatchAppVersion) != 1) return false;
        // A newer version: the download window takes over from the login window.
        if (loginWindow) loginWindow->hide();
        // Lets the hiding of the login window be processed before the modal window takes over.
        DoEvents();
        gPatchFileName = QStringLiteral("MorvekKiosk_Last.EXE");
        openDownloadWindow();
        return true;
    }
    // From here on Patch.ini names the server's version. If the program has it as well, the
    // install took effect and nothing is left to do.
    if (gPatchServerVersion == gPatchAppVersion) return false;
    // Also keeps the error from being recorded again: the "Error" written below makes the next
    // check stop here, until something writes "Success" once more.
    if (iniResult != QStringLiteral("Success")) return false;

    // The installer ran, yet the program still has another version.
    UtilityLibrary& u = gUtility2();
    const QString remembered = u.FileName();
    u.SetFileName(ProgramPath(QStringLiteral("Patch.ini")));
    u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("Error"));
    u.SetFileName(remembered);
    // The result is not used: the check answers false whether or not a history row was marked.
    MVK_PutPatchHistory(QString(), QStringLiteral("E"));
    return false;
}
