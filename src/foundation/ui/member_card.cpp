/*
 * Copies a member record onto a card's controls. Labels go through three small writers, for plain
 * text, figures and dates, each of which skips an absent value; the channel check boxes are
 * handled in a loop at the end.
 */
#include "foundation/ui/member_card.h"

#include <QCheckBox>
#include <QLabel>

#include "foundation/ui/screen_base.h"

void ShowMemberCard(const MemberRecord& m, const MemberCardControls& card) {
    // Absent and empty differ here: a value that is present but empty still goes to the label and
    // clears it.
    const auto as = [](QLabel* l, const std::optional<QString>& v) {
        if (v) l->setText(*v);
    };
    const auto number = [](QLabel* l, const std::optional<QString>& v) {
        if (!v) return;
        l->setText(FormatPointNumber(*v));
        // Comes after setText so that it works on the new figure.
        FitFigure(l);
    };
    const auto date = [](QLabel* l, const std::optional<QString>& v) {
        if (v) l->setText(FormatVisitDate(*v));
    };
    as(card.name, m.name);
    as(card.sex, m.sex);
    if (card.phone->text().isEmpty()) as(card.phone, m.phone);
    number(card.totalPoints, m.pointnumbers);
    number(card.snsPoints, m.snspoint);
    number(card.recommendPoints, m.recommendpoint);
    number(card.expiredPoints, m.finishpointnumber);
    number(card.boughtPoints, m.buypoint);
    date(card.firstVisit, m.firstregdate);
    date(card.lastVisit, m.lastregdate);
    as(card.visits, m.visitcount);
    number(card.coupons, m.couponnumber);
    number(card.expiredCoupons, m.finishcouponnumber);
    as(card.level, m.level);
    const std::pair<QCheckBox*, const std::optional<QString>*> marks[] = {{card.insta, &m.snsi},
                                                                          {card.facebook, &m.snsf},
                                                                          {card.blog, &m.snsb},
                                                                          {card.other, &m.snse}};
    // Here value points at the optional in the record: one dereference tests presence, the second
    // reads the text. A present mark may untick the box as well as tick it.
    for (const auto& [box, value] : marks)
        if (*value) box->setChecked(IsChannelMarkSet(**value));
}
