#pragma once
// The upgrade check run after every successful sign-in: the patch server (a MariaDB/MySQL
// database reached through ODBC), the version rule, the decision over Patch.ini and the
// download history rows.
#include <QString>
#include <functional>

#include "startup/version_rules.h"

class QWidget;
class OdbcConnection;

// ---- Upgrade state of the last check (read by the download window) -------------------------
extern QString gPatchType;           // "A"
extern QString gPatchServerVersion;  // newest usable P_VERSION, "" when none
extern qint32 gPatchSize;            // its P_SIZE
extern QString gPatchAppVersion;     // GetAppVersion()
extern QString gPatchFileName;       // "MorvekKiosk_Last.EXE"

// ---- Patch-server connection (rebuilt from Qenta.ini before every connection) --------------
extern QString gDbConnString;  // holds the password: never log it, use MaskedDbConnString()
extern QString gDbDriver;
extern QString gDbServer;
extern QString gDbPort;
extern QString gDbName;
extern QString gDbUser;
extern QString gDbPassword;
extern qint32 gDbOption;    // 4474938
extern QString gDbCharset;  // "euckr": texts cross the connection in EUC-KR

// Qenta.ini names of the upgrade settings.
namespace PatchSettings {
inline const char* kServerSection = "PatchServer";      // Server, Port, Database, User, Password, Driver
inline const char* kDownloadSection = "PatchDownload";  // Host, Publisher, TrustedRoots
QString DownloadHost();
QString Publisher();
QString TrustedRoots();  // default: the system's bundle
}  // namespace PatchSettings


// Builds gDbConnString and its parts from the settings.
void ODBC_MySQL_CONN_STRING();
// gDbConnString with the password written "****".
QString MaskedDbConnString();
// Opens the connection with gDbConnString; on failure writes its error line and gives false.
// A server that does not answer is given up after the login time-out.
bool ODBC_MySQL_CONN_OPEN(OdbcConnection& connection);
// Seconds the driver waits for the patch server to answer a connection (10; tests shorten it).
void SetPatchServerLoginTimeout(int seconds);
int PatchServerLoginTimeout();

// Fills gPatchServerVersion and gPatchSize from the newest usable row. False when the patch
// server cannot be reached (after telling the user) or the query fails.
bool MVK_GetPatchVersion(bool forced);
// Adds a download history row; with downOk "E" marks the newest matching row instead.
bool MVK_PutPatchHistory(const QString& downProg, const QString& downOk);

// The check. Returns true when the download window was shown and closed without ending the
// program (it hides the login window first; the caller goes on with the sign-in and closes
// the login window); false when nothing was downloaded. Without a patch server in Qenta.ini
// the check is off: one day-log line, no message.
bool MVK_자동_업그레이드(QWidget* loginWindow);

// Opens the download window modally (frmDataLoad). Tests may replace it; nullptr restores.
void SetPatchDownloadOpener(std::function<void()> opener);

// A message box of the upgrade code with its own title (answered by the screen base's test
// hook when one is set). Returns true for Yes / OK.
enum class PatchBoxKind { Error, YesNo };
bool PatchMessageBox(PatchBoxKind kind, const QString& text, const QString& title, QWidget* parent = nullptr);
