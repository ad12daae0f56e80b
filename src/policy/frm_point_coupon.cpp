/*
 * Builds the screen's four coupon lists and refills all of them from gCouponTable when command 0
 * runs, which the first activation asks for.
 */
#include "policy/frm_point_coupon.h"

#include <QComboBox>

#include "foundation/app_globals.h"
#include "foundation/lookup_tables.h"

frm포인트쿠폰::frm포인트쿠폰(QWidget* parent) : ScreenBase(QStringLiteral("frm포인트쿠폰"), parent) {
    resize(1022, 654);
    AddCmd(0, QStringLiteral("쿠폰설정"), 10, 10, 120, 36, 4);
    // Member and object name are paired by index, so both arrays must keep the same order.
    QComboBox** boxes[4] = {&cob쿠폰, &cob추천인_쿠폰, &cob피추천인_쿠폰, &cobE쿠폰};
    const char* names[4] = {"cob쿠폰", "cob추천인_쿠폰", "cob피추천인_쿠폰", "cobE쿠폰"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(names[i]));
        c->setGeometry(20, 70 + i * 44, 300, 32);
        *boxes[i] = c;
    }
    SkinTrap([&] { ReadSkinCommon(); });
}

void frm포인트쿠폰::Fill_쿠폰목록() {
    Load_쿠폰();
    // Lives to the end of the function and so spans every clear and refill.
    EventPrevent guard(*this);
    for (QComboBox* c : {cob쿠폰, cob추천인_쿠폰, cob피추천인_쿠폰, cobE쿠폰}) {
        c->clear();
        for (const QStringList& row : gCouponTable) c->addItem(row.value(0), row.value(2));
    }
}

void frm포인트쿠폰::OnFirstActivate() { CMD_Click(0); }

void frm포인트쿠폰::RunCommand(int i) {
    if (i == 0) Fill_쿠폰목록();
}
