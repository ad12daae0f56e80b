#pragma once
// The member card both the counter and the member list show beside their search grid: the
// same labels filled the same way from the member detail. The birthday and the memo are each
// screen's own (the counter reformats the birthday; the list keeps line breaks as LF).
#include "foundation/member_record.h"

class QCheckBox;
class QLabel;

struct MemberCardControls {
    QLabel *name, *sex, *phone;
    QLabel *totalPoints, *snsPoints, *recommendPoints, *expiredPoints, *boughtPoints;
    QLabel *firstVisit, *lastVisit, *visits;
    QLabel *coupons, *expiredCoupons, *level;
    QCheckBox *insta, *facebook, *blog, *other;
};

// Writes every value the record holds; a tag the reply lacked leaves its control as it was.
// The phone is written only into an empty label (a number the card already shows stays).
void ShowMemberCard(const MemberRecord& m, const MemberCardControls& card);
