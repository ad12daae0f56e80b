/*
 * Shows a member's point or coupon entries in a grid, one kind at a time. The first activation and
 * the two buttons set m_CheckString and then run Load_사용내역, which posts the member number from pht
 * with that kind and hands an answered reply to ShowHistory. pht must therefore be filled before
 * the dialog is first activated.
 */
#include "ledgers/ui/frm_use_history.h"

#include "ledgers/use_history.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kName = QStringLiteral("frmMvk사용내역");
const QString kPoints = QStringLiteral("포인트");
const QString kCoupons = QStringLiteral("쿠폰");
}  // namespace

frmMvk사용내역::frmMvk사용내역() : MemberDialogFrame("frmMvk사용내역") {
    // The buttons carry no caption of their own; a label over each names its history.
    const QStringList names = {QStringLiteral("포인트 내역"), QStringLiteral("쿠폰 내역")};
    for (int i = 0; i < 2; ++i) {
        CmdPanel* p = AddFrameCmd(i, QString(), 30 + i * 172, 60, 165, 48);
        QLabel* l = AddLabel(names[i], 0, 0, 165, 48, 14.25, QColor(0x24, 0x53, 0xB3), Qt::AlignCenter, p);
        // The label covers the whole button, so mouse events have to pass through it to reach the
        // button beneath.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(30, 119, 740, 490);
    pht = AddHiddenLabel("pht");
    Form_Load();
}

// SPR0 must already exist here. The headers start at column 0, the row number, which is why five
// columns take six headers and widths.
void frmMvk사용내역::SetUpGrids() {
    GridLayout g = MemberLedgerGrid();
    g.cols = 5;
    g.headers = {QStringLiteral("NO"),          QStringLiteral("AN"),   QStringLiteral("타입"),
                 QStringLiteral("포인트/쿠폰"), QStringLiteral("내역"), QStringLiteral("기간")};
    g.widths = {35, 50, 90, 315, 100, 200};
    g.codes = {4, 4, 4, 4, 4};
    SetUpGrid(*SPR0, g);
}

void frmMvk사용내역::OnFirstActivate() {
    WithWait([&] {
        m_CheckString = kPoints;
        return Load_사용내역();
    });
}

void frmMvk사용내역::RunCommand(int i) {
    if (i != 0 && i != 1) return;
    m_CheckString = i == 0 ? kPoints : kCoupons;
    Load_사용내역();
}

bool frmMvk사용내역::Load_사용내역() {
    bool read = false;
    Trap(kName, QStringLiteral("Load_사용내역"), [&] {
        // One copy serves both the request and the column heading, so the two agree even if
        // m_CheckString changes in between.
        const QString kind = m_CheckString;
        const HttpReply reply = PostLogged(QStringLiteral("Load_사용내역"), QString::fromUtf8(use_history::kPath),
                                           use_history::LoadBody(pht->text(), kind));
        // No answer is not an empty history: what was shown stays.
        if (!reply.ok()) {
            ShowMessage(NoServerText(), this);
            return;
        }
        ShowHistory(reply.text, kind);
        read = true;
    });
    SPR0->SetReDraw(true);
    // An empty history has no row 1 to select.
    if (SPR0->MaxRows() >= 1) SPR0->SetActiveCell(2, 1);
    return read;
}

void frmMvk사용내역::ShowHistory(const QString& reply, const QString& kind) {
    const QVector<use_history::MemberUseRow> rows = use_history::ReadRows(reply);
    const bool redraw = SPR0->ReDraw();
    SPR0->SetReDraw(false);
    // Setting the count first drops the surplus of a longer earlier history: 8 rows followed by 3
    // leaves 3.
    SPR0->SetMaxRows(int(rows.size()));
    // Without a look the column keeps its former header and cell type, while the rows below are
    // still replaced.
    if (const auto look = use_history::PointColumn(reply, kind)) {
        SPR0->SetText(3, 0, look->header);
        Spread_SetCellType(*SPR0, 3, look->code);
    }
    for (int i = 0; i < rows.size(); ++i) {
        const use_history::MemberUseRow& r = rows[i];
        // Row 0 holds the headers, so record 0 goes to row 1.
        SPR0->SetText(2, i + 1, r.Check);
        SPR0->SetText(3, i + 1, r.Point);
        SPR0->SetText(4, i + 1, r.history);
        SPR0->SetText(5, i + 1, r.regdate);
    }
    SPR0->SetReDraw(redraw);
}
