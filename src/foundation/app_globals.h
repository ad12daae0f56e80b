#pragma once
// Process-wide values: the start values fixed once by the program start, and the login
// state filled by the sign-in. Every screen reads them.
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/program_folder.h"

// Start values.
extern bool gNoForceUpgrade;
extern bool gInIDE;
extern bool gPatchDevChannel;
extern int gTwipsPerPixelX;
extern int gTwipsPerPixelY;
extern int gMdiClientWidth;
extern int gMdiClientHeight;
extern QString gSep1;
extern QString gSep2;
extern QString gSkinPath;
extern QString gMenuImagePath;
extern QString gAppVersion;

// Login state (the ID, password and shop name are emptied at logout).
extern QString gServerBaseUrl;
extern QString gLoginID;
extern QString gLoginPassWord;
extern QString gStoreName;
extern QString gStoreNumber;
extern QString gStoreQrUrl;
extern double gMvkPointRateCash;
extern double gMvkPointRateCard;
extern double gMvkPointRateCashCard;

// Look-up tables loaded at login.
extern QStringList gMemberLevelNames;
// Rows of four texts: coupon name, second name, coupon number, description.
extern QVector<QStringList> gCouponTable;
