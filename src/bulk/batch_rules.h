#pragma once
// Rules of the batch registration dialog (frm회원_일괄등록): the tick counter, the phones of the
// shop's members an import is decided against, the decision on the rows of an Access file, the
// associate list, and the request and outcome of one row of a registration or join-message run.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "foundation/change_outcome.h"
#include "foundation/member_search.h"

class RequestBody;
struct AccessTable;

namespace batch {

inline constexpr const char* kMemberPhonesPath = "/program/SearchMember1Move.php";
inline constexpr const char* kRegisterPath = "/program/RecommendPhoneShopMoveNoSMS.php";
inline constexpr const char* kJoinMessagePath = "/program/RecommendPhoneShopMove.php";
inline constexpr const char* kSourceTable = "morvek";
inline constexpr const char* kAssociateName = "준회원";

// Grid columns.
enum Col { colAN = 1, colTick = 2, colPhone = 3, colPoints = 4, colMemo = 5, colDone = 6, colRemark = 7, kCols = 7 };

// A check cell's value read as a number; a value that is not a number counts as 0.
double CellNumber(const QString& value);
// "3 / 1,250 명".
QString TickCounterText(int ticked, int rows);

// The phones of the shop's members as the member list reply holds them, each piece between a
// "phone[" and the next "]phone". Deciding a phone is one look-up; a phone holding "]" (which a
// piece never holds whole) is searched for in the reply text itself.
class MemberPhones {
public:
    MemberPhones() = default;
    explicit MemberPhones(const QString& reply);
    // The reply contains "phone[" phone "]phone".
    bool contains(const QString& phone) const;

private:
    QString m_reply;
    QSet<QString> m_phones;
};

// One listed row of an import.
struct ImportRow {
    QString phone, points, memo;
};
struct ImportResult {
    QVector<ImportRow> rows;
    qint32 alreadyMembers = 0;
    qint32 withoutPhone = 0;
    bool complete = false;  // read to the end
    QString error;          // why the reading stopped (a record without the fields 1 to 3)
};
// The records of the table, fields 1 to 3 by position (an unset value is the empty text; a
// phone from a column of numbers given back its leading 0): an empty phone is counted and left
// out, so is a member's phone (exact match); the others are listed, points below 0 (as a whole
// number) written "0".
ImportResult DecideImport(const AccessTable& table, const MemberPhones& members);
// "0 / 1,234 명,        (가입한 회원: 1,000명, 휴대폰번호 없는 사람: 1234명 제외)".
QString ImportSummaryText(int rows, qint32 alreadyMembers, qint32 withoutPhone);
// Why a chosen file gave no list: it is no Access file (or one too broken to tell), it is
// damaged (cut short: its tables or the table morvek do not read whole), it has no table morvek,
// or a record of it lacks the fields.
enum class Unreadable { NotOpened, Damaged, NoTable, ShortRecord };
QString UnreadableFileText(Unreadable why);

// The associates of a member search reply (records named exactly "준회원"), sorted by phone.
// progress(rowsSoFar, records) is called for every record read while the number of rows listed
// so far is a multiple of 50.
QVector<MemberListRow> ListAssociates(const QString& reply, const std::function<void(int, int)>& progress = {});
// "100 / 500 명 작업 중 ..." and "준회원: 120 명 로딩.".
QString AssociateProgressText(int rows, int records);
QString AssociateLoadedText(int rows);

// The two actions over the ticked rows.
enum class Action { Register, JoinMessage };
QString ActionPath(Action a);
QString ActionProc(Action a);  // "준회원_등록", "가입문자_보내기"
// A phone as a column of numbers holds it ("1055550001", "1055550001.0000"), written back with
// the leading 0 every Korean number has; a nationwide number (15xx, 16xx, 18xx: 8 figures from
// a 1) has none. Any other text comes back as it is.
QString PhoneFromNumberColumn(const QString& value);
// The phone as the service keeps its members' phones: its digits only, "+82" in front giving
// back the leading 0 ("+82 10-1234-5679" and "(010)1234 5679" give "01012345679").
QString PhoneToSend(const QString& phone);
// phonet (PhoneToSend), SavingText (ToLongValue of the points), memotext as is.
RequestBody RowBody(const QString& phone, const QString& points, const QString& memo);
// A phone text of 8 characters or fewer is skipped: no request and no remark.
bool PhoneTooShort(const QString& phone);
// A phone text: nothing in it but digits, "-", blanks, "(", ")" and ".", and a "+82" in front
// ("+82 10-1234-5678", "1588-1234", "(02)123-4567"). A memo, a name, or a number of another
// country (the shop's messages go to Korean phones) is none.
bool IsPhoneNumber(const QString& phone);
// A points text that goes out as it stands: empty (0), or a number (thousands commas allowed)
// whose whole value fits 32 bits.
bool IsPointsNumber(const QString& points);
// The row's remark when it may not go: its phone column holds no phone number (or not a digit)
// or its points column no number (a file whose columns stand in another order, or a value of the
// wrong kind), or its memo a mark the member's records are read by (the memo becomes the
// member's memo and would come back as other fields); empty when the row may go. The first two are two short
// lines, the reason and the order the columns should stand in, so the row shows both.
QString RowRefusal(const QString& phone, const QString& points, const QString& memo);

// A row's answer: "성공" tested before "이미가입" (the person is a member already, nothing was
// sent), among the service's words only.
CallSigns RowSigns();
enum class Outcome { Success, AlreadyJoined, Other };
// What a 200 answer says, by RowSigns().
Outcome JudgeReply(const QString& reply);
// The row's 비고 after a reply that came.
QString RemarkFor(Action a, Outcome o, const QString& reply);
// A row whose request may have been taken without an answer that tells: its 비고 (the answer
// that came, if one did), and the message after the run naming how many rows went so, whether
// their answers came (unanswered) or came without saying whether the row was made (answered),
// and where to look.
QString UnknownRemark(const HttpReply& answer = HttpReply());
QString UnknownRunText(Action a, int unanswered, int answered);
// "2 / 5 명 전송.".
QString RunProgressText(int count, int targets);
// After a run stopped with the close control: "준회원 등록을 중지했습니다." or "가입문자 보내기를
// 중지했습니다.", and the rows sent of the targets.
QString StoppedRunText(Action a, int sent, int targets);

}  // namespace batch
