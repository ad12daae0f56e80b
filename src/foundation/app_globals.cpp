/*
 * Gives the header's extern variables their one definition and their defaults, which hold until
 * other code assigns them.
 */
#include "foundation/app_globals.h"

bool gNoForceUpgrade = false;
bool gInIDE = false;
bool gPatchDevChannel = false;
int gTwipsPerPixelX = 15;
int gTwipsPerPixelY = 15;
// In twips: 1022 pixels at 15 each make 15330; the literal 15 does not follow a later change to
// gTwipsPerPixelX.
int gMdiClientWidth = 15 * 1022;
int gMdiClientHeight = 15 * 654;
QString gSep1 = QStringLiteral("◈");
QString gSep2 = QStringLiteral("◈");
QString gSkinPath;
QString gMenuImagePath;
QString gAppVersion;

QString gServerBaseUrl;
QString gLoginID;
QString gLoginPassWord;
QString gStoreName;
QString gStoreNumber;
QString gStoreQrUrl;
double gMvkPointRateCash = 0;
double gMvkPointRateCard = 0;
double gMvkPointRateCashCard = 0;

QStringList gMemberLevelNames;
QVector<QStringList> gCouponTable;
