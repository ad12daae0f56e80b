// The reply grammar and every record reader the screens use, fed one reply from the fuzzer.
// The input is "tag NUL reply" (or a reply alone); the tag is tried beside the real ones.
//
// A screen that lands a reader adds one line to kReaders below.
#include <cmath>
#include <functional>

#include "analysis/analysis_rows.h"
#include "analysis/cycle_figures.h"
#include "bulk/batch_rules.h"
#include "foundation/lib_misc.h"
#include "bulk/referral_list.h"
#include "counter/counter_requests.h"
#include "counter/counter_rules.h"
#include "counter/lib_mvk.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_reply.h"
#include "foundation/lookup_tables.h"
#include "fuzz_input.h"
#include "grades/grade_rules.h"
#include "grades/notify_rules.h"
#include "ledgers/ledger_gifts.h"
#include "ledgers/member_coupon_row.h"
#include "foundation/member_point_entry.h"
#include "ledgers/use_history.h"
#include "members/member_edit_rules.h"
#include "members/register_shop_rules.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "members/member_tools.h"
#include "foundation/member_withdrawal_rules.h"
#include "messaging/sms_rules.h"
#include "menu/menu_rules.h"
#include "notices/event_rules.h"
#include "notices/feedback_rules.h"
#include "policy/coupon_rules.h"
#include "policy/referral_rules.h"
#include "policy/sns_rules.h"
#include "shopsettings/admin_app.h"
#include "shopsettings/app_buttons.h"
#include "shopsettings/point_policy.h"
#include "shopsettings/referral_switch.h"
#include "foundation/shop_function_settings.h"
#include "shopsettings/tablet_settings.h"
#include "foundation/sign_in_signs.h"
#include "startup/login_rules.h"

namespace {

using Reader = std::function<void(const QString& reply)>;

// Every reader that takes a server reply, each called on the whole reply.
const Reader kReaders[] = {
    [](const QString& r) { fuzz::Check(CountMemberRecords(r) == ReadMemberListRows(r).size()); },  // member list rows
    [](const QString& r) { (void)ReadMemberRecord(r); },                                           // member record (card, detail)
    [](const QString& r) { (void)ReadCounterCoupons(r); },                                         // the counter's coupons
    [](const QString& r) {
        ShopPointRules p;
        ReadShopPointRules(r, p);
        // The preview with those rates and the card's points the same reply gives: a figure it
        // could not work out shows "?", and only a failure before the points refuses the booking.
        PointsPreviewInputs in;
        in.amount = in.cash = QStringLiteral("10000");
        in.rules = p;
        const MemberRecord m = ReadMemberRecord(r);
        if (m.pointnumbers) in.totalPoints = FormatPointNumber(*m.pointnumbers);
        CounterTransaction tx;
        const PointsPreviewResult res = 마일리지_계산(in, tx);
        fuzz::Check(res.failed == res.line.contains(UnreadableFigure()));
        fuzz::Check(!tx.failed || res.failed);
        if (!res.failed) fuzz::Check(res.colour == kPreviewResultColour);
    },  // the counter's point rules and the preview on them
    [](const QString& r) {
        (void)ReadSavingAlarmRow(r);
        (void)PollBalance(r);
    },                                                          // tablet poll
    [](const QString& r) { (void)MvkSavingUseResultText(r); },  // booking reply
    [](const QString& r) {                                      // how a change ended
        HttpReply a;
        a.status = 200;
        a.text = r;
        const ChangeOutcome named = OutcomeOf(a, MvkSavingUseSigns());
        fuzz::Check(named != ChangeOutcome::NotReached && OutcomeWithoutSuccessWord(a) != ChangeOutcome::NotReached);
        // The booking's word, first of its markers, is never a refusal among the service's
        // words; inside a value it is data, no sign.
        fuzz::Check(!ServiceSays(r, QStringLiteral("완료")) || named != ChangeOutcome::Refused);
        a.text = r + QStringLiteral(" 완료");
        fuzz::Check(OutcomeOf(a, MvkSavingUseSigns()) != ChangeOutcome::Refused);
        const QString value = QString(r).replace(u'[', u'(').replace(u']', u')');
        a.text = QStringLiteral("memo[") + value + QStringLiteral("완료]memo");
        fuzz::Check(OutcomeOf(a, MvkSavingUseSigns()) == ChangeOutcome::Unknown);
        a.text = r;
        // Where no word is named only a yes is done: a page, a database's message or a no after
        // anything at all is none, and a tagged value is data whatever it holds.
        fuzz::Check(ReadsAsYes(r) || OutcomeWithoutSuccessWord(a) != ChangeOutcome::Done);
        for (const char* after : {"\nDeadlock found when trying to get lock; try restarting transaction",
                                  "\n중복된 입력 값 '1': key 'PRIMARY'", "<br />\n<b>Warning</b>:  x", " ERR", " 0건 처리 불가"})
            fuzz::Check(!ReadsAsYes(r + QString::fromUtf8(after)));
        // A value is data, no sign either way: alone no yes, beside a yes the yes, beside "실패"
        // the refusal; a bare status in it ("memo[N]memo") tells nothing.
        const QString memo = QStringLiteral("memo[") + value + QStringLiteral("]memo");
        fuzz::Check(!ReadsAsYes(memo));
        a.text = QStringLiteral("실패 ") + memo;
        const ChangeOutcome refusedBeside = OutcomeWithoutSuccessWord(a);
        fuzz::Check(refusedBeside == ChangeOutcome::Refused || refusedBeside == ChangeOutcome::Unknown);
        fuzz::Check(ReadsAsYes(QStringLiteral("처리완료 ") + memo) == (refusedBeside == ChangeOutcome::Refused));
        a.text = r;
        // A yes is a sign of its own: a Korean sentence without one after anything is none.
        fuzz::Check(!ReadsAsYes(r + QStringLiteral("\n잠시 후 다시 시도해 주세요.")));
        // Another voice beats "실패": a database's message holding it is no refusal on any
        // endpoint, and where a word is named its "실패" leaves no verdict either.
        a.text =
            r +
            QStringLiteral(
                "\n오류:  \"name\" 칼럼의 null 값이 not null 제약조건을 위반했습니다.\n상세정보:  실패한 자료: (3001, null).");
        fuzz::Check(OutcomeWithoutSuccessWord(a) == ChangeOutcome::Unknown);
        const ChangeOutcome inMessage = OutcomeOf(a, MvkSavingUseSigns());
        fuzz::Check(inMessage == ChangeOutcome::Unknown);
        a.text = r;
        fuzz::Check(!InAnotherVoice(r) ||
                    OutcomeOf(a, QStringLiteral("성공"), {QStringLiteral("이미가입")}) != ChangeOutcome::Refused);
        // A check's word denied anywhere is no pass, whatever else the answer holds.
        fuzz::Check(!AffirmsWord(r + QStringLiteral(" 성공하지 못했습니다"), QStringLiteral("성공")));
        fuzz::Check(!AffirmsWord(QStringLiteral("비성공 ") + r, QStringLiteral("성공")));
        fuzz::Check(!AffirmsWord(QStringLiteral("0건 성공 ") + r, QStringLiteral("성공")));
        fuzz::Check(!AffirmsWord(r + QStringLiteral(" 성공한 건 없음"), QStringLiteral("성공")));
        (void)IsHtmlPage(r);
    },
    [](const QString& r) {  // a refusal and nothing else, and the tags the rule reads
        HttpReply a;
        a.status = 200;
        const CallSigns paths[] = {{},
                                   {.word = QStringLiteral("성공")},
                                   {.word = QStringLiteral("완료")},
                                   MvkSavingUseSigns(),
                                   ConfirmSendSigns(),
                                   WithdrawalSigns(),
                                   grades::EditSigns(),
                                   grades::AddSigns(),
                                   grades::DeleteSigns(),
                                   store_reg::MemberAddSigns(),
                                   event_board::SaveSigns()};
        const std::size_t pick = qHash(r);
        // A done form, a mark or a word of neither vocabulary beside "실패" is never done, and a
        // refusal only where a marker its call tests before its yes decided.
        static const char* const kDoneForms[] = {"적립은 됐지만", "저장은 되었으나", "됬어요", "발송 되었는데",
                                                 "적립 O",        "처리완료",        "OK"};
        a.text = QString::fromUtf8(kDoneForms[pick % std::size(kDoneForms)]) + u' ' + r + QStringLiteral(" 실패");
        for (const CallSigns& call : paths) {
            const ChangeReading reading = ReadChange(a, call);
            qsizetype yesAt = 0;
            while (yesAt < call.order.size() && call.order[yesAt].outcome != ChangeOutcome::Done) ++yesAt;
            fuzz::Check(reading.outcome != ChangeOutcome::Refused || (reading.marker >= 0 && reading.marker < yesAt));
            fuzz::Check(reading.outcome != ChangeOutcome::Done);
        }
        // A tag the rule cannot read makes any answer unknown, on every path.
        static const char* const kUnreadable[] = {
            "success_yn[N]success_yn", "state[fail]state", "code[-1]code",     "거부[Y]거부", "중복[1]중복",
            "result[0]result",         "error[]error",     "is_ok[false]is_ok"};
        const QString tag = QString::fromUtf8(kUnreadable[pick / 7 % std::size(kUnreadable)]);
        for (const QString& text : {r + u' ' + tag, tag + u' ' + r}) {
            a.text = text;
            for (const CallSigns& call : paths) fuzz::Check(OutcomeOf(a, call) == ChangeOutcome::Unknown);
            fuzz::Check(!AffirmsWord(text, QStringLiteral("성공")) && !sign_in::Succeeded(text));
        }
        // A count of the change of 0 is no yes, whatever label stands before it.
        a.text = r + QStringLiteral(" msg[총 0건 발송되었습니다]msg");
        for (const CallSigns& call : paths) fuzz::Check(OutcomeOf(a, call) != ChangeOutcome::Done);
        // A check's word with a no after the noun it qualifies is no pass.
        fuzz::Check(!AffirmsWord(r + QStringLiteral(" 인증 성공 여부: N"), QStringLiteral("성공")));
        (void)sign_in::Succeeded(r);
    },
    [](const QString& r) {  // a yes and nothing else, on every path
        HttpReply a;
        a.status = 200;
        // The paths: no word, "성공", "완료", and the booking's ordered markers.
        const CallSigns paths[] = {{}, {.word = QStringLiteral("성공")}, {.word = QStringLiteral("완료")}, MvkSavingUseSigns()};
        // A character or word outside the vocabulary of yes and the call's markers, beside
        // anything, is never done. Each reply tries two of them, picked by its hash: every
        // one on every path would cost the fuzzer most of its runs.
        static const char* const kOutside[] = {"❌",
                                               "X",
                                               "취소",
                                               "환불",
                                               "임시저장",
                                               "무효",
                                               "0건",
                                               "\xEF\xBF\xBD",
                                               "미완료",
                                               "\x01",
                                               "완료되지 않았습니다",
                                               "성공하지 못했습니다",
                                               "비성공",
                                               "완료 불가",
                                               "result[0]result",
                                               "실패[1]실패",
                                               "error[1]error"};
        constexpr std::size_t kOutsides = std::size(kOutside);
        const std::size_t pick = qHash(r);
        for (const char* outside : {kOutside[pick % kOutsides], kOutside[pick / kOutsides % kOutsides]}) {
            for (const QString& text : {r + u' ' + QString::fromUtf8(outside), QString::fromUtf8(outside) + u' ' + r}) {
                a.text = text;
                for (const CallSigns& call : paths) fuzz::Check(OutcomeOf(a, call) != ChangeOutcome::Done);
                fuzz::Check(!ReadsAsYes(text));
            }
        }
        // A yes beside a no that no order places is never refused, on any path: a refusal
        // invites a second press.
        static const char* const kYes[] = {"처리완료 ", "성공했으나 ", "OK "};
        static const char* const kNo[] = {" 실패", " msg[실패]msg"};
        a.text = QString::fromUtf8(kYes[pick % std::size(kYes)]) + r + QString::fromUtf8(kNo[pick / 7 % std::size(kNo)]);
        for (const CallSigns& call : paths) fuzz::Check(OutcomeOf(a, call) != ChangeOutcome::Refused);
        a.text = QStringLiteral("OK ") + r + QStringLiteral(" 이미가입");
        fuzz::Check(OutcomeWithoutSuccessWord(a) != ChangeOutcome::Refused);
        a.text = QStringLiteral("완료 ") + r + QStringLiteral(" 실패");
        fuzz::Check(OutcomeOf(a, MvkSavingUseSigns()) == ChangeOutcome::Unknown);
        a.text = r;
        fuzz::Check(AnswerOnOneLine(r).size() <= kAnswerShown && !AnswerOnOneLine(r).contains(u'\n'));
        // An answer that came shows something on its line.
        fuzz::Check(!AnswerCame(a) || !AnswerOnOneLine(r).trimmed().isEmpty());
    },
    [](const QString& r) { (void)ReadMemberPointEntries(r); },  // ledger rows
    [](const QString& r) { (void)ParseMemberLevelNames(r); },   // grades
    [](const QString& r) {
        (void)ParseCouponTable(r);
        (void)CouponDescription(r);
    },                                                             // coupons
    [](const QString& r) { (void)store_reg::ReadGrades(r); },      // registration grades
    [](const QString& r) { (void)store_reg::ReadPhoneCheck(r); },  // registration phone check
    [](const QString& r) { (void)member_edit::ReadEditView(r); },  // member edit view
    [](const QString& r) { (void)CountLedgerEntries(r); },         // member tools
    [](const QString& r) { (void)WithdrawalPendingQuestion(r); },  // withdrawal
    [](const QString& r) {
        (void)IsLoginSuccess(r);
        (void)IsBlankReply(r);
        (void)CollapseBlankLines(r);
    },  // sign-in
    [](const QString& r) {
        ApplyLoginStore(r);
        ApplyLoginQrUrl(r);
        ApplyLoginRates(r);
    },  // sign-in state
    [](const QString& r) {
        (void)ReadMenuTable(r);
        (void)ReadCategoryTable(r);
    },  // menu catalogue
    [](const QString& r) {
        (void)ReadAnalysisRecords(r, true);
        (void)ReadAnalysisRecords(r, false);
        (void)CutAnalysisList(r);
    },  // analysis members
    [](const QString& r) {
        (void)cycle::ApplyCycleReply(r, cycle::CycleCells{});
        // The cells as the reply's words: every sum and ratio is worked out from them.
        const QStringList words = r.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 64);
        if (words.isEmpty()) return;
        cycle::CycleCells cells;
        int k = 0;
        for (int t = 1; t <= 4; ++t)
            for (int col = 2; col <= 5; ++col)
                for (int row = 0; row < cycle::kRows[t]; ++row) cells.at(t, col, row) = words[k++ % words.size()];
        (void)cycle::ApplyCycleReply(QStringLiteral("있어"), cells);
    },  // visit-cycle figures
    [](const QString& r) {
        // Every figure a screen works out from one value, fed the reply and its first words.
        QStringList values = r.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 16);
        values.prepend(r);
        const MemberRecord m = ReadMemberRecord(r);
        for (const auto* field : {&m.pointnumbers, &m.finishcouponnumber, &m.couponnumber, &m.finishpointnumber})
            if (*field) values.append(**field);
        for (const QString& v : values) {
            const QString shown = FormatPointNumber(v);
            fuzz::Check(shown.isEmpty() || shown == v || ExactWhole(std::round(v.trimmed().toDouble())).has_value());
            (void)referral::RateText(v, QStringLiteral("3"));
            (void)referral::RateText(QStringLiteral("3"), v);
            (void)referral::PurchaseCell(v);
            (void)store_reg::ThresholdText(v);
            (void)FormatMenuPrice(v);
            (void)PlainFigure(FigureValue(v));
            (void)FittingLongValue(v);
            (void)ToLongValue(v);
            (void)ToDoubleValue(v);
            if (const std::optional<qint64> w = ExactWhole(FigureValue(v))) (void)FormatThousands(*w);
        }
    },  // figures from one value: member card, referral list, grade thresholds, menu price
    [](const QString& r) { (void)coupon_policy::CouponListRows(r); },  // policy: coupon list and its cells
    [](const QString& r) {
        coupon_policy::CouponPane p;
        QString e;
        coupon_policy::ApplyOneCoupon(r, p, e);
    },  // policy: one coupon
    [](const QString& r) {
        (void)sns_policy::EventListRows(r);
        (void)sns_policy::RequestListRows(r);
    },  // policy: SNS lists
    [](const QString& r) {
        sns_policy::EventPane p;
        sns_policy::ApplyOneEvent(r, p);
        (void)sns_policy::ReadOneRequest(r);
    },  // policy: SNS one
    [](const QString& r) {
        referral_policy::ReferralPane p;
        (void)referral_policy::ApplyReferralReply(r, p);
    },  // policy: referral
    [](const QString& r) {
        referral_policy::FirstSignupPane p;
        QString n;
        (void)referral_policy::ApplyFirstSignupReply(r, p, n);
    },  // policy: first signup
    [](const QString& r) {
        (void)ReadShopPointPolicy(r);
        (void)ReadShopFunctionSettings(r);
        (void)ReadMapLinkButton(r);
    },  // shop settings
    [](const QString& r) {
        (void)referral_switch::Tail(r);
        (void)referral_switch::Running(r);
    },  // referral switch
    [](const QString& r) {
        (void)ledger_gifts::GiftPointsRefusal(r);
        (void)ledger_gifts::ReadCouponList(r);
    },                                                        // gifts
    [](const QString& r) { (void)ReadMemberCouponRows(r); },  // held coupons
    [](const QString& r) {
        (void)use_history::ReadRows(r);
        for (const char* k : {"포인트", "쿠폰", ""}) (void)use_history::PointColumn(r, QString::fromUtf8(k));
    },                                                                 // use history
    [](const QString& r) { (void)admin_app::ReadAdminAppUsers(r); },   // admin-app access list
    [](const QString& r) { (void)app_buttons::ReadAppButtons(r); },    // app buttons
    [](const QString& r) { (void)ReadTabletSettings(r).ShopName(); },  // tablet settings
    [](const QString& r) {
        const batch::MemberPhones phones(r);
        for (const char* p : {"01012345678", "]phone", ""}) (void)phones.contains(QString::fromUtf8(p));
        (void)batch::ListAssociates(r, [](int, int) {});
        for (batch::Action a : {batch::Action::Register, batch::Action::JoinMessage})
            (void)batch::RemarkFor(a, batch::JudgeReply(r), r);
    },                                                              // batch registration
    [](const QString& r) { (void)referral::ReadReferralList(r); },  // referral list
    [](const QString& r) {
        (void)ReadGradeList(r);
        (void)ReadAssociateRates(r);
        const grades::GradeDetail d = grades::ReadGradeDetail(r);
        (void)grades::RangeMessage(d.first.value_or(QString()), d.last.value_or(QString()));
        (void)grades::AddHint(d.point.value_or(QString()), false);
        (void)grades::ReadEditOutcome(r);
        (void)grades::ReadDeleteOutcome(r);
        (void)grades::ReadAddOutcome(r);
        (void)grades::ReadAutoGrade(ReadShopFunctionSettings(r));
    },  // grades: list, associate rates, one grade, save and delete replies, automatic change
    [](const QString& r) {
        (void)notify::ReadSucceeded(r);
        (void)notify::ReadNotificationSettings(r);
    },  // notification record and save
    [](const QString& r) {
        (void)event_board::ReadEventList(r);
        (void)event_board::ReadLoadedEvent(r);
        for (const char* t : {"RegT1", "Regdate", ""}) (void)event_board::LoadedDate(r, QString::fromUtf8(t));
        event_board::EventEditor e;
        e.imageText = QStringLiteral("a.png");
        (void)event_board::UploadPlanOf(e, r);
    },  // event board: list, one entry, the number of a stored add
    [](const QString& r) {
        (void)feedback::ReadFeedbackList(r);
        (void)feedback::CountCaption(r);
        const feedback::FeedbackRecord record = feedback::ReadFeedbackRecord(r);
        (void)feedback::ViewOf(record);
        fuzz::Check(record.anonymous() || feedback::LoggedRecordReply(r) == r);  // only hidden values change
    },                                                                           // feedback list and reply
    [](const QString& r) {
        (void)sms::ReadHistory(r);
        (void)sms::PageCount(r);
        (void)TotalRowText(r);
    },  // SMS history
};

const char* const kTags[] = {"num", "name", "phone", "point", "menubrrs", "couponbrr", "msgText", "totalrow", "성공"};

// The grammar's own promises, checked for one tag and mark.
void Grammar(const QString& reply, const QString& tag) {
    QString target = QStringLiteral("\x01untouched");
    const bool found = GetTagValue(reply, tag, target);
    const QString value = GetTagValue(QStringView(reply), tag);
    fuzz::Check(found ? target == value : (target == QStringLiteral("\x01untouched") && value.isEmpty()));

    const QStringList records = SplitTaggedRecords(reply, tag);
    const QStringList tags{tag, QStringLiteral("num"), QStringLiteral("name")};
    const QVector<QStringList> rows = ReadTaggedRecords(reply, tag, tags);
    fuzz::Check(rows.size() == records.size());
    for (const QStringList& row : rows) fuzz::Check(row.size() == tags.size());
    // A record that runs to the next mark starts where the one cut at its close does.
    const QVector<QStringView> toNextMark = TaggedRecordViews(reply, tag, RecordEnd::AtNextMark);
    fuzz::Check(toNextMark.size() == records.size());
    for (qsizetype i = 0; i < toNextMark.size(); ++i) fuzz::Check(toNextMark[i].startsWith(records[i]));
    fuzz::Check(ReadTaggedRecords(reply, tag, tags, RecordEnd::AtNextMark).size() == rows.size());
    const QVector<QStringView> runs = TagRunViews(reply, tag);
    const QVector<QStringList> runRows = ReadTagRunRecords(reply, tag, tags);
    fuzz::Check(runRows.size() == runs.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        fuzz::Check(runs[i].startsWith(tag + QLatin1Char('[')) && runRows[i].size() == tags.size());
        fuzz::Check(runRows[i][0] == GetTagValue(runs[i], tag));
    }

    const QString ubound = SplitUBound(reply, tag);
    bool ok = false;
    const long n = ubound.toLong(&ok);
    fuzz::Check(ok && (reply.isEmpty() ? n == -1 : n >= 0 && n <= reply.size()));
    (void)HasMarker(reply, tag);
    (void)SafeSep(value);
    const QStringList many{tag, QStringLiteral("num"), QStringLiteral("name"), tag};
    const QStringList values = ReadTagValues(reply, many);
    fuzz::Check(values.size() == many.size());
    const QVector<QStringView> views = TagViewList(reply, many);
    const QVector<std::optional<QString>> optionals = OptionalTagValues(reply, many);
    const QHash<QString, QStringView> byTag = GetTagViews(reply, many);
    fuzz::Check(views.size() == many.size() && optionals.size() == many.size());
    for (int i = 0; i < many.size(); ++i) {
        fuzz::Check(values[i] == GetTagValue(QStringView(reply), many[i]));
        const std::optional<QString> o = OptionalTagValue(reply, many[i]);
        QString t;
        fuzz::Check(o.has_value() == GetTagValue(reply, many[i], t) && (!o || *o == t));
        fuzz::Check(optionals[i] == o && views[i].isNull() == !o && (!o || views[i] == *o));
        fuzz::Check(byTag.contains(many[i]) == o.has_value() && (!o || byTag.value(many[i]) == *o));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [tagBytes, replyBytes] = fuzz::CutAtNul(fuzz::Bytes(data, size));
    const QString reply = fuzz::Text(replyBytes);
    const QString tag = QString::fromUtf8(tagBytes);

    Grammar(reply, tag);
    for (const char* t : kTags) Grammar(reply, QString::fromUtf8(t));
    (void)TotalRow(reply);
    for (const Reader& read : kReaders) read(reply);
    return 0;
}
