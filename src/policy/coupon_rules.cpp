/*
 * Turns coupon replies into records, grid cells and editor values, and turns an edited pane back
 * into request bodies. A list reply goes through ReadCouponList to CouponListCells, one grid row
 * per record, while a single coupon's reply goes through ApplyOneCoupon, which overwrites only
 * what the reply holds. On the way out SaveRefusal judges the pane, SaveRecord makes the record
 * and InsertBody or UpdateBody writes it. SaveRecord checks nothing itself, so the refusal has to
 * be asked first. No state is kept between calls: the caller holds the pane and the editCheck
 * text.
 */
#include "policy/coupon_rules.h"

#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"

namespace coupon_policy {

namespace {
const QString kY = QStringLiteral("Y");
const QString kCouponList = QStringLiteral("menubrrs");

QString YN(bool on) { return on ? kY : QStringLiteral("N"); }

// The unit is what carries the kind on the wire: ApplyOneCoupon looks for "%" to tell a rate from
// money. An empty amount with rate set gives "0%", and "500" without it gives "500원".
QString WithUnit(const QString& amount, bool rate) {
    return (amount.isEmpty() ? QStringLiteral("0") : amount) + (rate ? QStringLiteral("%") : QStringLiteral("원"));
}

// Holds the fields both bodies share, so a new field is added here once. It returns the builder it
// was given, which lets the callers chain text(). The record's num, couponname2 and editcheck are
// not sent.
RequestBody& AddFields(RequestBody& b, const CouponRecord& r) {
    return b.add(QStringLiteral("couponname"), LfToBlank(r.couponname))
        .add(QStringLiteral("discountYN"), r.discountYN)
        .add(QStringLiteral("discount"), r.discount)
        .add(QStringLiteral("discountText"), r.discountText)
        .add(QStringLiteral("savingYN"), r.savingYN)
        .add(QStringLiteral("saving"), r.saving)
        .add(QStringLiteral("giftYN"), r.giftYN)
        .add(QStringLiteral("giftText"), r.giftText)
        .add(QStringLiteral("timeText"), r.timeText)
        .add(QStringLiteral("time1"), r.time1)
        .add(QStringLiteral("time2"), r.time2)
        .add(QStringLiteral("USE"), r.USE);
}
}  // namespace

QStringList PeriodItems() {
    return {QStringLiteral("당일"), QStringLiteral("7일"), QStringLiteral("15일"), QStringLiteral("30일"),
            QStringLiteral("날짜선택")};
}

// The order must match PeriodItems: index 3 is "30일" there and "30" here. QStringList::value gives
// an empty text for an index outside the list, such as the -1 of a list with nothing chosen.
QString PeriodCodeOfItem(int index) {
    static const QStringList codes = {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("30"),
                                      QStringLiteral("D")};
    return codes.value(index);
}

int PeriodItemOfCode(const QString& code) {
    // The bound is the length of the code list in PeriodCodeOfItem; a code added there is not
    // found until the bound grows with it.
    for (int i = 0; i < 5; ++i)
        if (PeriodCodeOfItem(i) == code) return i;
    return -1;
}

QVector<CouponRecord> ReadCouponList(const QString& reply) {
    // The tag order here fixes the indexes f[0] to f[11] below, so a tag that is added or moved
    // needs the same change in the loop. discountText is not among the tags and stays empty, so a
    // record from the list is not enough for a save body.
    const QVector<QStringList> rows = ReadTaggedRecords(
        reply, kCouponList,
        {QStringLiteral("num"), QStringLiteral("couponname"), QStringLiteral("USE"), QStringLiteral("discountYN"),
         QStringLiteral("discount"), QStringLiteral("savingYN"), QStringLiteral("saving"), QStringLiteral("giftYN"),
         QStringLiteral("giftText"), QStringLiteral("timeText"), QStringLiteral("time1"), QStringLiteral("time2")});
    QVector<CouponRecord> out;
    out.reserve(rows.size());
    for (const QStringList& f : rows) {
        CouponRecord r;
        r.num = f[0];
        r.couponname = f[1];
        r.USE = f[2];
        r.discountYN = f[3];
        r.discount = f[4];
        r.savingYN = f[5];
        r.saving = f[6];
        r.giftYN = f[7];
        r.giftText = f[8];
        r.timeText = f[9];
        r.time1 = f[10];
        r.time2 = f[11];
        out.append(r);
    }
    return out;
}

QDate ReadServiceDate(const QString& text) {
    // Blanks are trimmed before the cut, or they would use up some of the ten places of the date.
    // "2024/03/05 12:30" is cut to "2024/03/05" and then read as "2024-03-05".
    QString t = text.trimmed().left(10);
    t.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

// An invalid date gives an empty text, so an unset picker goes out as an empty time1 or time2.
QString WriteServiceDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

namespace {
QString DateCell(const QString& text) {
    const QDate d = ReadServiceDate(text);
    // A text that is no readable date is shown as it came instead of leaving the cell empty;
    // "2024-03-05" becomes "24.03.05".
    return d.isValid() ? d.toString(QStringLiteral("yy.MM.dd")) : text;
}
}  // namespace

QString PeriodCell(const QString& timeText, const QString& time1, const QString& time2) {
    if (timeText == QStringLiteral("D")) return DateCell(time1) + QStringLiteral(" ~\r\n") + DateCell(time2);
    if (timeText == QStringLiteral("0")) return QStringLiteral("당일");
    // Takes day counts the period list does not offer as well: "60" gives "60일간".
    return timeText + QStringLiteral("일간");
}

// The order is the grid's column order. An amount or product shows only while its flag is "Y",
// though the record still holds it, and amounts keep the unit they came with.
QStringList CouponListCells(const CouponRecord& r) {
    return {r.num,
            r.couponname,
            r.USE == kY ? QStringLiteral("진행중") : QStringLiteral("진행중지"),
            r.discountYN == kY ? r.discount : QString(),
            r.savingYN == kY ? r.saving : QString(),
            r.giftYN == kY ? r.giftText : QString(),
            PeriodCell(r.timeText, r.time1, r.time2),
            QStringLiteral("→")};
}

QVector<QStringList> CouponListRows(const QString& reply) {
    QVector<QStringList> rows;
    for (const CouponRecord& r : ReadCouponList(reply)) rows.append(CouponListCells(r));
    return rows;
}

QString WithoutUnits(const QString& amount) {
    // QString::remove works in place, hence the copy. Thousands commas stay: "1,000원" becomes
    // "1,000", which AmountRefusal takes in the money kind.
    QString s = amount;
    return s.remove(QStringLiteral("원")).remove(QLatin1Char('%'));
}

// Values without a tag in the reply survive from before, so a pane that last held another coupon
// has to be reset by the caller first. The shared v is used only after its own tag was found, so
// one field's text cannot slip into the next.
void ApplyOneCoupon(const QString& reply, CouponPane& pane, QString& editCheck) {
    QString v;
    if (GetTagValue(reply, QStringLiteral("couponname"), v)) pane.name = v;
    GetTagValue(reply, QStringLiteral("editcheck"), editCheck);
    if (GetTagValue(reply, QStringLiteral("discountYN"), v)) pane.discountOn = v == kY;
    // The kind comes first: choosing it resets the amount.
    if (GetTagValue(reply, QStringLiteral("discount"), v)) {
        // The "%" has to be looked for before WithoutUnits removes it: "10%" gives a rate of "10",
        // "1000원" a money amount of "1000".
        pane.discountRate = v.contains(QLatin1Char('%'));
        pane.discountAmount = WithoutUnits(v);
    }
    if (GetTagValue(reply, QStringLiteral("discounText"), v)) pane.discountMemo = v;
    if (GetTagValue(reply, QStringLiteral("savingYN"), v)) pane.savingOn = v == kY;
    if (GetTagValue(reply, QStringLiteral("saving"), v)) {
        pane.savingRate = v.contains(QLatin1Char('%'));
        pane.savingAmount = WithoutUnits(v);
    }
    if (GetTagValue(reply, QStringLiteral("giftYN"), v)) pane.giftOn = v == kY;
    if (GetTagValue(reply, QStringLiteral("giftText"), v)) pane.giftName = v;
    if (GetTagValue(reply, QStringLiteral("timeText"), v)) {
        if (v == QStringLiteral("D")) {
            pane.period = v;
            QString t;
            // The pickers change only for a date that can be read; otherwise they keep their
            // earlier value although the period is already "D".
            if (GetTagValue(reply, QStringLiteral("time1"), t) && ReadServiceDate(t).isValid()) pane.from = ReadServiceDate(t);
            if (GetTagValue(reply, QStringLiteral("time2"), t) && ReadServiceDate(t).isValid()) pane.to = ReadServiceDate(t);
        } else {
            // A code the list does not offer (60 days) is kept, so an unchanged save sends it back.
            pane.period = v.isEmpty() ? QStringLiteral("0") : v;
        }
    }
    if (GetTagValue(reply, QStringLiteral("USE"), v)) pane.inUse = v == kY;
}

// The checks run in order and the first refusal is returned, so the user sees one message at a
// time.
QString SaveRefusal(const CouponPane& pane, bool change, const QString& editCheck) {
    if (pane.name.isEmpty()) return QStringLiteral("쿠폰명은 필수 입력 입니다!");
    // Only stopping such a coupon is refused; its other changes go on to the checks below.
    if (change && editCheck == QStringLiteral("X") && !pane.inUse)
        return QStringLiteral("해당 쿠폰을 지급하는 SNS 이벤트가 있습니다.\n수정하시려면 해당 이벤트에서 쿠폰을 제거하세요.");
    // The name comes back in the coupon lists and in a member's coupons and ledgers; the other
    // texts only in the coupon's own record.
    const ReplyMarks own{CouponRecordTags(), {kCouponList}};
    const QList<QPair<QString, QString>> texts = CouponTexts(pane);
    // The name is entry 0 of CouponTexts and is held against more marks than the rest. The other
    // texts are checked only when the name passed, so its refusal is not overwritten.
    QString mark = RecordMarkRefusalOf(texts.mid(0, 1), own + MarksOf(StoredText::CouponName));
    if (mark.isEmpty()) mark = RecordMarkRefusalOf(texts.mid(1), own);
    if (!mark.isEmpty()) return mark;
    // Both amounts are checked even while their switch is off, because SaveRecord sends them
    // either way.
    const QString discount = AmountRefusal(QStringLiteral("할인"), pane.discountAmount, pane.discountRate, true);
    if (!discount.isEmpty()) return discount;
    return AmountRefusal(QStringLiteral("적립"), pane.savingAmount, pane.savingRate, true);
}

// SaveRefusal takes the first entry as the name, so a further text belongs after it; it is then
// checked against the record's marks.
QList<QPair<QString, QString>> CouponTexts(const CouponPane& pane) {
    return {{QStringLiteral("쿠폰명"), pane.name},
            {QStringLiteral("할인 안내문구"), pane.discountMemo},
            {QStringLiteral("상품명"), pane.giftName}};
}

QStringList CouponRecordTags() {
    return {QStringLiteral("num"),       QStringLiteral("couponname"),  QStringLiteral("couponname2"),
            QStringLiteral("editcheck"), QStringLiteral("USE"),         QStringLiteral("discountYN"),
            QStringLiteral("discount"),  QStringLiteral("discounText"), QStringLiteral("savingYN"),
            QStringLiteral("saving"),    QStringLiteral("giftYN"),      QStringLiteral("giftText"),
            QStringLiteral("timeText"),  QStringLiteral("time1"),       QStringLiteral("time2")};
}

QString AmountRefusal(const QString& what, const QString& amount, bool rateKind, bool emptyAllowed) {
    NumberRule rule;
    rule.what = what;
    rule.emptyAllowed = emptyAllowed;
    rule.thousands = !rateKind;
    const QString t = amount.trimmed();
    // The point is looked for only in the rate kind. In the money kind "7.5" goes to the number
    // rule whole and is refused there.
    const int point = rateKind ? int(t.indexOf(QLatin1Char('.'))) : -1;
    if (point < 0) return ReadTypedNumber(t, rule).refusal;
    // "7.5": digits on both sides of the one point; an empty side is read as the whole text,
    // which no number rule takes.
    rule.emptyAllowed = false;
    // The split is at the first point, so "1.2.3" gives "1" and "2.3", and the second part is
    // refused for the point still in it.
    for (const QString& part : {t.left(point), t.mid(point + 1)}) {
        const QString refusal = ReadTypedNumber(part.isEmpty() ? t : part, rule).refusal;
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

CouponRecord SaveRecord(const CouponPane& pane) {
    CouponRecord r;
    r.couponname = pane.name;
    r.discountYN = YN(pane.discountOn);
    r.discount = WithUnit(pane.discountAmount, pane.discountRate);
    r.discountText = pane.discountMemo;
    r.savingYN = YN(pane.savingOn);
    r.saving = WithUnit(pane.savingAmount, pane.savingRate);
    r.giftYN = YN(pane.giftOn);
    r.giftText = pane.giftName;
    r.timeText = pane.period;
    // For the other periods time1 and time2 stay empty and are sent that way, whatever the pickers
    // show.
    if (pane.period == QStringLiteral("D")) {
        r.time1 = WriteServiceDate(pane.from);
        r.time2 = WriteServiceDate(pane.to);
    }
    r.USE = YN(pane.inUse);
    return r;
}

QString InsertBody(const CouponRecord& r) {
    RequestBody b;
    return AddFields(b, r).text();
}

QString UpdateBody(const QString& numt, const CouponRecord& r) {
    RequestBody b;
    // The coupon's number travels under its own key and comes from the argument; the record's num
    // is not read.
    b.add(QStringLiteral("numt"), numt);
    return AddFields(b, r).text();
}

// Sees single keys, not pasted text, so the finished box still needs AmountRefusal.
bool AmountKeyPasses(const QString& typed, bool rateKind, const QString& boxText) {
    if (typed.isEmpty()) return true;
    const QChar c = typed.at(0);
    // Stands before the length test, so a text starting with a control character passes whatever
    // its length.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;  // Enter, Tab, Backspace, editing commands
    if (typed.size() != 1) return false;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
    // boxText is the text before this key: "." passes on "7" but not on "7.5".
    return rateKind && c == QLatin1Char('.') && !boxText.contains(QLatin1Char('.'));
}

}  // namespace coupon_policy
