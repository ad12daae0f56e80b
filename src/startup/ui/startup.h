#pragma once
// The program's entry point: fixes the start values, refuses a second copy, prunes the logs
// and shows the login window.
#include <QString>

namespace StartUp {
// Returns false when the program must end at once (second copy, or nothing was shown).
bool Main();
// Reads the command line into gNoForceUpgrade; true when it ran to its end.
bool Main_Command_Argument_취득();

// True when one blank-separated token of the command text equals "-noforceupgrade" ignoring
// case (consecutive blanks give empty tokens; a token is compared whole).
bool HasNoForceUpgradeToken(const QString& commandText);
// The arguments after the program name joined by single blanks.
QString CommandLineText();
// Window units (1/1440 inch) per pixel at the given dots per inch, as the nearest whole number.
int TwipsPerPixel(double dotsPerInch);
// major "." minor ".0." revision " #11".
QString BuildAppVersion(int major, int minor, int revision);

// Holds the per-user lock of the running copy; false when another copy holds it. The lock is a
// kernel file lock in the folder of the user's key and settings store (SecretKeyFolder(), mode
// 0700), one for the user whatever the environment of the start, so a copy that crashed leaves
// nothing stuck. A folder or lock file that is not the user's own is never used: where the
// environment names no folder that can be the user's own (another user's HOME kept by su -p or
// sudo, say), the lock is in the settings folder of the home the system records for the user
// (RecordedSettingsFolder()), with a day-log line; where neither can be had, the start goes on
// without the lock, with a day-log line.
bool AcquireSingleInstance();
// Where the lock is (or would be) taken.
QString InstanceLockPath();
}  // namespace StartUp
