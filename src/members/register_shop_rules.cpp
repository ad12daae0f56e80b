/*
 * Turns the in-store registration's inputs into request texts and the service's replies into
 * records, without touching a widget. Reading covers the grades and the phone check;
 * ComputePreview and the two captions give the points shown beforehand. FirstStep decides which
 * registration applies: a full member goes through MemberAddPath and MemberAddBody, an associate
 * through AssociateBody. The CallSigns functions list the words by which the matching replies are
 * judged.
 */
#include "members/register_shop_rules.h"

#include <cmath>
#include <limits>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "members/member_form_rules.h"

using namespace member_forms;

namespace store_reg {

QVector<GradeRecord> ReadGrades(const QString& reply) {
    QVector<GradeRecord> out;
    // The tag order fixes the positions r[0] to r[6] below, which in turn follow the field order
    // of GradeRecord. Change all three together.
    const QStringList tags = {QStringLiteral("num"),  QStringLiteral("levelnum"), QStringLiteral("levelname"),
                              QStringLiteral("cash"), QStringLiteral("card"),     QStringLiteral("cashcard"),
                              QStringLiteral("point")};
    for (const QStringList& r : ReadTaggedRecords(reply, QStringLiteral("menubrrs"), tags))
        out.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
    return out;
}

QString ThresholdText(const QString& point) {
    const double v = FigureValue(point);
    if (v == 0) return QString();
    // Rounded to a whole number first, so "50000" shows as "50,000". When no exact whole number
    // results, the text is shown as it came.
    const std::optional<qint64> whole = ExactWhole(std::round(v));
    return whole ? FormatThousands(*whole) : point;
}

PhoneCheckReply ReadPhoneCheck(const QString& reply) {
    PhoneCheckReply r;
    // The first marker found decides. A reply with neither marker keeps the default kind,
    // AccountExists, so unexpected text is not taken for a new person.
    if (HasMarker(reply, QStringLiteral("매장있음")))
        r.kind = PhoneCheck::InShop;
    else if (HasMarker(reply, QStringLiteral("없습니당")))
        r.kind = PhoneCheck::NewPerson;
    r.savings = ReadTaggedRecords(reply, QStringLiteral("saving"), {QStringLiteral("savingre"), QStringLiteral("savingpo")});
    // The has flags keep a missing tag apart from one that came empty.
    r.hasPointz = GetTagValue(reply, QStringLiteral("pointz"), r.pointz);
    r.hasName = GetTagValue(reply, QStringLiteral("name"), r.name);
    r.hasBirthday = GetTagValue(reply, QStringLiteral("birthday"), r.birthday);
    r.hasSex = GetTagValue(reply, QStringLiteral("sex"), r.sex);
    return r;
}

namespace {
// A figure that leaves 32 bits counts as 0.
bool Fits32(double v) {
    return std::isfinite(v) && v >= double(std::numeric_limits<qint32>::min()) && v <= double(std::numeric_limits<qint32>::max());
}
}  // namespace

Preview ComputePreview(const QString& amount, const QString& rate, const QString& past) {
    Preview p;
    const double accrual = std::floor(FieldNumber(amount) * (FieldNumber(rate) / 100.0));
    // The range test comes before the cast because converting a double outside the 32-bit range is
    // undefined in C++.
    p.accrual = Fits32(accrual) ? qint32(accrual) : 0;
    // Builds on the accrual as floored: 12,350 at 3 percent is 370.5, so 370, and with 130.5 from
    // the past the sum 500.5 becomes 500. An accrual that did not fit enters here as 0.
    const double total = std::nearbyint(double(p.accrual) + FieldNumber(past));  // halves to even
    p.total = Fits32(total) ? qint32(total) : 0;
    return p;
}

QString AccrualCaption(qint32 accrual) {
    return QStringLiteral("적립예정 : ") + FormatThousands(accrual) + QStringLiteral("P\n");
}
QString TotalCaption(qint32 total) {
    return QStringLiteral("과거 적립건과 함께 ") + FormatThousands(total) + QStringLiteral("P 가 적립예정.");
}

CreateStep FirstStep(const MemberInput& in) {
    // The length counts only while the password field is shown. This check comes first, so a short
    // password is reported even when the phone is wrong too.
    if (in.passwordShown && in.password.size() < 4) return CreateStep::ShortPassword;
    QString a, b, c;
    // A result of 2 from the split is the one accepted as a mobile number; the three pieces
    // themselves are not used.
    if (SplitPhoneNumber(PhoneDigits(in.phone), a, b, c) != 2) return CreateStep::NotMobile;
    // A mobile number without a name or without a birthday still registers, but as an associate.
    if (in.name.isEmpty() || in.birthday.isEmpty()) return CreateStep::Associate;
    return CreateStep::Member;
}

QString MemberAddBody(const MemberInput& in) {
    RequestBody b;
    b.add(QStringLiteral("name"), in.name)
        .add(QStringLiteral("birthday"), in.birthday)
        .add(QStringLiteral("sex"), in.male ? QStringLiteral("남성") : QStringLiteral("여성"))
        .add(QStringLiteral("levelname"), in.levelname)
        .add(QStringLiteral("levelnum"), in.levelnum)
        .add(QStringLiteral("levelfrozen"), YN(in.levelFrozen))
        .add(QStringLiteral("snst"), SnsText(in.insta, in.facebook, in.blog, in.other))
        .add(QStringLiteral("birthcheck"), in.solar ? QStringLiteral("양력") : QStringLiteral("음력"))
        .add(QStringLiteral("loginpw"), in.passwordShown ? in.password : QString())
        .add(QStringLiteral("pwsmsyn"), YN(in.passwordSms));
    // The code goes along only in mode 0, the mode for which MemberAddPath picks the other
    // endpoint. Path and body must therefore be built from the same confirmMode.
    if (in.confirmMode == 0) b.add(QStringLiteral("confirm"), in.code);
    // Any payKind other than 1 or 2 is sent as cash.
    const QString pay = in.payKind == 1   ? QStringLiteral("카드")
                        : in.payKind == 2 ? QStringLiteral("현금영수증")
                                          : QStringLiteral("현금");
    b.add(QStringLiteral("totalPrice"), in.totalPrice)
        .add(QStringLiteral("pointcheck"), YN(in.pointGift))
        .add(QStringLiteral("paytype"), pay)
        .add(QStringLiteral("memot"), MemoToServer(in.memo))
        .add(QStringLiteral("phonet"), PhoneDigits(in.phone));
    return b.text();
}

QString MemberAddPath(int confirmMode) {
    return confirmMode == 0 ? QStringLiteral("/program/MemberAddNoSec.php")
                            : QStringLiteral("/program/MemberAddNoSecNoConfirm.php");
}

QString AssociateBody(const QString& phone, const QString& memo) {
    // The memo as typed, with the line breaks a text box of the platform gives.
    QString typed = memo;
    // Reducing CR LF to LF first keeps an existing pair from growing into CR CR LF in the second
    // replacement. Unlike MemberAddBody, this request carries real line breaks instead of the
    // marker.
    typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return RequestBody()
        .add(QStringLiteral("phonet"), PhoneDigits(phone))
        .add(QStringLiteral("SavingText"), QStringLiteral("0"))
        .add(QStringLiteral("memotext"), typed)
        .text();
}

CallSigns MemberAddSigns() {
    // Only the last word is marked Done. Because it is tested last, a reply that also holds one of
    // the earlier words is not counted as a new registration.
    return {.word = QStringLiteral("완료"),
            .order = {{QStringLiteral("문자열틀림")}, {QStringLiteral("있음")}, {QStringLiteral("완료"), ChangeOutcome::Done}}};
}

CallSigns AssociateAddSigns() {
    return {.word = QStringLiteral("성공"),
            .refusals = {QStringLiteral("이미가입")},
            .order = {{QStringLiteral("코드있어")}, {QStringLiteral("성공"), ChangeOutcome::Done}},
            // The endpoint's "코드있어" carries the join code sent before.
            .data = {QStringLiteral("code")}};
}

CallSigns CodeSendSigns() {
    return {.word = QStringLiteral("성공"), .order = {{QStringLiteral("있음")}, {QStringLiteral("성공"), ChangeOutcome::Done}}};
}

}  // namespace store_reg
