/*
 * Turns the grade service's replies into records and outcomes, and typed values into request
 * bodies, without touching a widget. RateTags() fixes the order of the nine rates, and the
 * readers, the body builders and the box names all index by it. The reply to an edit, a delete or
 * an add goes through ReadAnswer with that call's signs, and a switch maps the marker's position
 * to an outcome, from which the message is chosen. Nothing is remembered between calls apart from
 * constant tables.
 */
#include "grades/grade_rules.h"

#include <QRegularExpression>
#include <QVariant>

#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/member_record.h"
#include "foundation/shop_function_settings.h"
#include "foundation/stored_text_records.h"

// The index is channel * 3 + kind, so "card2" is 1 * 3 + 1 = 4. Moving a tag would put rates under
// the wrong names in replies, bodies and messages alike.
const QStringList& RateTags() {
    static const QStringList tags = {QStringLiteral("cash"),  QStringLiteral("card"),  QStringLiteral("cashcard"),
                                     QStringLiteral("cash2"), QStringLiteral("card2"), QStringLiteral("cashcard2"),
                                     QStringLiteral("cash3"), QStringLiteral("card3"), QStringLiteral("cashcard3")};
    return tags;
}

namespace {
const QString kGradeList = QStringLiteral("menubrrs");

// ReadGradeList picks its fields by position in this list: three leading tags, the nine rates at 3
// to 11, then point at 12 and YN at 13. A tag added or moved here needs the same change there.
const QStringList& GradeListTags() {
    static const QStringList tags = QStringList{QStringLiteral("num"), QStringLiteral("levelnum"), QStringLiteral("levelname")}
                                    << RateTags() << QStringLiteral("point") << QStringLiteral("YN");
    return tags;
}
}  // namespace

QVector<GradeRecord> ReadGradeList(const QString& reply) {
    const QStringList& tags = GradeListTags();
    QVector<GradeRecord> out;
    for (const QStringList& r : ReadTaggedRecords(reply, kGradeList, tags)) {
        GradeRecord g;
        g.num = r[0];
        g.levelnum = r[1];
        g.levelname = r[2];
        // The last rate, k = 8, comes from r[11], which is why point follows at r[12].
        for (int k = 0; k < 9; ++k) g.rates[k] = r[3 + k];
        g.point = r[12];
        g.YN = r[13];
        out.push_back(g);
    }
    return out;
}

AssociateRates ReadAssociateRates(const QString& reply) {
    AssociateRates a;
    const QStringList values = ReadTagValues(QStringView(reply), RateTags());
    for (int k = 0; k < 9; ++k) a.rates[k] = values[k];
    return a;
}

namespace grades {
const QString kAssociateLoadPath = QStringLiteral("/program/MemberNomemberLoading.php");
const QString kListPath = QStringLiteral("/program/MemberLevelLoading.php");
const QString kDetailPath = QStringLiteral("/program/MemberLevelEditLoading.php");
const QString kEditPath = QStringLiteral("/Admin/memberlevelEdit.php");
const QString kAssociateEditPath = QStringLiteral("/Admin/memberNomemberEdit.php");
const QString kDeletePath = QStringLiteral("/Admin/memberlevelDelete.php");
const QString kAddLoadPath = QStringLiteral("/program/MemberAddLoading.php");
const QString kAddPath = QStringLiteral("/Admin/memberlevelADD.php");
const QString kAutoGradePath = QStringLiteral("/Admin/upgradedowngradeCheck.php");

// Filled by a call while the program starts, so a static initialiser in another source file can't
// count on it being set yet.
const QString kExchangeFailed = RetryLaterText();
const QString kDuplicateName = QStringLiteral("중복된 이름이 있습니다. 확인해주세요.");

GradeDetail ReadGradeDetail(const QString& reply) {
    GradeDetail d;
    d.levelname = OptionalTagValue(reply, QStringLiteral("levelname"));
    for (int k = 0; k < 9; ++k) d.rates[k] = OptionalTagValue(reply, RateTags()[k]);
    d.point = OptionalTagValue(reply, QStringLiteral("point"));
    d.first = OptionalTagValue(reply, QStringLiteral("first"));
    d.last = OptionalTagValue(reply, QStringLiteral("last"));
    return d;
}

double ThresholdNumber(const QString& text) { return FieldNumber(text); }

bool ThresholdInRange(const QString& typed, const QString& first, const QString& last) {
    const double v = ThresholdNumber(typed);
    // Both bounds are excluded: between "1000" and "5000" the values 1001 to 4999 pass among whole
    // numbers. A bound without a number counts as 0, so an empty last refuses every threshold from
    // 0 up.
    return v > ThresholdNumber(first) && v < ThresholdNumber(last);
}

QString RangeMessage(const QString& first, const QString& last) {
    // The bounds themselves are refused, so the message names the nearest whole numbers inside
    // them: "1000" and "5000" are shown as 1001 and 4999.
    QString m = QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : ") + PlainNumber(ThresholdNumber(first) + 1);
    const double upper = ThresholdNumber(last) - 1;
    if (!(upper > 1e13)) m += QStringLiteral("\r\n최고 : ") + PlainNumber(upper);
    return m;
}

// Changes the caller's array. Only a truly empty text is replaced; one made of blanks stays as it
// is.
void FillEmptyRates(Rates& rates) {
    for (QString& r : rates)
        if (r.isEmpty()) r = QStringLiteral("0");
}

// k must be 0 to 8. For k = 4, 4 / 3 = 1 picks "포장" and 4 % 3 = 1 picks "카드결제".
QString RateBoxName(int k) {
    static const char* const channels[3] = {"매장", "포장", "배달"};
    static const char* const kinds[3] = {"현금결제", "카드결제", "현금영수증"};
    return QString::fromUtf8(channels[k / 3]) + QLatin1Char(' ') + QString::fromUtf8(kinds[k % 3]) + QStringLiteral(" 적립률");
}

// Checks the whole part with the common number rule and looks at the fraction only when that part
// is exactly 100. "1.5" is tested as 1 and passes. "1." and ".5" don't fit the pattern, so their
// full text goes to ReadTypedNumber.
std::optional<QString> RateRefusal(const QString& rate, const QString& box) {
    const NumberRule rule{box, 0, 100};
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+)(\\.([0-9]+))?$"));
    const QString t = rate.trimmed();
    const QRegularExpressionMatch m = decimal.match(t);
    // The whole part is read as every typed number is, so the wording is theirs too; a text that
    // is no decimal is no whole number either.
    const TypedNumber whole = ReadTypedNumber(m.hasMatch() ? m.captured(1) : t, rule);
    if (!whole.ok()) return whole.refusal;
    // The whole part of "100.5" is 100 and passes the rule, so a fraction above zero has to be
    // caught here. Reading 101 in its place yields the usual out-of-range wording. "100.00" has no
    // digit from 1 to 9 and is accepted.
    if (*whole.value == rule.max && m.captured(3).contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return ReadTypedNumber(QString::number(rule.max + 1), rule).refusal;
    return std::nullopt;
}

std::optional<QString> RatesRefusal(const Rates& rates) {
    // The kind is the outer loop, so the rates are visited as 0, 3, 6, 1, 4, 7, 2, 5, 8. With
    // several bad rates, the message names the first one in that order.
    for (int kind = 0; kind < 3; ++kind)
        for (int channel = 0; channel < 3; ++channel) {
            const int k = channel * 3 + kind;
            if (auto refusal = RateRefusal(rates[k], RateBoxName(k))) return refusal;
        }
    return std::nullopt;
}

TypedNumber ReadThreshold(const QString& typed) { return ReadTypedNumber(typed, {QStringLiteral("등급기준"), 0, 2147483647}); }

// The marks are taken from GradeListTags() itself, so a tag added to the list reader is watched
// for in names as well.
std::optional<QString> NameMark(const QString& name) {
    // The name comes back in the grade list, and inside every member record that names a grade.
    return RecordMarkIn(name, ReplyMarks{GradeListTags(), {kGradeList}} + MarksOf(StoredText::GradeName));
}

RequestBody DetailBody(const QString& levelNum, const QString& num) {
    RequestBody b;
    // The level number goes out as "levelnumt" here but as "levelnum" in EditBody, while "numt" is
    // the same in both. The two bodies can't share this part.
    b.add(QStringLiteral("levelnumt"), levelNum).add(QStringLiteral("numt"), num);
    return b;
}

namespace {
void addRates(RequestBody& b, const Rates& rates) {
    for (int k = 0; k < 9; ++k) b.add(RateTags()[k], rates[k]);
}
}  // namespace

RequestBody EditBody(const QString& levelname, const Rates& rates, const QString& point, const QString& levelNum,
                     const QString& num) {
    RequestBody b;
    b.add(QStringLiteral("levelname"), levelname);
    addRates(b, rates);
    b.add(QStringLiteral("point"), point).add(QStringLiteral("levelnum"), levelNum).add(QStringLiteral("numt"), num);
    return b;
}

// Sends the same two fields as the detail request, so a field added to DetailBody would also go
// out with every delete.
RequestBody DeleteBody(const QString& levelNum, const QString& num) { return DetailBody(levelNum, num); }

RequestBody AddBody(const QString& levelname, const Rates& rates, const QString& point) {
    RequestBody b;
    b.add(QStringLiteral("levelname"), levelname);
    addRates(b, rates);
    b.add(QStringLiteral("point"), point);
    return b;
}

// One bracket in any rate gives up the whole text, so the caller must test the result before
// passing it to AssociateEditBody. Rates "1" and "1.5" at the front give "cash[1]cash
// card[1.5]card".
std::optional<QString> AssociateRateText(const Rates& rates) {
    QStringList pieces;
    for (int k = 0; k < 9; ++k) {
        if (rates[k].contains(QLatin1Char('[')) || rates[k].contains(QLatin1Char(']'))) return std::nullopt;
        const QString& tag = RateTags()[k];
        pieces << tag + QLatin1Char('[') + rates[k] + QLatin1Char(']') + tag;
    }
    return pieces.join(QLatin1Char(' '));
}

RequestBody AssociateEditBody(const QString& rateText) {
    RequestBody b;
    b.add(QStringLiteral("Nomembert"), rateText);
    return b;
}

RequestBody AutoGradeBody(bool upgrade, bool ticked) {
    RequestBody b;
    b.add(QStringLiteral("CheckT1"), upgrade ? QStringLiteral("upgrade") : QStringLiteral("downgrade"))
        .add(QStringLiteral("CheckT2"), ticked ? QStringLiteral("Y") : QStringLiteral("N"));
    return b;
}

// ReadEditOutcome switches on the positions in .order, so a marker inserted or moved here needs
// its case numbers changed too.
CallSigns EditSigns() {
    // A "limit확인" answer carries the grade's new bounds.
    return {.word = QStringLiteral("성공"),
            .order = {{QStringLiteral("성공"), ChangeOutcome::Done}, {QStringLiteral("limit확인")}, {QStringLiteral("중복이야")}},
            .data = {QStringLiteral("first"), QStringLiteral("last")}};
}

CallSigns DeleteSigns() {
    return {.word = QStringLiteral("완료"),
            .verbs = {QStringLiteral("삭제")},
            .order = {{QStringLiteral("완료"), ChangeOutcome::Done}, {QStringLiteral("있습니다")}}};
}

// The two tripled refusal markers stand ahead of "완료" and are tested before it. Success is
// therefore position 2 here, not 0 as in the edit and delete signs.
CallSigns AddSigns() {
    return {.word = QStringLiteral("완료"),
            .order = {{QStringLiteral("초과초과초과")},
                      {QStringLiteral("있음있음있음")},
                      {QStringLiteral("완료"), ChangeOutcome::Done},
                      {QStringLiteral("중복이야")}},
            // A "초과초과초과" answer carries the highest threshold in use.
            .data = {QStringLiteral("point")}};
}

EditOutcome ReadEditOutcome(const QString& reply) {
    switch (ReadAnswer(reply, EditSigns()).marker) {
    case 0: return EditOutcome::Saved;
    case 1: return EditOutcome::OutOfRange;
    case 2: return EditOutcome::Duplicate;
    // A reply without a recognised marker ends here, so it is never taken for a save.
    default: return EditOutcome::Nothing;
    }
}

DeleteOutcome ReadDeleteOutcome(const QString& reply) {
    switch (ReadAnswer(reply, DeleteSigns()).marker) {
    case 0: return DeleteOutcome::Deleted;
    case 1: return DeleteOutcome::InUse;
    // An unrecognised reply counts as a failure, so the user is told to try again and not that the
    // grade is gone.
    default: return DeleteOutcome::Failed;
    }
}

QString DeleteMessage(DeleteOutcome o) {
    switch (o) {
    case DeleteOutcome::InUse: return QStringLiteral("해당등급을 사용하고있는 멤버가 있습니다. 삭제불가!");
    case DeleteOutcome::Failed: return QStringLiteral("에러! 다시 시도해주세요!");
    default: return {};
    }
}

AddOutcome ReadAddOutcome(const QString& reply) {
    switch (ReadAnswer(reply, AddSigns()).marker) {
    case 0: return AddOutcome::TooLow;
    case 1: return AddOutcome::NameExists;
    // Follows the order in AddSigns(), where "완료" is third.
    case 2: return AddOutcome::Added;
    case 3: return AddOutcome::Duplicate;
    default: return AddOutcome::Failed;
    }
}

QString AddMessage(AddOutcome o) {
    switch (o) {
    case AddOutcome::TooLow: return QStringLiteral("등급적용기준을 확인해주세요.");
    case AddOutcome::NameExists: return QStringLiteral("존재하는 회원등급명입니다. 다른 이름을 이용해주세요.");
    case AddOutcome::Duplicate: return kDuplicateName;
    case AddOutcome::Failed: return QStringLiteral("에러! 재시도해주세요!");
    default: return {};
    }
}

// The value is widened before the 1 is added, so 2147483647 becomes 2147483648 even where long has
// 32 bits.
qint64 NextThreshold(const QString& highest) { return qint64(ToLongValue(QVariant(highest))) + 1; }

QString AddHint(const QString& highest, bool afterRefusal) {
    return QString::number(NextThreshold(highest)) + (afterRefusal ? QStringLiteral("이상") : QStringLiteral(" 이상"));
}

// Each setting may be missing. byVisits is true for any value present other than "0". The two
// switches are on when missing, but a value that is present must be exactly "Y": an empty text or
// "y" turns them off.
AutoGradeView ReadAutoGrade(const ShopFunctionSettings& s) {
    AutoGradeView v;
    v.days = s.AutoLevelDay;
    v.byVisits = s.AutoLevelSetting && *s.AutoLevelSetting != QStringLiteral("0");
    v.upgrade = !s.AutoUpgrade || *s.AutoUpgrade == QStringLiteral("Y");
    v.downgrade = !s.AutoDowngrade || *s.AutoDowngrade == QStringLiteral("Y");
    return v;
}

// Keeps what OutcomeOf decides except for Unknown. That becomes Refused when the exchange
// succeeded and the answer is readable text in which the service doesn't say the word; blank
// answers and HTML pages stay Unknown.
ChangeOutcome AssociateSaveOutcome(const HttpReply& reply) {
    const QString word = QStringLiteral("성공");
    const ChangeOutcome o = OutcomeOf(reply, word);
    const bool plain = reply.ok() && !reply.text.trimmed().isEmpty() && !IsHtmlPage(reply.text);
    // The word beside a no ("성공 - 문자 발송 실패", "성공하지 못했습니다") says both: it tells nothing.
    return o == ChangeOutcome::Unknown && plain && !ServiceSays(reply.text, word) ? ChangeOutcome::Refused : o;
}

// Cuts by characters first and by lines second, and adds the "…" last, so the result can be one
// character over kShownReplyChars: 400 characters on one line come out as 300 plus the mark.
QString ShownReplyText(const QString& reply) {
    QString shown = reply.left(kShownReplyChars);
    bool cut = shown.size() < reply.size();
    qsizetype at = 0;
    // Leaves at just past the sixth line break, or at -1 when there are fewer, in which case no
    // line is cut.
    for (int line = 0; line < kShownReplyLines && at >= 0; ++line) {
        at = shown.indexOf(QLatin1Char('\n'), at);
        if (at >= 0) ++at;
    }
    // Blank text after the sixth line is not worth a mark, so it doesn't count as a cut.
    if (at > 0 && !QStringView(shown).mid(at).trimmed().isEmpty()) {
        // Drops the sixth line break with everything after it. For the digits 1 to 7 on lines of
        // their own, at is 12 and 11 characters stay, ending in "6". The next step removes the
        // carriage return a CR LF pair would leave behind.
        shown.truncate(at - 1);
        if (shown.endsWith(QLatin1Char('\r'))) shown.chop(1);
        cut = true;
    }
    return cut ? shown + QStringLiteral("…") : shown;
}

}  // namespace grades
