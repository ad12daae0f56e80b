// The sample shop's member grades, the associate pseudo-grade's rates, the automatic grade
// change switches and the notification record. It judges like the service: a threshold must
// lie between the neighbouring grades' ("limit확인" with first and last otherwise), a new grade
// must lie above every threshold ("초과초과초과" with the highest), a taken name is refused
// ("중복이야" on an edit, "있음있음있음" on an add), a grade that a member holds cannot be
// deleted ("있습니다"). Replies list num before levelnum and every card before its cashcard.
#include <algorithm>

#include "foundation/lib_misc.h"
#include "service/sample_shop.h"

namespace {
using testsvc::Reply;
using testsvc::Request;

// The position in this list ties everything together: RatesOf, the targets in SetRates and
// RateTags all use the same index k. Adding or moving a tag means changing all of them alike, or a
// rate ends up under another's name.
const QStringList kRateTags = {"cash", "card", "cashcard", "cash2", "card2", "cashcard2", "cash3", "card3", "cashcard3"};
// A threshold above every grade's: the top grade has no upper bound.
const QString kNoUpper = QStringLiteral("99999999999999");

// Up to ten significant digits without trailing zeros, so a rate of 5.0 is sent as "5" and 0.5 as
// "0.5".
QString Num(double v) { return QString::number(v, 'g', 10); }
QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }

QStringList RatesOf(const ShopGrade& g) {
    return {Num(g.rateCash),   Num(g.rateCard),    Num(g.rateCashCard), Num(g.takeout[0]), Num(g.takeout[1]),
            Num(g.takeout[2]), Num(g.delivery[0]), Num(g.delivery[1]),  Num(g.delivery[2])};
}

// All nine rates are overwritten on each call, so a request has to carry the full set and not just
// the changed ones.
void SetRates(ShopGrade& g, const Request& r) {
    double* targets[9] = {&g.rateCash,   &g.rateCard,    &g.rateCashCard, &g.takeout[0], &g.takeout[1],
                          &g.takeout[2], &g.delivery[0], &g.delivery[1],  &g.delivery[2]};
    for (int k = 0; k < 9; ++k) *targets[k] = LeadingNumber(r.field(kRateTags[k]).trimmed());
}

// QStringList::value gives an empty string past the end, so a list shorter than nine yields empty
// tags instead of an out-of-range access.
QString RateTags(const QStringList& rates) {
    QStringList out;
    for (int k = 0; k < 9; ++k) out << T(kRateTags[k], rates.value(k));
    return out.join(QLatin1Char(' '));
}

// Gives the position rather than the grade because First and Last need the neighbours; -1 means no
// grade has that number.
int IndexOf(const ShopData& d, const QString& num) {
    for (int i = 0; i < d.grades.size(); ++i)
        if (d.grades[i].number == num) return i;
    return -1;
}

// The cast drops any fraction, so "1500.9" counts as 1500.
long Threshold(const QString& typed) { return long(LeadingNumber(typed.trimmed())); }

// The search starts at 0, so with no grades the answer is 0 and the first one added needs a
// threshold of at least 1.
long Highest(const ShopData& d) {
    long m = 0;
    for (const ShopGrade& g : d.grades) m = std::max(m, g.threshold);
    return m;
}

// The bounds of grade i: the thresholds of its neighbours.
QString First(const ShopData& d, int i) { return i > 0 ? QString::number(d.grades[i - 1].threshold) : QStringLiteral("-1"); }
// Neighbours go by list position, so both bounds are right only while d.grades is sorted by
// threshold. With thresholds 0, 1000 and 5000, grade 1 gets first 0 and last 5000.
QString Last(const ShopData& d, int i) { return i + 1 < d.grades.size() ? QString::number(d.grades[i + 1].threshold) : kNoUpper; }

void SortGrades(ShopData& d) {
    std::stable_sort(d.grades.begin(), d.grades.end(),
                     [](const ShopGrade& a, const ShopGrade& b) { return a.threshold < b.threshold; });
}

// One string of key[value]key entries; the adjacent literals are joined. The whole text is later
// sent as the value of a single tag.
const QString kNotifyDefault = QStringLiteral(
    " PC_1[Y]PC_1  PC_2[Y]PC_2  PC_3[Y]PC_3  PC_4[Y]PC_4  PC_5[N]PC_5  PC_6[Y]PC_6  PC_7[Y]PC_7 "
    " ZC_1[N]ZC_1  ZC_2[Y]ZC_2  ZC_3[Y]ZC_3  ZC_4[Y]ZC_4  TC_1[Y]TC_1  TC_2[Y]TC_2  TC_3[Y]TC_3 "
    " TC_4[Y]TC_4  TC_5[Y]TC_5  TC_6[N]TC_6  TC_7[Y]TC_7  TOK[Y]TOK  WC_1[Y]WC_1  WC_2[Y]WC_2 "
    " WC_3[Y]WC_3  WC_4[Y]WC_4  DC_1[N]DC_1  DC_2[Y]DC_2  DC_3[Y]DC_3  DC_4[Y]DC_4  DC_5[Y]DC_5 ");
const QString kNotifyTextDefault = QStringLiteral(
    " text[예약해 주셔서 감사합니다!줄바꿈!방문을 기다립니다]text  position[T]position  text2[]text2 "
    " position2[B]position2  text3[배달 문구]text3  position3[T]position3 ");
}  // namespace

void RegisterShopGrades(SampleShop& shop) {
    // Assigning replaces the whole map, so settings stored before registration are lost.
    shop.data().notifySettings = {{QStringLiteral("smskakaoSetting"), kNotifyDefault},
                                  {QStringLiteral("smskakaoSettingText"), kNotifyTextDefault}};

    // These rates are kept and returned as the text that was saved, without passing through Num as
    // a grade's rates do.
    shop.on(QStringLiteral("/program/MemberNomemberLoading.php"),
            [](const Request&, ShopData& d) { return Reply::text(QStringLiteral("성공 ") + RateTags(d.associateRates)); });
    shop.on(QStringLiteral("/program/MemberLevelLoading.php"), [](const Request&, ShopData& d) {
        QString reply;
        for (const ShopGrade& g : d.grades)
            reply += QStringLiteral("<menubrrs>") + T("num", g.number) + ' ' + T("levelnum", g.levelnum) + ' ' +
                     T("levelname", g.name) + ' ' + RateTags(RatesOf(g)) + ' ' +
                     // "point" before "levelpoint": a reader takes the first "point[".
                     T("point", QString::number(g.threshold)) + ' ' + T("levelpoint", QString::number(g.threshold)) + ' ' +
                     T("YN", g.yn) + QStringLiteral("</menubrrs>");
        return Reply::text(reply);
    });
    shop.on(QStringLiteral("/program/MemberLevelEditLoading.php"), [](const Request& r, ShopData& d) {
        const int i = IndexOf(d, r.field(QStringLiteral("numt")));
        if (i < 0) return Reply::text(QStringLiteral("없음"));
        const ShopGrade& g = d.grades[i];
        return Reply::text(T("levelname", g.name) + ' ' + RateTags(RatesOf(g)) + ' ' + T("point", QString::number(g.threshold)) +
                           ' ' + T("first", First(d, i)) + ' ' + T("last", Last(d, i)));
    });
    // Every check comes before the first write, so a refused edit leaves the grade and its members
    // as they were.
    shop.on(QStringLiteral("/Admin/memberlevelEdit.php"), [](const Request& r, ShopData& d) {
        const int i = IndexOf(d, r.field(QStringLiteral("numt")));
        if (i < 0) return Reply::text(QStringLiteral("실패"));
        const QString name = r.field(QStringLiteral("levelname"));
        // Skipping k == i lets a grade keep its own name when only its rates or threshold change.
        for (int k = 0; k < d.grades.size(); ++k)
            if (k != i && d.grades[k].name == name) return Reply::text(QStringLiteral("중복이야"));
        const long point = Threshold(r.field(QStringLiteral("point")));
        // The grade with levelnum 1 keeps its threshold whatever is posted; its name and rates can
        // still be edited.
        const bool base = d.grades[i].levelnum == QStringLiteral("1");
        // Both ends are excluded: between 1000 and 5000 only 1001 to 4999 pass. The edited grade
        // therefore keeps its place and no sort is needed afterwards.
        if (!base && (point <= Threshold(First(d, i)) || point >= Threshold(Last(d, i))))
            return Reply::text(QStringLiteral("limit확인 ") + T("first", First(d, i)) + ' ' + T("last", Last(d, i)));
        ShopGrade& g = d.grades[i];
        // Copied before g.name is overwritten, because members refer to their grade by name.
        // Without the renaming below they would hold a name no grade has, and the delete check
        // would miss them.
        const QString oldName = g.name;
        g.name = name;
        SetRates(g, r);
        if (!base) g.threshold = point;
        for (ShopMember& m : d.members)
            if (m.grade == oldName) m.grade = name;
        return Reply::text(QStringLiteral("수정 성공"));
    });
    shop.on(QStringLiteral("/Admin/memberNomemberEdit.php"), [](const Request& r, ShopData& d) {
        const QString text = r.field(QStringLiteral("Nomembert"));
        // Collected apart from the stored rates, so one missing tag refuses the request and leaves
        // the old set whole.
        QStringList rates;
        for (const QString& tag : kRateTags) {
            const QString open = tag + '[', close = ']' + tag;
            // The first match counts, and "card[" also occurs inside "cashcard[". The text must
            // therefore list card first: from "cashcard[3]cashcard card[2]card" the card rate
            // would be read as "3]cashcard card[2".
            const qsizetype a = text.indexOf(open);
            const qsizetype b = a < 0 ? -1 : text.indexOf(close, a + open.size());
            if (b < 0) return Reply::text(QStringLiteral("적립률 오류"));
            // For "cash[5]cash" at the start of the text, a is 0, open is 5 long and b is 6, so
            // one character from position 5 is taken: "5".
            rates << text.mid(a + open.size(), b - a - open.size());
        }
        d.associateRates = rates;
        return Reply::text(QStringLiteral("성공"));
    });
    shop.on(QStringLiteral("/Admin/memberlevelDelete.php"), [](const Request& r, ShopData& d) {
        const int i = IndexOf(d, r.field(QStringLiteral("numt")));
        // The levelnum 1 grade cannot be deleted even when no member holds it, and gets the same
        // answer as an unknown number.
        if (i < 0 || d.grades[i].levelnum == QStringLiteral("1")) return Reply::text(QStringLiteral("에러"));
        for (const ShopMember& m : d.members)
            if (m.grade == d.grades[i].name) return Reply::text(QStringLiteral("해당 등급의 회원이 있습니다"));
        d.grades.removeAt(i);
        return Reply::text(QStringLiteral("삭제 완료"));
    });
    shop.on(QStringLiteral("/program/MemberAddLoading.php"),
            [](const Request&, ShopData& d) { return Reply::text(T("point", QString::number(Highest(d)))); });
    shop.on(QStringLiteral("/Admin/memberlevelADD.php"), [](const Request& r, ShopData& d) {
        const QString name = r.field(QStringLiteral("levelname"));
        // The name and threshold are checked before newNumber is called, so a refused add uses up
        // no number.
        if (d.grade(name)) return Reply::text(QStringLiteral("있음있음있음"));
        const long point = Threshold(r.field(QStringLiteral("point")));
        if (point <= Highest(d)) return Reply::text(QStringLiteral("초과초과초과 ") + T("point", QString::number(Highest(d))));
        ShopGrade g;
        g.number = d.newNumber();
        long level = 0;
        // Counts on from the highest levelnum, not from the number of grades: levels 1, 2 and 4
        // give 5, where counting would give 4 again.
        for (const ShopGrade& o : d.grades) level = std::max(level, long(LeadingNumber(o.levelnum)));
        g.levelnum = QString::number(level + 1);
        g.name = name;
        g.threshold = point;
        SetRates(g, r);
        d.grades.push_back(g);
        SortGrades(d);
        return Reply::text(QStringLiteral("등록 완료"));
    });
    shop.on(QStringLiteral("/Admin/upgradedowngradeCheck.php"), [](const Request& r, ShopData& d) {
        const QString which = r.field(QStringLiteral("CheckT1"));
        const QString key = which == QStringLiteral("upgrade")     ? QStringLiteral("fn:AutoUpgrade")
                            : which == QStringLiteral("downgrade") ? QStringLiteral("fn:AutoDowngrade")
                                                                   : QString();
        // Any other CheckT1 is refused here, before a setting could be stored under an empty key.
        if (key.isEmpty()) return Reply::text(QStringLiteral("실패"));
        d.settings[key] = r.field(QStringLiteral("CheckT2"));
        return Reply::text(QStringLiteral("OK"));
    });

    shop.on(QStringLiteral("/program/checkkakaosms.php"), [](const Request&, ShopData& d) {
        return Reply::text(QStringLiteral("성공 ") +
                           T("smskakaoSetting", d.notifySettings.value(QStringLiteral("smskakaoSetting"))) + ' ' +
                           T("smskakaoSettingText", d.notifySettings.value(QStringLiteral("smskakaoSettingText"))));
    });
    shop.on(QStringLiteral("/program/smskakaosettingedit.php"), [](const Request& r, ShopData& d) {
        // Both texts are replaced by each post, exactly as sent, so the two fields belong in the
        // same request.
        for (const char* f : {"smskakaoSetting", "smskakaoSettingText"})
            d.notifySettings[QString::fromLatin1(f)] = r.field(QString::fromLatin1(f));
        return Reply::text(QStringLiteral("성공"));
    });
}
