/*
 * Turns the event board's replies into rows and records, and an EventEditor into the refusal,
 * question, request body and upload plan of a save. Nothing here sends a request or keeps state. A
 * caller fills one EventEditor, passes it through SaveRefusal, SaveQuestion and AddBody or
 * EditBody, and then hands it with the reply to UploadPlanOf. Tag names and their order tie the
 * readers to the struct fields they fill.
 */
#include "notices/event_rules.h"

#include "foundation/lib_reply.h"
#include "foundation/typed_input.h"

namespace event_board {

namespace {
const QString kSuccess = QStringLiteral("성공");

QString Encoded(const QString& text) { return ToMessageText(text); }

// Accepts ASCII 0 to 9 only, where QChar::isDigit would also take the digits of other scripts.
// Empty text is no number: "17" passes, "" and "1a" do not.
bool IsDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
}  // namespace

CallSigns SaveSigns() { return {.word = kSuccess, .data = {QString::fromLatin1(kNewEntryTag)}}; }

QVector<EventListRow> ReadEventList(const QString& reply) {
    QVector<EventListRow> rows;
    // A reply without the success word gives the same empty result as a board with no entries; a
    // caller that must tell them apart has to look at the reply itself.
    if (!HasMarker(reply, kSuccess)) return rows;
    static const QStringList tags = {QStringLiteral("num"), QStringLiteral("type"), QStringLiteral("titles"),
                                     QStringLiteral("regdate"), QStringLiteral("YN")};
    const QVector<QStringList> records = ReadTagRunRecords(reply, QStringLiteral("num"), tags);
    rows.reserve(records.size());
    // The values come in the order of tags, which is also the member order of EventListRow; a tag
    // added or moved has to change in both.
    for (const QStringList& v : records) rows.append(EventListRow{v[0], v[1], v[2], v[3], v[4]});
    return rows;
}

QString StateWord(const QString& code) {
    if (code == QLatin1String("Y")) return QStringLiteral("진행");
    if (code == QLatin1String("N")) return QStringLiteral("종료");
    if (code == QLatin1String("H")) return QStringLiteral("숨김");
    return code;
}

QStringList EventListCells(const EventListRow& row) {
    return {row.num, row.type, row.titles, row.regdate, StateWord(row.YN), QStringLiteral("→")};
}

QString TypesValue(bool all, bool events, bool notices) {
    if (all) return QStringLiteral("all");
    if (events) return QStringLiteral("이벤트");
    if (notices) return QStringLiteral("공지");
    return QString();
}

// An add without a picture gives "N" and two empty fields; a change without one gives "N" with
// "Top" or "Bottom". With a picture both give "Y", the position and the encoded text.
PictureFields PictureFieldsOf(const EventEditor& e) {
    const QString position = e.top ? QStringLiteral("Top") : QStringLiteral("Bottom");
    PictureFields p;
    if (e.imageText.isEmpty()) {
        p.imageYN = QStringLiteral("N");
        // A new entry without a picture names no position; a changed one always does.
        if (!e.addMode()) p.imagePosition = position;
    } else {
        p.imageYN = QStringLiteral("Y");
        p.imagePosition = position;
        p.imageText = Encoded(e.imageText);
    }
    return p;
}

QString SaveRefusal(const EventEditor& e) {
    // Without a type the entry would be stored as neither an event nor a notice.
    if (e.typeLabel.isEmpty()) return QStringLiteral("이벤트 등록 또는 공지 등록을 먼저 눌러주세요.");
    // Equal dates pass, as a period of one day.
    if (e.from > e.to) return QStringLiteral("기한을 확인해주세요.");
    if (e.title.isEmpty() || e.contents.isEmpty()) return QStringLiteral("제목과 내용은 빈칸일수 없습니다.");
    // The list and the entry are read back by these tags: a title or contents holding one
    // would come back cut.
    static const QStringList tags = {QStringLiteral("num"),      QStringLiteral("type"),     QStringLiteral("titles"),
                                     QStringLiteral("contents"), QStringLiteral("regdate"),  QStringLiteral("regdate1"),
                                     QStringLiteral("regdate2"), QStringLiteral("reglimit"), QStringLiteral("YN"),
                                     QStringLiteral("imageYNs"), QStringLiteral("imageurl"), QStringLiteral("imagePosition"),
                                     QStringLiteral("codes")};
    return RecordMarkRefusalOf({{QStringLiteral("제목"), e.title}, {QStringLiteral("내용"), e.contents}}, ReplyMarks{tags});
}

QString SaveQuestion(const EventEditor& e) {
    return e.typeLabel + QStringLiteral("를 ") + e.modeCaption + QStringLiteral("하시겠습니까??");
}

namespace {
QString Day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// "Y" stands for no end; the two dates are still sent beside it.
QString LimitYN(const EventEditor& e) { return e.noEnd ? QStringLiteral("Y") : QStringLiteral("N"); }
}  // namespace

namespace {
// The fields every save and delete carries in the same order: state, period and contents ...
void AddPeriodAndContents(RequestBody& b, const EventEditor& e) {
    b.add(QStringLiteral("states"), e.state)
        .add(QStringLiteral("regdate1"), Day(e.from))
        .add(QStringLiteral("regdate2"), Day(e.to))
        .addEncoded(QStringLiteral("contents"), Encoded(e.contents));
}
// ... and the picture.
void AddPicture(RequestBody& b, const EventEditor& e) {
    const PictureFields p = PictureFieldsOf(e);
    b.add(QStringLiteral("imageYN"), p.imageYN)
        .add(QStringLiteral("imagePosition"), p.imagePosition)
        .addEncoded(QStringLiteral("imageText"), p.imageText);
}
}  // namespace

// No entry number goes out, since the answer names the new one under kNewEntryTag.
RequestBody AddBody(const EventEditor& e) {
    RequestBody b;
    b.addEncoded(QStringLiteral("titles"), Encoded(e.title)).add(QStringLiteral("check1"), e.typeLabel);
    AddPeriodAndContents(b, e);
    b.add(QStringLiteral("limitYN"), LimitYN(e));
    AddPicture(b, e);
    return b;
}

RequestBody EditBody(const EventEditor& e) {
    RequestBody b;
    b.addEncoded(QStringLiteral("titles"), Encoded(e.title))
        .add(QStringLiteral("check1"), e.typeLabel)
        .add(QStringLiteral("nums"), e.eventNum);
    AddPeriodAndContents(b, e);
    AddPicture(b, e);
    // deletecheck separates a change from a delete, as both go to kEditPath: here "수정", in
    // DeleteBody "삭제".
    b.add(QStringLiteral("limitYN"), LimitYN(e)).add(QStringLiteral("deletecheck"), QStringLiteral("수정"));
    return b;
}

// Carries the entry as the editor shows it, not only its number, but no limitYN.
RequestBody DeleteBody(const EventEditor& e) {
    RequestBody b;
    b.add(QStringLiteral("nums"), e.eventNum)
        .addEncoded(QStringLiteral("titles"), Encoded(e.title))
        .add(QStringLiteral("check1"), e.typeLabel);
    AddPeriodAndContents(b, e);
    AddPicture(b, e);
    b.add(QStringLiteral("deletecheck"), QStringLiteral("삭제"));
    return b;
}

RequestBody LoadBody(const QString& nums) {
    RequestBody b;
    b.add(QStringLiteral("nums"), nums);
    return b;
}

RequestBody ListBody(const QString& types) {
    RequestBody b;
    b.add(QStringLiteral("types"), types);
    return b;
}

QString UploadFileName(const QString& number) {
    if (!IsDigits(number)) return QString();
    return QStringLiteral("event") + number + QStringLiteral("_1.png");
}

UploadPlan UploadPlanOf(const EventEditor& e, const QString& saveReply) {
    UploadPlan plan;
    if (e.imageText.isEmpty()) return plan;
    if (e.addMode()) {
        plan.due = true;
        // A new entry's number comes only with the add's answer, so the plan can be made only
        // after the save. The number 17 leads to event17_1.png; without a digits-only number due
        // stays true with an empty name, which the caller has to handle.
        plan.fileName = UploadFileName(GetTagValue(QStringView(saveReply), QString::fromLatin1(kNewEntryTag)));
    } else if (e.pickEnabled) {
        // With the pick disabled txt이미지 shows the server's own picture: nothing to send.
        plan.due = true;
        plan.fileName = UploadFileName(e.eventNum);
    }
    return plan;
}

std::optional<QDate> LoadedDate(const QString& reply, const QString& tag) {
    const QString open = tag + QLatin1Char('[');
    // The bracket is part of the search, so that a longer tag that starts alike is not taken:
    // "regdate[" does not match "regdate1[".
    const qsizetype at = reply.indexOf(open);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + open.size();
    // A time behind the date is cut off at the blank. With no blank after the tag the text runs to
    // the end of the reply, closing bracket included, and such text does not parse as a date.
    const qsizetype blank = reply.indexOf(QLatin1Char(' '), start);
    const QString text = reply.mid(start, (blank >= 0 ? blank : reply.size()) - start);
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

LoadedEvent ReadLoadedEvent(const QString& reply) {
    static const QStringList tags = {QStringLiteral("type"),     QStringLiteral("titles"),       QStringLiteral("contents"),
                                     QStringLiteral("reglimit"), QStringLiteral("YN"),           QStringLiteral("imageYNs"),
                                     QStringLiteral("imageurl"), QStringLiteral("imagePosition")};
    // One optional per tag, in the order of tags, so the indexes below follow that list. The two
    // dates are read apart because LoadedDate cuts off what follows the blank.
    const QVector<std::optional<QString>> v = OptionalTagValues(reply, tags);
    LoadedEvent e;
    e.type = v[0];
    e.titles = v[1];
    e.contents = v[2];
    e.reglimit = v[3];
    e.YN = v[4];
    e.imageYNs = v[5];
    e.imageurl = v[6];
    e.imagePosition = v[7];
    e.from = LoadedDate(reply, QStringLiteral("regdate1"));
    e.to = LoadedDate(reply, QStringLiteral("regdate2"));
    return e;
}

}  // namespace event_board
