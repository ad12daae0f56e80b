/*
 * Turns the texts of the batch dialog (an Access table, service replies, grid cells) into lists,
 * request fields, verdicts and Korean messages. Nothing here touches a widget or sends a request;
 * the dialog does both and passes texts in. An import goes through MemberPhones and DecideImport.
 * A row of a run goes through RowRefusal, RowBody, then JudgeReply and RemarkFor, in that order,
 * since RowBody does not check what it is given. PhoneToSend serves both the refusal and the body,
 * so a row is judged by the phone it would really send.
 */
#include "bulk/batch_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_record.h"
#include "platform/mdb_reader.h"

namespace batch {

// The fallback to 0 makes an empty or odd cell read as not ticked and not done, which is how the
// dialog compares these values.
double CellNumber(const QString& value) {
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    return ok ? d : 0;
}

QString TickCounterText(int ticked, int rows) {
    return FormatThousands(ticked) + QStringLiteral(" / ") + FormatThousands(rows) + QStringLiteral(" 명");
}

// ---- member phones ---------------------------------------------------------------------------

MemberPhones::MemberPhones(const QString& reply) : m_reply(reply) {
    const QString open = QStringLiteral("phone["), close = QStringLiteral("]phone");
    // Every opening pairs with the first closing after it; openings only move forward, so the
    // closing is found by a cursor that never goes back.
    qsizetype closeAt = reply.indexOf(close);
    m_phones.reserve(reply.count(open));
    // Stepping by one character also finds an opening inside a piece: "phone[phone[01]phone"
    // stores both "phone[01" and "01", just as a search of the text would match both.
    for (qsizetype at = reply.indexOf(open); at >= 0 && closeAt >= 0; at = reply.indexOf(open, at + 1)) {
        const qsizetype start = at + open.size();
        // A closing before start belongs to an earlier piece. One exactly at start is kept and
        // gives an empty piece.
        if (closeAt < start) closeAt = reply.indexOf(close, start);
        if (closeAt < 0) break;
        m_phones.insert(reply.mid(start, closeAt - start));
    }
}

bool MemberPhones::contains(const QString& phone) const {
    // Example: in "phone[1]phone2]phone" the set holds only "1", cut at the first closing, yet the
    // text does contain the phone "1]phone2" between the marks.
    if (phone.contains(QLatin1Char(']'))) return m_reply.contains(QStringLiteral("phone[") + phone + QStringLiteral("]phone"));
    return m_phones.contains(phone);
}

// ---- import ----------------------------------------------------------------------------------

ImportResult DecideImport(const AccessTable& table, const MemberPhones& members) {
    ImportResult out;
    out.rows.reserve(table.rows.size());
    for (const auto& record : table.rows) {
        // Field 0 is not used, so fields 1 to 3 need a size of 4. On a short record the rows
        // gathered so far stay in the result with complete still false; the caller must test
        // complete before showing them.
        if (record.size() < 4) {
            out.error = QStringLiteral("the record has ") + QString::number(record.size()) +
                        QStringLiteral(" fields, the phone, points and memo need 4");
            return out;
        }
        ImportRow row{record[1].value_or(QString()), record[2].value_or(QString()), record[3].value_or(QString())};
        // Must come before the member look-up, which is an exact match: "1055550001" has to be
        // looked up as "01055550001".
        if (table.isNumeric(1)) row.phone = PhoneFromNumberColumn(row.phone);
        // Tested before membership, so an empty piece in the reply cannot turn a row without a
        // phone into a member.
        if (row.phone.isEmpty()) {
            ++out.withoutPhone;
        } else if (members.contains(row.phone)) {
            ++out.alreadyMembers;
        } else {
            // Only negative points are rewritten; other text stays as the file has it and is
            // judged when the row is sent. A phone listed twice in the file gives two rows.
            if (ToLongValue(row.points) < 0) row.points = QStringLiteral("0");
            out.rows.push_back(std::move(row));
        }
    }
    // Reached only after the last record, so a table without records is complete with no rows.
    out.complete = true;
    return out;
}

QString ImportSummaryText(int rows, qint32 alreadyMembers, qint32 withoutPhone) {
    // The leading 0 is the ticked count, fixed because a newly imported list has no ticks.
    return QStringLiteral("0 / ") + FormatThousands(rows) + QStringLiteral(" 명,") + QString(8, QLatin1Char(' ')) +
           QStringLiteral("(가입한 회원: ") + FormatThousands(alreadyMembers) + QStringLiteral("명, 휴대폰번호 없는 사람: ") +
           QString::number(withoutPhone) + QStringLiteral("명 제외)");
}

QString UnreadableFileText(Unreadable why) {
    const QString head = QStringLiteral("파일을 읽을 수 없습니다.\r\n");
    switch (why) {
    case Unreadable::NotOpened: return head + QStringLiteral("MDB 파일이 아니거나 손상된 파일입니다.");
    case Unreadable::Damaged: return head + QStringLiteral("손상된 파일입니다. 파일이 잘렸거나 일부를 읽을 수 없습니다.");
    case Unreadable::NoTable: return head + QStringLiteral("회원 목록(morvek)이 없는 파일입니다.");
    case Unreadable::ShortRecord: break;
    }
    return head + QStringLiteral("회원 목록(morvek)의 항목이 모자랍니다.");
}

// ---- associates ------------------------------------------------------------------------------

QVector<MemberListRow> ListAssociates(const QString& reply, const std::function<void(int, int)>& progress) {
    // Only the associates' records are read into rows.
    const QVector<QStringView> records = MemberRecordViews(reply);
    const int n = int(records.size());
    const QString associate = QString::fromUtf8(kAssociateName);
    QVector<MemberListRow> out;
    for (const QStringView rec : records) {
        if (GetTagView(rec, QStringLiteral("name")) == associate) {
            out.push_back(ReadMemberListRow(rec));
        }
        // Zero is a multiple of 50 too, so progress also runs for each record before the first
        // associate is found.
        if (progress && out.size() % 50 == 0) progress(int(out.size()), n);
    }
    // The order is that of text, not of numbers: "010-1" comes before "0101". Rows with equal
    // phones keep the order of the reply.
    std::stable_sort(out.begin(), out.end(),
                     [](const MemberListRow& a, const MemberListRow& b) { return QString::compare(a.phone, b.phone) < 0; });
    return out;
}

QString AssociateProgressText(int rows, int records) {
    return FormatThousands(rows) + QStringLiteral(" / ") + FormatThousands(records) + QStringLiteral(" 명 작업 중 ...");
}

QString AssociateLoadedText(int rows) { return QStringLiteral("준회원: ") + FormatThousands(rows) + QStringLiteral(" 명 로딩."); }

// ---- runs ------------------------------------------------------------------------------------

QString ActionPath(Action a) { return QString::fromLatin1(a == Action::Register ? kRegisterPath : kJoinMessagePath); }

QString ActionProc(Action a) { return a == Action::Register ? QStringLiteral("준회원_등록") : QStringLiteral("가입문자_보내기"); }

QString PhoneFromNumberColumn(const QString& value) {
    // Takes whole numbers only, with zeros at most after the point. "01012345678" already starts
    // with 0 and "10.5" has a fraction, so both come back unchanged.
    static const QRegularExpression figures(QStringLiteral("^([1-9]\\d*)(\\.0*)?$"));
    const QRegularExpressionMatch m = figures.match(value);
    if (!m.hasMatch()) return value;
    const QString digits = m.captured(1);
    // Both the length and the first figure count: "15881234" stays, while "21234567", also 8
    // figures, becomes "021234567".
    if (digits.size() == 8 && digits.startsWith(QLatin1Char('1'))) return digits;
    return QLatin1Char('0') + digits;
}

namespace {
// Where the national number begins in a phone written with "+82" in front, or -1 when it does
// not start so (blanks before it allowed).
qsizetype AfterCountryCode(const QString& phone) {
    static const QRegularExpression korea(QStringLiteral("^ *\\+ *82"));
    const QRegularExpressionMatch m = korea.match(phone);
    // The end is an index into the phone as given, blanks included, so callers can cut there: 3
    // for "+82 10-1234-5678".
    return m.hasMatch() ? m.capturedEnd() : -1;
}

QString DigitsOf(QStringView text) {
    QString out;
    // Compares with the ASCII range, so digits of other scripts, such as full-width ones, are
    // dropped.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}
}  // namespace

QString PhoneToSend(const QString& phone) {
    const qsizetype national = AfterCountryCode(phone);
    // Without a country code no 0 is added: "10-1234-5678" goes out as "1012345678".
    if (national < 0) return DigitsOf(phone);
    // "+82 10-..." and "+82 (0)10-..." alike.
    const QString digits = DigitsOf(QStringView(phone).mid(national));
    // "+82" and marks alone are no number: nothing goes, never a lone "0".
    if (digits.isEmpty()) return digits;
    return digits.startsWith(QLatin1Char('0')) ? digits : QLatin1Char('0') + digits;
}

RequestBody RowBody(const QString& phone, const QString& points, const QString& memo) {
    RequestBody b;
    // Expects texts that RowRefusal let pass; the points are converted here without any further
    // check.
    b.add(QStringLiteral("phonet"), PhoneToSend(phone))
        .add(QStringLiteral("SavingText"), qint64(ToLongValue(points)))
        .add(QStringLiteral("memotext"), memo);
    return b;
}

namespace {
// Each remark of a row not sent for its columns: two lines that fit the 비고 cell.
QString NotSentForColumns(const QString& reason) {
    return reason + QStringLiteral(": 보내지 않음\r\n열 순서: 번호, 포인트, 메모");
}
}  // namespace

// Counts characters, marks included: "1588-1234" has 9 and passes. The run asks IsPhoneNumber
// first, so a short text that is no phone gets a remark instead of a silent skip.
bool PhoneTooShort(const QString& phone) { return phone.size() <= 8; }

bool IsPhoneNumber(const QString& phone) {
    static const QString kept = QStringLiteral("-(). ");
    const qsizetype national = AfterCountryCode(phone);
    // qMax turns the -1 of a phone without "+82" into a check from the start. A "+" anywhere else
    // is refused, as in "+1 555". An empty text passes.
    for (const QChar c : QStringView(phone).mid(qMax<qsizetype>(national, 0)))
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && !kept.contains(c)) return false;
    return true;
}

bool IsPointsNumber(const QString& points) {
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
    // Read as the request reads it (commas and blanks around left out), and only as a whole:
    // "1e5" or "12개" would go out as its leading 1 or 12.
    const QString s = TrimBlanks(QString(points).remove(QLatin1Char(',')));
    // "1,250" is read as 1250 and passes; "3000000000" matches the pattern but is refused because
    // it does not fit 32 bits.
    return s.isEmpty() || (number.match(s).hasMatch() && FittingLongValue(s).has_value());
}

QString RowRefusal(const QString& phone, const QString& points, const QString& memo) {
    // Marks or blanks without a digit would go out as an empty phone.
    if (!IsPhoneNumber(phone) || PhoneToSend(phone).isEmpty()) return NotSentForColumns(QStringLiteral("휴대폰번호 아님"));
    if (!IsPointsNumber(points)) return NotSentForColumns(QStringLiteral("포인트 값 오류"));
    return MemberTextRefusal(QString(), memo);
}

CallSigns RowSigns() {
    // JudgeReply relies on these positions: entry 0 is success and entry 1 is already joined. The
    // run passes the same signs to OutcomeOf, so both readings of a reply agree.
    return {.word = QStringLiteral("성공"), .order = {{QStringLiteral("성공"), ChangeOutcome::Done}, {QStringLiteral("이미가입")}}};
}

Outcome JudgeReply(const QString& reply) {
    // The service's words, as the exchange was judged: a member's memo holding "성공" is data.
    switch (ReadAnswer(reply, RowSigns()).marker) {
    case 0: return Outcome::Success;
    case 1: return Outcome::AlreadyJoined;
    default: return Outcome::Other;
    }
}

QString RemarkFor(Action a, Outcome o, const QString& reply) {
    const bool reg = a == Action::Register;
    switch (o) {
    // A successful join message shows the bare reply; only a registration gets a heading line.
    case Outcome::Success: return reg ? QStringLiteral("준회원 등록 성공\r\n") + reply : reply;
    case Outcome::AlreadyJoined: return (reg ? QStringLiteral("등록않음 - ") : QStringLiteral("전송않음 - ")) + reply;
    case Outcome::Other: break;
    }
    return reply;
}

QString UnknownRemark(const HttpReply& answer) { return UnknownText(answer, QString()).trimmed(); }

QString UnknownRunText(Action a, int unanswered, int answered) {
    const QString where = a == Action::Register ? QStringLiteral("준회원 검색으로 등록되었는지")
                                                : QStringLiteral("문자 내역에서 전송되었는지");
    // The advice names the sum, since both kinds of row were unticked: 2 unanswered and 1 answered
    // give 3 to look up.
    const QString look = FormatThousands(unanswered + answered) + QStringLiteral("명은 ") + where +
                         QStringLiteral(" 확인한 뒤 다시 선택해 보내 주세요. 그 행은 체크를 풀었습니다.");
    if (answered == 0) return NoAnswerText(look);
    // What came for those rows: each row's 비고 shows its answer.
    const QString told = QStringLiteral(
        "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다. 응답은 각 행의 비고에 있습니다.");
    if (unanswered == 0) return told + QStringLiteral("\r\n") + look;
    return FormatThousands(unanswered) + QStringLiteral("명은 서버의 응답을 받지 못했고, ") + FormatThousands(answered) +
           QStringLiteral("명은 ") + told + QStringLiteral("\r\n") + look;
}

QString RunProgressText(int count, int targets) {
    // The count is whichever tally the caller passes: requests made or successes.
    return FormatThousands(count) + QStringLiteral(" / ") + FormatThousands(targets) + QStringLiteral(" 명 전송.");
}

QString StoppedRunText(Action a, int sent, int targets) {
    const QString what = a == Action::Register ? QStringLiteral("준회원 등록을") : QStringLiteral("가입문자 보내기를");
    return what + QStringLiteral(" 중지했습니다.\r\n") + RunProgressText(sent, targets);
}

}  // namespace batch
