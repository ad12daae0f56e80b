/*
 * Requests the coupons of the member in pht at first activation and writes one grid row per
 * record, in reply order. SetUpGrids lays out the columns that Load_보유쿠폰 fills by position, so the
 * two must change together. Nothing here changes a coupon at the service.
 */
#include "ledgers/ui/frm_held_coupons.h"

#include "ledgers/member_coupon_row.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kName = QStringLiteral("frmMvk보유쿠폰");
}

frmMvk보유쿠폰::frmMvk보유쿠폰() : MemberDialogFrame("frmMvk보유쿠폰") {
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(30, 74, 740, 490);
    pht = AddHiddenLabel("pht");
    Form_Load();
}

void frmMvk보유쿠폰::SetUpGrids() {
    GridLayout g = MemberLedgerGrid();
    g.cols = 7;
    // Eight headers and widths serve seven data columns: the first of each is for the row header,
    // column 0, so "AN" heads column 1.
    g.headers = {QStringLiteral("NO"),   QStringLiteral("AN"),   QStringLiteral("쿠폰명"), QStringLiteral("진행여부"),
                 QStringLiteral("할인"), QStringLiteral("적립"), QStringLiteral("상품"),   QStringLiteral("사용기간")};
    g.widths = {35, 50, 165, 60, 45, 45, 200, 190};
    g.codes = {4, 4, 4, 4, 4, 4, 4};
    SetUpGrid(*SPR0, g);
    SPR0->Col = 2;
}

void frmMvk보유쿠폰::OnFirstActivate() {
    WithWait([&] { return Load_보유쿠폰(); });
}

bool frmMvk보유쿠폰::Load_보유쿠폰() {
    bool read = false;
    Trap(kName, QStringLiteral("Load_보유쿠폰"), [&] {
        const HttpReply reply = PostLogged(QStringLiteral("Load_보유쿠폰"), QString::fromUtf8(kMemberCouponLoadPath),
                                           RequestBody().add(QStringLiteral("numt"), pht->text()));
        // No answer is not "no coupons".
        if (!reply.ok()) {
            ShowMessage(NoServerText(), this);
            return;
        }
        const QVector<MemberCouponRow> rows = ReadMemberCouponRows(reply.text);
        SPR0->SetReDraw(false);
        SPR0->SetMaxRows(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const MemberCouponRow& c = rows[i];
            const QStringList cells = {c.num, c.couponname, c.YNs, c.discount, c.saving, c.giftText, CouponPeriod(c)};
            // Grid columns and rows count from 1, the cells and records from 0.
            for (int col = 1; col <= 7; ++col) SPR0->SetText(col, i + 1, cells[col - 1]);
        }
        read = true;
    });
    // Painting is switched on again outside the Trap block, so an error halfway through the rows
    // does not leave it off.
    SPR0->SetReDraw(true);
    if (SPR0->MaxRows() >= 1) SPR0->SetActiveCell(2, 1);
    return read;
}
