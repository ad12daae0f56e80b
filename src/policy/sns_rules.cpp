/*
 * Turns the service's tagged replies into SNS event and request records, grid rows and pane
 * values, and turns pane values back into the bodies that are sent. Nothing is remembered between
 * calls: each function works from its arguments alone. The position of a benefit in BenefitItems
 * and the state letters S, Y, F and N tie the readers, the checks and the body builders together.
 * The body builders check nothing themselves, so EventSaveRefusal or StateChangeRefusal has to be
 * asked before a body is built.
 */
#include "policy/sns_rules.h"

#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"

namespace sns_policy {

namespace {
// LfToMarker writes this literal and MarkerToLf looks for the same one, so stored texts read back
// correctly only while both share the constant.
const QString kMarker = QStringLiteral("!줄바꿈!");
const QString kY = QStringLiteral("Y");
// The two list names differ by a single final letter. Swapping them would make a reader look for
// the other list's records.
const QString kEventList = QStringLiteral("menubrrs");
const QString kRequestList = QStringLiteral("menubrr");

// A line feed as the marker; a carriage return before it travels unchanged.
QString LfToMarker(const QString& text) {
    // Works on a copy because replace changes the string in place. "a", CR, LF, "b" becomes "a",
    // CR, the marker, "b", and MarkerToLf restores exactly that.
    QString s = text;
    return s.replace(QLatin1Char('\n'), kMarker);
}
// A marker typed by hand cannot be told from one LfToMarker wrote, so it comes back as a line feed
// too.
QString MarkerToLf(const QString& text) {
    QString s = text;
    return s.replace(kMarker, QStringLiteral("\n"));
}

// Shared by the insert and the update so that both send the same nine fields in the same order.
// Returns the body it was given, which lets the caller go straight on to text(). A benefit index
// outside the list gives an empty Gift, because value() does not fail on a bad index.
RequestBody& AddEventFields(RequestBody& b, const EventPane& p) {
    return b.add(QStringLiteral("SNSname"), LfToBlank(p.snsName))
        .add(QStringLiteral("EventName"), LfToBlank(p.eventName))
        .add(QStringLiteral("Gift"), BenefitItems().value(p.benefit))
        .add(QStringLiteral("GiftText"), LfToBlank(EventGiftText(p)))
        .add(QStringLiteral("KeyWord"), LfToMarker(p.keyWord))
        .add(QStringLiteral("HowT"), LfToMarker(p.howT))
        .add(QStringLiteral("ETCT"), LfToMarker(p.etcT))
        .add(QStringLiteral("HowT2"), LfToMarker(p.howT2))
        .add(QStringLiteral("USE"), p.inUse ? kY : QStringLiteral("N"));
}
}  // namespace

// The order is a contract: ApplyOneEvent, EventGiftText and EventTexts all test for index 1. The
// wording is one as well, since it travels as Gift, is compared in FramesFor, and its first two
// characters later become the action word of a completion.
QStringList BenefitItems() {
    return {QStringLiteral("포인트 적립"), QStringLiteral("쿠폰 지급"), QStringLiteral("현금 지급"), QStringLiteral("상품 지급")};
}

QVector<SNSEventRecord> ReadEventList(const QString& reply) {
    QVector<SNSEventRecord> out;
    for (const QStringList& f : ReadTaggedRecords(reply, kEventList, {QStringLiteral("num"), QStringLiteral("SNSname")})) {
        SNSEventRecord r;
        // The indexes follow the order of the tags asked for in the loop above, so a tag added
        // there must go at the end or these lines change with it.
        r.num = f[0];
        r.SNSname = f[1];
        out.append(r);
    }
    return out;
}

QVector<QStringList> EventListRows(const QString& reply) {
    QVector<QStringList> rows;
    // The arrow is the last cell of the row, and the form opens a record only on a click in the
    // last column.
    for (const SNSEventRecord& r : ReadEventList(reply)) rows.append({r.num, r.SNSname, QStringLiteral("→")});
    return rows;
}

// The four long texts are overwritten only when their tag is found, so whatever the pane held
// before would survive a missing tag. That is why the pane has to be cleared first. The two flags
// are set either way.
void ApplyOneEvent(const QString& reply, EventPane& p) {
    GetTagValue(reply, QStringLiteral("SNSname"), p.snsName);
    GetTagValue(reply, QStringLiteral("EventName"), p.eventName);
    const QString gift = GetTagValue(reply, QStringLiteral("Gift"));
    const QString giftText = GetTagValue(reply, QStringLiteral("GiftText"));
    // indexOf gives -1 for an unknown gift, and then neither branch runs. "쿠폰 지급" gives 1 and its
    // text is a coupon number; "현금 지급" gives 2 and its text goes to the detail.
    const int benefit = BenefitItems().indexOf(gift);
    if (benefit == 1) {
        p.benefit = 1;
        p.couponNumber = giftText;
    } else if (benefit >= 0) {
        p.benefit = benefit;
        p.detail = giftText;
    }
    // One variable serves all four reads. It is used only after a read that succeeded, so the text
    // of one tag cannot slip into the next field.
    QString v;
    if (GetTagValue(reply, QStringLiteral("KeyWord"), v)) p.keyWord = MarkerToLf(v);
    if (GetTagValue(reply, QStringLiteral("HowT"), v)) p.howT = MarkerToLf(v);
    if (GetTagValue(reply, QStringLiteral("ETCT"), v)) p.etcT = MarkerToLf(v);
    if (GetTagValue(reply, QStringLiteral("HowT2"), v)) p.howT2 = MarkerToLf(v);
    p.urlUsed = GetTagValue(reply, QStringLiteral("URLYN")) == kY;
    p.inUse = GetTagValue(reply, QStringLiteral("USE")) == kY;
}

// The save body and the emptiness check both ask here, so the text that is checked is the text
// that is sent.
QString EventGiftText(const EventPane& p) { return p.benefit == 1 ? p.couponNumber : p.detail; }

// Emptiness is checked before marks, and the first failure is returned, so the user gets one
// message at a time.
QString EventSaveRefusal(const EventPane& p) {
    if (p.snsName.isEmpty() || p.eventName.isEmpty()) return QStringLiteral("SNS명, 이벤트명은 빈 칸이 될 수 없습니다.");
    // Covers both kinds of benefit: a coupon benefit without a chosen coupon and another benefit
    // with an empty detail.
    if (EventGiftText(p).isEmpty()) return QStringLiteral("증정될 혜택은 빈 칸이 될 수 없습니다!");
    const QList<QPair<QString, QString>> texts = EventTexts(p);
    // The SNS name comes back in the event list, the event name and the gift in the members'
    // requests as well; the other texts only in the event's record.
    const ReplyMarks own{EventRecordTags()};
    for (const auto& text : texts) {
        // Starts again from the event's own tags for each text, so marks added for one text do not
        // count against the next.
        ReplyMarks marks = own;
        // The captions of EventTexts serve as keys here. A caption changed there without these
        // three comparisons would lose its extra marks with no error.
        if (text.first == QStringLiteral("SNS명")) marks = marks + ReplyMarks{{QStringLiteral("SNSname")}, {kEventList}};
        if (text.first == QStringLiteral("이벤트명")) marks = marks + MarksOf(StoredText::SnsEventName);
        if (text.first == QStringLiteral("지급")) marks = marks + MarksOf(StoredText::SnsEventGift);
        if (QString mark = RecordMarkRefusalOf({text}, marks); !mark.isEmpty()) return mark;
    }
    return {};
}

// With benefit 1 there is no 지급 entry, so a coupon event yields six texts and any other event
// seven.
QList<QPair<QString, QString>> EventTexts(const EventPane& p) {
    QList<QPair<QString, QString>> texts = {{QStringLiteral("SNS명"), p.snsName}, {QStringLiteral("이벤트명"), p.eventName}};
    if (p.benefit != 1) texts.append({QStringLiteral("지급"), p.detail});
    texts.append({{QStringLiteral("키워드"), p.keyWord},
                  {QStringLiteral("참여방법"), p.howT},
                  {QStringLiteral("기타사항"), p.etcT},
                  {QStringLiteral("평가방법"), p.howT2}});
    return texts;
}

// EventSaveRefusal uses these as forbidden marks. A field added to AddEventFields and
// ApplyOneEvent needs its tag here too, or a text holding that tag would pass the check.
QStringList EventRecordTags() {
    return {QStringLiteral("num"),  QStringLiteral("URLYN"),    QStringLiteral("SNSname"), QStringLiteral("EventName"),
            QStringLiteral("Gift"), QStringLiteral("GiftText"), QStringLiteral("KeyWord"), QStringLiteral("HowT"),
            QStringLiteral("ETCT"), QStringLiteral("HowT2"),    QStringLiteral("USE")};
}

QString InsertEventBody(const EventPane& p) {
    RequestBody b;
    return AddEventFields(b, p).text();
}

QString UpdateEventBody(const QString& numt, const EventPane& p) {
    RequestBody b;
    b.add(QStringLiteral("numt"), numt).add(QStringLiteral("URLYN"), p.urlUsed ? kY : QStringLiteral("N"));
    return AddEventFields(b, p).text();
}

// ---- requests

QString StateText(const QString& yn) {
    if (yn == QStringLiteral("S")) return QStringLiteral("대기");
    if (yn == QStringLiteral("Y")) return QStringLiteral("진행중");
    if (yn == QStringLiteral("F")) return QStringLiteral("처리완료");
    if (yn == QStringLiteral("N")) return QStringLiteral("채택거부");
    return {};
}

QVector<SNSRequestRecord> ReadRequestList(const QString& reply) {
    QVector<SNSRequestRecord> out;
    // The indexes below rest on the tag order kept in stored_records: num, Event, name, YN,
    // regdate, gifts. Another order there would put values in the wrong fields without an error.
    for (const QStringList& f : ReadTaggedRecords(reply, kRequestList, stored_records::SnsRequests().tags)) {
        SNSRequestRecord r;
        r.num = f[0];
        r.Event = f[1];
        r.name = f[2];
        r.YN = f[3];
        r.regdate = f[4];
        r.gifts = f[5];
        out.append(r);
    }
    return out;
}

QString RegdateCell(const QString& regdate) {
    // A regdate of two characters or fewer gives an empty cell, since mid then starts at or past
    // the end.
    QString s = regdate.mid(2);
    return s.replace(QLatin1Char(' '), QStringLiteral("\r\n"));
}

QStringList RequestListCells(const SNSRequestRecord& r) {
    return {r.num, r.Event, r.name, StateText(r.YN), RegdateCell(r.regdate), r.gifts, QStringLiteral("→")};
}

QVector<QStringList> RequestListRows(const QString& reply) {
    QVector<QStringList> rows;
    for (const SNSRequestRecord& r : ReadRequestList(reply)) rows.append(RequestListCells(r));
    return rows;
}

// Fills the fields of the one-request reply together with name and YN. The fields num, Event,
// regdate and gifts stay empty and have to come from the list.
SNSRequestRecord ReadOneRequest(const QString& reply) {
    SNSRequestRecord r;
    r.name = GetTagValue(reply, QStringLiteral("name"));
    r.YN = GetTagValue(reply, QStringLiteral("YN"));
    r.Gift = GetTagValue(reply, QStringLiteral("Gift"));
    r.GiftText = GetTagValue(reply, QStringLiteral("GiftText"));
    r.comment = GetTagValue(reply, QStringLiteral("comment"));
    r.Finish = GetTagValue(reply, QStringLiteral("Finish"));
    r.numm = GetTagValue(reply, QStringLiteral("numm"));
    r.phone = GetTagValue(reply, QStringLiteral("phone"));
    r.etc = GetTagValue(reply, QStringLiteral("etc"));
    r.url = GetTagValue(reply, QStringLiteral("url"));
    return r;
}

// Starts with every frame off, so an unknown state letter offers nothing. In state Y the process
// frame stays visible but its first button is not enabled, and the completion appears only for one
// of the four known benefits.
RequestFrames FramesFor(const QString& yn, const QString& gift) {
    RequestFrames f;
    f.stateText = StateText(yn);
    if (yn == QStringLiteral("S")) {
        f.process = true;
        f.processEnabled = true;
    } else if (yn == QStringLiteral("Y")) {
        f.process = true;
        if (BenefitItems().contains(gift)) {
            f.complete = true;
            // The form cuts characters 1 and 2 out of this title to get the action word, so "[포인트
            // 적립] 전달사항" yields "포인". The bracket must stay a single character, and the benefits
            // must keep different first two characters.
            f.completeTitle = QLatin1Char('[') + gift + QStringLiteral("] 전달사항");
            f.points = gift == QStringLiteral("포인트 적립");
        }
    } else if (yn == QStringLiteral("F") || yn == QStringLiteral("N")) {
        f.result = true;
    }
    return f;
}

QString ResultText(const QString& yn, const QString& comment, const QString& finish) {
    if (yn == QStringLiteral("F")) return MarkerToLf(comment) + QLatin1Char('\n') + MarkerToLf(finish);
    if (yn == QStringLiteral("N")) return MarkerToLf(comment);
    return {};
}

QString BenefitText(const QString& reply) {
    QString gift, giftText;
    // Both tags are needed. If either is missing, the box stays empty instead of showing half a
    // benefit.
    if (!GetTagValue(reply, QStringLiteral("Gift"), gift) || !GetTagValue(reply, QStringLiteral("GiftText"), giftText)) return {};
    return FromLineBreakMarker(gift) + QStringLiteral("\r\n") + FromLineBreakMarker(giftText);
}

// Translates an action word into the two values the service gets. "포인" is the cut form of 포인트 and
// is completed here, and 상품 is sent as 선물. A word that matches none of them is sent as a
// completion with an empty checkPoint.
StateChange StateChangeOf(const QString& action) {
    if (action == QStringLiteral("처리")) return {QString(), QStringLiteral("Y")};
    if (action == QStringLiteral("거절")) return {QString(), QStringLiteral("N")};
    if (action == QStringLiteral("포인")) return {QStringLiteral("포인트"), QStringLiteral("F")};
    if (action == QStringLiteral("쿠폰") || action == QStringLiteral("현금")) return {action, QStringLiteral("F")};
    if (action == QStringLiteral("상품")) return {QStringLiteral("선물"), QStringLiteral("F")};
    return {QString(), QStringLiteral("F")};
}

QString StateChangeBody(const QString& snsnum, const QString& mnum, const QString& comment, const QString& points,
                        const QString& action) {
    // The points travel with every action, although StateChangeRefusal checks them only for "포인".
    // The comment is handed on as received; LfToMarker is not applied here.
    const StateChange c = StateChangeOf(action);
    return RequestBody()
        .add(QStringLiteral("snsnum"), snsnum)
        .add(QStringLiteral("mnum"), mnum)
        .add(QStringLiteral("comment"), comment)
        .add(QStringLiteral("PointText"), points)
        .add(QStringLiteral("CheckPoint"), c.checkPoint)
        .add(QStringLiteral("YNt"), c.ynt)
        .text();
}

QString StateChangeRefusal(const QString& comment, const QString& points, const QString& action) {
    const QString mark = RecordMarkRefusalOf({{QStringLiteral("전달사항"), comment}},
                                             ReplyMarks{{QStringLiteral("num"), QStringLiteral("Event"), QStringLiteral("name"),
                                                         QStringLiteral("regdate"), QStringLiteral("YN"), QStringLiteral("gifts"),
                                                         QStringLiteral("Gift"), QStringLiteral("GiftText"),
                                                         QStringLiteral("comment"), QStringLiteral("Finish"), QStringLiteral("numm"),
                                                         QStringLiteral("phone"), QStringLiteral("etc"), QStringLiteral("url")},
                                                        {kRequestList}});
    // Leaves with the mark's refusal if there is one. For an action without points, mark is empty
    // at this point and means there is no objection.
    if (!mark.isEmpty() || action != QStringLiteral("포인")) return mark;
    NumberRule rule;
    rule.what = QStringLiteral("포인트");
    // Zero points are refused. The upper limit is not set here and comes from the rule's own
    // default.
    rule.min = 1;
    return ReadTypedNumber(points, rule).refusal;
}

CallSigns StateChangeSigns(const QString& action) {
    return {.verbs = {action == QStringLiteral("거절") ? action : QStringLiteral("처리")}};
}

}  // namespace sns_policy
