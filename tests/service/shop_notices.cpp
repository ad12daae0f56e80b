// The sample shop's event board and member feedback: the events and notices with their list,
// one-entry read, add, change and delete, the picture folder (kept per file name, no login),
// and twelve feedback entries over the categories with their replies.
#include <QDate>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

// Tag and field names are plain ASCII in this file, so fromLatin1 reads them; Korean text goes in
// as a QString value.
QString T(const char* tag, const QString& value) { return SampleShop::Tag(QString::fromLatin1(tag), value); }
QString F(const Request& r, const char* name) { return r.field(QString::fromLatin1(name)); }
QString Day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

const QString kSuccess = QStringLiteral("성공");
const QString kFailure = QStringLiteral("실패");

// Finds an entry by its number, or gives null. The pointer leads into d.events itself, so a caller
// can write through it, but adding or removing events may invalidate it.
ShopEvent* EventOf(ShopData& d, const QString& number) {
    for (ShopEvent& e : d.events)
        if (e.number == number) return &e;
    return nullptr;
}

// The same lookup for feedback; StoreReply and the demo data write through the pointer it returns.
ShopFeedback* FeedbackOf(ShopData& d, const QString& number) {
    for (ShopFeedback& f : d.feedback)
        if (f.number == number) return &f;
    return nullptr;
}

// The list shows a title on one line and the period as "from ~ to" ("무기한" without end).
QString Period(const ShopEvent& e) {
    // limitYN "Y" wins over a stored end day: demo event 104 holds 2024-01-02 as both days and is
    // listed as "2024-01-02 ~ 무기한".
    return e.from + QStringLiteral(" ~ ") + (e.limitYN == QStringLiteral("Y") ? QStringLiteral("무기한") : e.to);
}

// Entries go out in stored order behind the word 성공, so a list without matches is that word alone
// and not a failure.
Reply EventList(const Request& r, ShopData& d) {
    const QString types = F(r, "types");
    QString out = kSuccess;
    for (const ShopEvent& e : d.events) {
        // An empty types or "all" lets everything through; any other value must equal the entry's
        // type exactly. 공지 selects 103 and 104 of the demo events.
        if (!types.isEmpty() && types != QStringLiteral("all") && types != e.type) continue;
        // Works on a copy, so the stored title keeps its "!줄!" marks, which OneEvent sends
        // unchanged.
        QString title = e.title;
        title.replace(QStringLiteral("!줄!"), QStringLiteral(" "));
        out += QLatin1Char(' ') + T("num", e.number) + QLatin1Char(' ') + T("type", e.type) + QLatin1Char(' ') +
               T("titles", title) + QLatin1Char(' ') + T("regdate", Period(e)) + QLatin1Char(' ') + T("YN", e.state);
    }
    return Reply::text(out);
}

Reply OneEvent(const Request& r, ShopData& d) {
    const ShopEvent* e = EventOf(d, F(r, "nums"));
    if (!e) return Reply::text(kFailure);
    // The demo entries store bare days, so the start gets the first second of its day and the end
    // the last: 2024-03-31 goes out as 2024-03-31 23:59:59. The end is sent even for an entry
    // without limit; reglimit tells the two apart.
    const QString out = kSuccess + QLatin1Char(' ') + T("type", e->type) + T("titles", e->title) +
                        T("regdate1", e->from + QStringLiteral(" 00:00:00")) + T("regdate2", e->to + QStringLiteral(" 23:59:59")) +
                        T("contents", e->contents) + T("reglimit", e->limitYN) + T("YN", e->state) + T("imageYNs", e->imageYN) +
                        T("imageurl", e->imageText) + T("imagePosition", e->imagePosition);
    return Reply::text(out);
}

// The fields a save carries, into the entry.
void Take(const Request& r, ShopEvent& e) {
    // The number is left alone, so an edited entry is still found under it. The assignments are
    // unconditional: no old value survives a save.
    e.title = F(r, "titles");
    e.type = F(r, "check1");
    e.state = F(r, "states");
    e.from = F(r, "regdate1");
    e.to = F(r, "regdate2");
    e.contents = F(r, "contents");
    e.limitYN = F(r, "limitYN");
    e.imageYN = F(r, "imageYN");
    e.imagePosition = F(r, "imagePosition");
    e.imageText = F(r, "imageText");
}

Reply AddEvent(const Request& r, ShopData& d) {
    ShopEvent e;
    e.number = d.newNumber();
    Take(r, e);
    d.events.append(e);
    // The new number goes back to the client, since OneEvent and EditEvent find the entry by it.
    return Reply::text(kSuccess + QLatin1Char(' ') + T("codes", e.number));
}

// Changes and deletes share this path, and deletecheck picks: 삭제 removes the entry, 수정 overwrites
// it, and anything else fails with the entry untouched.
Reply EditEvent(const Request& r, ShopData& d) {
    const QString number = F(r, "nums");
    ShopEvent* e = EventOf(d, number);
    if (!e) return Reply::text(kFailure);
    const QString check = F(r, "deletecheck");
    if (check == QStringLiteral("삭제")) {
        // After the removal e no longer points to this entry, so the branch returns without using
        // it.
        d.events.removeIf([&](const ShopEvent& x) { return x.number == number; });
        return Reply::text(kSuccess);
    }
    if (check != QStringLiteral("수정")) return Reply::text(kFailure);
    Take(r, *e);
    return Reply::text(kSuccess);
}

// The one part of the upload: its file name and its bytes exactly.
Reply EventPicture(const Request& r, ShopData& d) {
    // Cuts the part out of the raw multipart body by searching for marks; the boundary string
    // itself is not parsed.
    const QByteArray& body = r.rawBody;
    const QByteArray nameMark = "filename=\"";
    const qsizetype nameAt = body.indexOf(nameMark);
    const qsizetype headEnd = body.indexOf("\r\n\r\n");
    // Searching from the end finds the closing boundary, so a picture that happens to contain
    // these four bytes is not cut short.
    const qsizetype tail = body.lastIndexOf("\r\n--");
    // The picture starts four bytes after headEnd, past the blank line. A tail before that point
    // would give a negative length; a tail exactly there is an empty picture and passes.
    if (nameAt < 0 || headEnd < 0 || tail < headEnd + 4) return Reply::text(kFailure, 400);
    const qsizetype nameStart = nameAt + nameMark.size();
    const QString name = QString::fromLocal8Bit(body.mid(nameStart, body.indexOf('"', nameStart) - nameStart));
    // Refusing a slash keeps the keys bare file names, like the demo's event102_1.png.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return Reply::text(kFailure, 400);
    // With headEnd at 120 and tail at 632, the picture is the 508 bytes from offset 124 on.
    d.eventPictures.insert(name, body.mid(headEnd + 4, tail - headEnd - 4));
    return Reply::text(QStringLiteral("OK"));
}

Reply FeedbackList(const Request& r, ShopData& d) {
    const QString answer = F(r, "type1"), category = F(r, "type2");
    QString records;
    int total = 0;
    for (const ShopFeedback& f : d.feedback) {
        // Whether an entry counts as answered is not stored but read from its comment. A type1
        // other than the two words below keeps both kinds.
        const bool answered = !f.comment.isEmpty();
        if (answer == QStringLiteral("답변") && !answered) continue;
        if (answer == QStringLiteral("미답변") && answered) continue;
        // Only 전체 stands for all categories here; an empty type2 does not, unlike an empty types
        // in EventList.
        if (category != QStringLiteral("전체") && category != f.type) continue;
        ++total;
        records += QStringLiteral("<menubrr>") + T("num", f.number) + T("type", f.type) + T("title", f.title) +
                   T("regdate", f.regdate) + (answered ? T("comment", f.comment) : QString()) + QStringLiteral("</menubrr>");
    }
    // The total stands before the records but is known only after the loop, hence the separate
    // string. 미답변 with 문의합니다 gives 2 from the demo data, entries 609 and 612.
    return Reply::text(QStringLiteral("<totalrow>") + QString::number(total) + QStringLiteral("</totalrow>") + records);
}

Reply OneFeedback(const Request& r, ShopData& d) {
    const ShopFeedback* f = FeedbackOf(d, F(r, "num"));
    // An unknown number gives an empty reply here, not the failure word.
    if (!f) return Reply::text(QString());
    return Reply::text(T("regdate", f->regdate) + T("anony", f->anony) + T("name", f->name) + T("sex", f->sex) +
                       T("phone", f->phone) + T("content", f->content) + T("comment", f->comment));
}

Reply StoreReply(const Request& r, ShopData& d) {
    ShopFeedback* f = FeedbackOf(d, F(r, "num"));
    if (!f) return Reply::text(kFailure);
    // Storing an empty comment makes the entry unanswered again for FeedbackList.
    f->comment = F(r, "comment");
    return Reply::text(kSuccess);
}

// Leaves limitYN and the picture fields at their defaults; AddDemoData sets them on the entries
// that need them.
ShopEvent Event(const char* number, const char* type, const char* title, const QDate& from, const QDate& to, const char* state,
                const char* contents) {
    ShopEvent e;
    e.number = QString::fromLatin1(number);
    e.type = QString::fromUtf8(type);
    e.title = QString::fromUtf8(title);
    e.from = Day(from);
    e.to = Day(to);
    e.state = QString::fromLatin1(state);
    e.contents = QString::fromUtf8(contents);
    return e;
}

// Without a comment the entry counts as unanswered. The sender's details are filled in afterwards
// from the people table.
ShopFeedback Feedback(int number, const char* type, const char* title, const char* regdate, const char* content,
                      const char* comment = "") {
    ShopFeedback f;
    f.number = QString::number(number);
    f.type = QString::fromUtf8(type);
    f.title = QString::fromUtf8(title);
    f.regdate = QString::fromLatin1(regdate);
    f.content = QString::fromUtf8(content);
    f.comment = QString::fromUtf8(comment);
    return f;
}

void AddDemoData(ShopData& d) {
    // Events 102 and 105 are dated from today, so whenever the shop starts, one began ten days ago
    // and the other begins in thirty days; the rest have fixed days in 2024.
    const QDate today = QDate::currentDate();
    ShopEvent spring = Event("101", "이벤트", "봄맞이 아메리카노 1+1", QDate(2024, 3, 1), QDate(2024, 3, 31), "N",
                             "3월 한 달 동안!줄!아메리카노 한 잔을 더 드립니다.");
    ShopEvent menu = Event("102", "이벤트", "신메뉴 출시 기념 20% 할인", today.addDays(-10), today.addDays(20), "Y",
                           "새로 나온 딸기 라떼를 20% 할인해 드립니다.");
    menu.imageYN = QStringLiteral("Y");
    menu.imageText = QStringLiteral("eventimag/event102_1.png");
    menu.imagePosition = QStringLiteral("Top");
    ShopEvent holiday = Event("103", "공지", "설 연휴 휴무 안내", QDate(2024, 2, 9), QDate(2024, 2, 12), "H",
                              "설 연휴 동안 쉽니다.");
    ShopEvent remodel = Event("104", "공지", "매장 영업시간 안내", QDate(2024, 1, 2), QDate(2024, 1, 2), "Y",
                              "평일 08:00 ~ 22:00!줄!주말 10:00 ~ 21:00");
    remodel.limitYN = QStringLiteral("Y");
    ShopEvent summer = Event("105", "이벤트", "여름 빙수 사전 예약", today.addDays(30), today.addDays(60), "Y",
                             "빙수를 미리 예약하시면 토핑을 하나 더 드립니다.");
    d.events = {spring, menu, holiday, remodel, summer};
    // The key is the last part of event 102's imageText, without the folder. The eight bytes are
    // just the PNG signature, with no image data behind them.
    d.eventPictures.insert(QStringLiteral("event102_1.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));

    d.feedback = {
        Feedback(601, "문의합니다", "주차 가능한가요?", "2024-04-02 10:12:00", "매장 앞에 주차할 수 있나요?",
                 "건물 뒤편에 2대 주차 가능합니다."),
        Feedback(602, "칭찬합니다", "직원분이 친절해요", "2024-04-05 14:30:00", "오늘 응대해 주신 분 감사합니다.",
                 "감사합니다!줄바꿈!또 방문해 주세요."),
        Feedback(603, "건의합니다", "디카페인 메뉴 요청", "2024-04-11 09:05:00", "디카페인 원두도 있었으면 좋겠어요."),
        Feedback(604, "기타", "포인트 적립 문의", "2024-04-18 19:44:00", "지난주 적립이 안 된 것 같아요."),
        Feedback(605, "업무제휴해요", "원두 납품 제안", "2024-05-01 11:00:00", "로스터리입니다.!줄바꿈!원두 납품을 제안드립니다."),
        Feedback(606, "문의합니다", "단체 주문 되나요", "2024-05-03 16:20:00", "30잔 단체 주문 가능한가요?",
                 "하루 전에 연락 주시면 가능합니다."),
        Feedback(607, "건의합니다", "콘센트가 부족해요", "2024-05-09 13:15:00", "창가 자리에 콘센트가 없어요."),
        Feedback(608, "칭찬합니다", "케이크가 맛있어요", "2024-05-15 15:00:00", "치즈케이크 최고예요."),
        Feedback(609, "문의합니다", "comment 남기는 법", "2024-05-20 08:40:00", "앱에서 후기는 어디에 쓰나요?"),
        Feedback(610, "기타", "분실물 문의", "2024-05-27 20:10:00", "검은색 우산을 두고 왔어요.", "카운터에 보관 중입니다."),
        Feedback(611, "건의합니다", "음악 소리가 커요", "2024-06-02 12:00:00", "오후에 음악이 조금 큽니다."),
        Feedback(612, "문의합니다", "영업시간 변경?", "2024-06-08 09:30:00", "주말 영업시간이 바뀌었나요?"),
    };
    const struct {
        int number;
        const char *name, *sex, *phone, *anony;
    } people[] = {{601, "김민수", "남", "010-1234-5678", "N"}, {602, "이영희", "여", "010-9876-5432", "N"},
                  {603, "박지훈", "남", "010-5555-1234", "N"}, {604, "최수진", "여", "010-7777-8888", "N"},
                  {607, "정하늘", "여", "010-2222-3333", "Y"}, {611, "한도윤", "남", "010-4444-6666", "N"}};
    for (const auto& p : people) {
        // The result is used without a null check, so each number in people must be in the
        // feedback list above.
        ShopFeedback* f = FeedbackOf(d, QString::number(p.number));
        f->name = QString::fromUtf8(p.name);
        f->sex = QString::fromUtf8(p.sex);
        f->phone = QString::fromLatin1(p.phone);
        f->anony = QString::fromLatin1(p.anony);
    }
}

}  // namespace

void RegisterShopNotices(SampleShop& shop) {
    shop.on(QStringLiteral("/program/EventLoading.php"), EventList);
    shop.on(QStringLiteral("/program/EventStateLoading.php"), OneEvent);
    shop.on(QStringLiteral("/program/EventADD.php"), AddEvent);
    shop.on(QStringLiteral("/program/EventEdit.php"), EditEvent);
    // The one route here that passes false, in keeping with the picture folder needing no login.
    shop.on(QStringLiteral("/eventimag/index.php"), EventPicture, false);
    shop.on(QStringLiteral("/vbPHP/qnaloading.php"), FeedbackList);
    shop.on(QStringLiteral("/Admin/qnaloading2.php"), OneFeedback);
    shop.on(QStringLiteral("/Admin/qnaeditcomment.php"), StoreReply);
    // Assigns the events and feedback lists outright, so entries put there before this call are
    // replaced.
    AddDemoData(shop.data());
}
