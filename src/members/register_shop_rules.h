#pragma once
// The in-store registration's rules, free of widgets: the grades and phone check it reads, the
// points preview, and the registrations it sends.
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/change_outcome.h"

namespace store_reg {
// One grade of /program/MemberLevelLoading.php.
struct GradeRecord {
    QString num, levelnum, levelname, cash, card, cashcard, point;
};
QVector<GradeRecord> ReadGrades(const QString& reply);
// "#,###" of the threshold (0 gives an empty text).
QString ThresholdText(const QString& point);

// The phone check's reading.
enum class PhoneCheck { InShop, NewPerson, AccountExists };
struct PhoneCheckReply {
    PhoneCheck kind = PhoneCheck::AccountExists;
    QVector<QStringList> savings;  // savingre, savingpo
    QString pointz;                // empty when missing
    bool hasPointz = false;
    QString name, birthday, sex;
    bool hasName = false, hasBirthday = false, hasSex = false;
};
PhoneCheckReply ReadPhoneCheck(const QString& reply);

// Preview: accrual = floor(amount * (rate / 100)) as 32 bits; total = accrual + past rounded
// half to even; an overflowing step gives 0.
struct Preview {
    qint32 accrual = 0;
    qint32 total = 0;
};
Preview ComputePreview(const QString& amount, const QString& rate, const QString& past);
QString AccrualCaption(qint32 accrual);  // "적립예정 : " #,##0 "P" LF
QString TotalCaption(qint32 total);      // "과거 적립건과 함께 " #,##0 "P 가 적립예정."

// The creation's inputs.
struct MemberInput {
    QString name, birthday, phone;  // phone as typed
    bool male = true;
    QString levelname, levelnum;
    bool levelFrozen = false;
    bool insta = false, facebook = false, blog = false, other = false;
    bool solar = true;
    bool passwordShown = false;
    QString password;
    bool passwordSms = false;
    int confirmMode = 0;
    QString code;
    QString totalPrice = QStringLiteral("0");
    bool pointGift = false;
    int payKind = 0;
    QString memo;
};
// What the creation does first, in its order of checks.
enum class CreateStep { ShortPassword, NotMobile, Associate, Member };
CreateStep FirstStep(const MemberInput& in);
QString MemberAddBody(const MemberInput& in);
QString MemberAddPath(int confirmMode);
QString AssociateBody(const QString& phone, const QString& memo);

// The answers, among the service's words only, each in the order its markers are tested: the
// creation's "문자열틀림" (a wrong code), "있음" (an account exists: registered), "완료"; the
// associate's "코드있어" (an account exists), "성공", with "이미가입" its refusal; the code's
// "있음" (a code went out before: the resend question), "성공".
CallSigns MemberAddSigns();
CallSigns AssociateAddSigns();
CallSigns CodeSendSigns();
}  // namespace store_reg
