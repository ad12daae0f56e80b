#pragma once
// The version rule of the upgrade check, and how it writes its figures.
#include <QString>

// "1.0.0.1": major "." minor ".0." revision of the program's version.
QString GetAppVersion();
// 1 when a is newer than b, -1 when older, 0 when equal (parts compared as zero-padded texts).
qint32 VersionCompare(const QString& a, const QString& b);

// "#,###" (zeroAsEmpty) or "#,##0": digits grouped by three with ",".
QString FormatGrouped(qint64 value, bool zeroAsEmpty);
