#pragma once
// The shop's SNS events and the members' requests under them: records, list and one-record
// readers, the bodies the two tabs send, and the request states with the frames each offers.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/change_outcome.h"

// One SNS event as the service keeps it; every value is text.
struct SNSEventRecord {
    QString num, URLYN, SNSname, EventName, Gift, GiftText, KeyWord, HowT, ETCT, HowT2, USE;
};

// One member's request under an SNS event.
struct SNSRequestRecord {
    QString num, Event, name, regdate, YN, gifts;                    // the list
    QString Gift, GiftText, comment, Finish, numm, phone, etc, url;  // one request
};

namespace sns_policy {

inline constexpr const char* kEventListPath = "/vbPHP/SNSLoad.php";
inline constexpr const char* kEventOnePath = "/program/SNSLoading.php";
inline constexpr const char* kEventInsertPath = "/program/SNSOrder.php";
inline constexpr const char* kEventUpdatePath = "/program/SNSOrderEdit.php";
inline constexpr const char* kRequestListPath = "/Admin/snsorderLoad.php";
inline constexpr const char* kRequestOnePath = "/Admin/snsstateLoad.php";
inline constexpr const char* kStateChangePath = "/Admin/SNSstatechangeYN.php";

// The four benefits in the order of the benefit list; index 1 is the coupon.
QStringList BenefitItems();

// ---- events
// The list reply: num and SNSname of every "<menubrrs>" record, each read from empty values.
QVector<SNSEventRecord> ReadEventList(const QString& reply);
// The grid rows of the list reply: number, SNS name, "→".
QVector<QStringList> EventListRows(const QString& reply);

// The event pane as values (texts as the boxes hold them, line breaks CR LF).
struct EventPane {
    bool inUse = true;
    bool urlUsed = false;
    QString snsName, eventName;
    int benefit = 0;       // index in BenefitItems()
    QString couponNumber;  // the coupon chosen for a coupon benefit (empty: none)
    QString detail;        // the detail box of the other benefits
    QString keyWord, howT, etcT, howT2;
};
// The one-event reply onto a cleared pane: a Gift outside the four leaves the benefit at the
// first with an empty detail; "!줄바꿈!" comes back as a line break; a missing USE or URLYN reads
// as "not in use" / "no URL".
void ApplyOneEvent(const QString& reply, EventPane& pane);
// GiftText of a save: the coupon's number for a coupon benefit, the detail otherwise.
QString EventGiftText(const EventPane& pane);
// The refusal of a save, or an empty text: an empty name or benefit, a text holding a mark of
// the event record.
QString EventSaveRefusal(const EventPane& pane);
// The pane's stored texts (what the box is called, its text): the SNS and event names first.
QList<QPair<QString, QString>> EventTexts(const EventPane& pane);
// The tags of an event record as the service gives it back.
QStringList EventRecordTags();
// Bodies: the names with their line feeds as blanks, the four texts with each line feed as
// "!줄바꿈!" (a CR before it stays). The insert carries no URLYN.
QString InsertEventBody(const EventPane& pane);
QString UpdateEventBody(const QString& numt, const EventPane& pane);

// ---- requests
// "S" 대기, "Y" 진행중, "F" 처리완료, "N" 채택거부; empty for any other letter.
QString StateText(const QString& yn);
// The list reply: the "<menubrr>" records, each read from empty values.
QVector<SNSRequestRecord> ReadRequestList(const QString& reply);
// Grid columns 1 to 7 of one request: number, event, name, state, date, gifts, "→".
QStringList RequestListCells(const SNSRequestRecord& r);
// The grid rows of the list reply, in reply order.
QVector<QStringList> RequestListRows(const QString& reply);
// The date cell: regdate without its first two characters, each blank a line break (CR LF).
QString RegdateCell(const QString& regdate);
// The one-request reply (missing tags empty).
SNSRequestRecord ReadOneRequest(const QString& reply);

// What the request pane offers in a state.
struct RequestFrames {
    QString stateText;
    bool process = false;         // fr처리
    bool processEnabled = false;  // "처리중 처리"
    bool result = false;          // fr처리결과
    bool complete = false;        // fr완료
    QString completeTitle;        // its title, "[포인트 적립] 전달사항" ...
    bool points = false;          // the points box
};
RequestFrames FramesFor(const QString& yn, const QString& gift);
// The result label for states F (comment, LF, Finish) and N (comment), markers as line feeds.
QString ResultText(const QString& yn, const QString& comment, const QString& finish);
// The benefit box of a one-request reply: Gift, CR LF, GiftText, markers as CR LF; empty when
// the reply lacks either tag.
QString BenefitText(const QString& reply);

// The state change of an action word ("처리", "거절", "포인", "쿠폰", "현금", "상품").
struct StateChange {
    QString checkPoint;
    QString ynt;
};
StateChange StateChangeOf(const QString& action);
QString StateChangeBody(const QString& snsnum, const QString& mnum, const QString& comment, const QString& points,
                        const QString& action);
// The refusal of a state change, or an empty text: the shop's message holding a mark of the
// request record; for a completion with points, points that are no whole number from 1 to
// 2,147,483,647.
QString StateChangeRefusal(const QString& comment, const QString& points, const QString& action);
// A state change's answer names no word; the action's verb is its own: 거절 for the rejection,
// 처리 for the others ("거절되었습니다").
CallSigns StateChangeSigns(const QString& action);

}  // namespace sns_policy
