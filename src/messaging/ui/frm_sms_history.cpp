/*
 * Shows the SMS history one page at a time, for a chosen period or for all days. The first
 * activation and the search button ask for page 0, which fetches the first page and rebuilds the
 * page list from the reply; picking an entry loads that page and leaves the list alone.
 * m_EventPrevent keeps the code's own changes to the list from starting another load. m_ShownPage
 * remembers which page the grid holds, so a load without an answer can return the list to it.
 */
#include "messaging/ui/frm_sms_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>

#include "foundation/ui/lib_controls.h"
#include "foundation/lib_misc.h"
#include "messaging/sms_rules.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kName = QStringLiteral("frmMvk문자내역");

QString PickerDay(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

frmMvk문자내역::frmMvk문자내역(QWidget* opener) : MemberDialogFrame("frmMvk문자내역", opener) {
    lblTitle = AddTitle(18);

    QFrame* pages = AddFramePanel(15, 60, 200, 39);
    AddLabel(QStringLiteral("페이지"), 6, 5, 58, 29, 11.25, QColor(0x50, 0x50, 0x50), Qt::AlignCenter, pages);
    cob페이지 = new QComboBox(pages);
    cob페이지->setObjectName(QStringLiteral("cob페이지"));
    cob페이지->setGeometry(70, 5, 127, 29);
    cob페이지->setFont(ScreenFont(11.25));

    QFrame* period = AddFramePanel(375, 60, 360, 39);
    AddLabel(QStringLiteral("기 간"), 5, 5, 62, 29, 11.25, QColor(0x50, 0x50, 0x50), Qt::AlignCenter, period);
    chk전체 = AddCheckBox(QStringLiteral("전체"), 75, 5, 56, 29, 11.25, period);
    chk전체->setObjectName(QStringLiteral("chk전체"));
    chk전체->setStyleSheet(QStringLiteral("QCheckBox { background: #F8F8F8; }"));
    for (int i = 0; i < 2; ++i) {
        기간[i] = new QDateEdit(period);
        기간[i]->setObjectName(QStringLiteral("기간(%1)").arg(i));
        기간[i]->setGeometry(i == 0 ? 140 : 257, 5, 100, 29);
        기간[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        기간[i]->setCalendarPopup(true);
        기간[i]->setFont(ScreenFont(9));  // the whole date beside the drop-down arrow
    }
    AddLabel(QStringLiteral("~"), 240, 10, 17, 20, 11.25, QColor(0x50, 0x50, 0x50), Qt::AlignCenter, period);
    AddFrameCmd(0, QStringLiteral("검 색"), 740, 60, 95, 39, 12);

    // The grid's border: one pixel outside it on the left and top, 2 px wide.
    QFrame* border = AddFramePanel(14, 103, 823, 633, QColor(), QColor());
    border->setStyleSheet(QStringLiteral("border: 2px solid #A0A0A0; background: transparent;"));
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(15, 104, 820, 630);
    Form_Load();

    lblTitle->setText(QStringLiteral("문자 내역"));
    chk전체->setChecked(true);
    // Both pickers start disabled to match the ticked box above, since setChecked does not emit
    // clicked and so would not run chk전체_Click.
    for (QDateEdit* d : 기간) {
        d->setDate(QDate::currentDate());
        d->setEnabled(false);
    }
    connect(chk전체, &QCheckBox::clicked, this, [this] { chk전체_Click(); });
    // Unlike clicked, currentIndexChanged also fires when code changes the list, which is why its
    // handler tests m_EventPrevent. Connecting after the setup keeps the constructor from loading
    // anything.
    connect(cob페이지, &QComboBox::currentIndexChanged, this, [this] { cob페이지_Click(); });
}

void frmMvk문자내역::SetUpGrids() {
    GridLayout g = MemberLedgerGrid();
    // Four data columns, yet five headers and widths: the first of each is for column 0, the row
    // header that holds the running number. The codes cover the data columns only.
    g.cols = 4;
    g.rowHeight = 39;
    g.rowHeaderFontSize = 10;
    g.headers = {QStringLiteral("NO"), QStringLiteral("AN"), QStringLiteral("수신자"), QStringLiteral("날짜"),
                 QStringLiteral("문자내용")};
    g.widths = {25, 50, 110, 150, 513};
    g.codes = {4, 4, 4, 3};
    g.scheme = GridScheme::List41F;
    SetUpGrid(*SPR0, g);
}

void frmMvk문자내역::OnFirstActivate() {
    WithWait([&] { return Load_문자내역(0); });
}

void frmMvk문자내역::RunCommand(int i) {
    if (i == 0) Load_문자내역(0);
}

void frmMvk문자내역::chk전체_Click() {
    // The new filter counts from the next load.
    const bool period = !chk전체->isChecked();
    기간[0]->setEnabled(period);
    기간[1]->setEnabled(기간[0]->isEnabled());
}

void frmMvk문자내역::cob페이지_Click() {
    if (m_EventPrevent) return;
    // The list counts from 0 and pages from 1, so the third entry loads page 3.
    Load_문자내역(cob페이지->currentIndex() + 1);
}

// Pages 0 and 1 both request the first page, but only 0 counts as a new search and rebuilds the
// page list.
bool frmMvk문자내역::Load_문자내역(int page) {
    bool done = false;
    Trap(kName, QStringLiteral("Load_문자내역"), [&] {
        const bool all = chk전체->isChecked();
        const QString day = all ? QStringLiteral("all") : PickerDay(기간[0]);
        const QString day2 = all ? QStringLiteral("all") : PickerDay(기간[1]);
        const int shown = page < 1 ? 1 : page;
        const HttpReply reply = PostLogged(QStringLiteral("Load_문자내역"), QString::fromUtf8(sms::kHistoryPath),
                                           sms::HistoryBody(day, day2, shown));
        // No answer is not an empty history: the page on screen stays, and so does its entry in
        // the page list, so that the same page can be picked again.
        if (!reply.ok()) {
            // The list has already moved to the picked entry by now. If page 2 is shown and page 5
            // gets no answer, the index goes back to 1, so picking page 5 again is a change and
            // fires the signal. A failed new search leaves the list untouched.
            if (page > 0 && m_ShownPage >= 1 && m_ShownPage <= cob페이지->count()) {
                EventPrevent guard(*this);
                cob페이지->setCurrentIndex(m_ShownPage - 1);
            }
            ShowMessage(NoServerText(), this);
            return;
        }
        if (page == 0) {
            // Clearing and refilling the list both change its index; without the guard each change
            // would start a nested load.
            EventPrevent guard(*this);
            cob페이지->clear();
            // A reply without a readable total leaves the page list empty, while its rows are
            // still read and shown below.
            const int pages = sms::PageCount(reply.text).value_or(0);
            QStringList items;
            items.reserve(pages);
            for (int k = 1; k <= pages; ++k) items << QString::number(k) + QStringLiteral(" 페이지");
            cob페이지->addItems(items);
            if (pages > 0) {
                cob페이지->setCurrentIndex(0);
                ComboDisplayNo2(this, cob페이지, 20);
            }
        }
        const QVector<sms::HistoryRow> rows = sms::ReadHistory(reply.text);
        // Drawing is off while the rows are filled and sorted, so the grid does not repaint for
        // each cell.
        SPR0->SetReDraw(false);
        SPR0->SetMaxRows(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const sms::HistoryRow& r = rows[i];
            // Numbering runs on across pages: the first row of page 3 is (3 - 1) * 30 + 0 + 1 =
            // 61.
            SPR0->SetText(0, i + 1, QString::number((shown - 1) * sms::kPageRows + i + 1));
            SPR0->SetText(1, i + 1, r.num);
            SPR0->SetText(2, i + 1, r.Phone);
            SPR0->SetText(3, i + 1, r.regdate);
            SPR0->SetText(4, i + 1, r.MSG);
        }
        // Newest first; the running numbers stay with their places.
        SPR0->SortRows(3, false);
        // Recorded only once the rows are in place, so an attempt that broke off earlier does not
        // change the remembered page.
        m_ShownPage = shown;
        done = true;
    });
    // Stands after the trapped step, so drawing comes back on even if filling was cut short.
    SPR0->SetReDraw(true);
    // Rows count from 1, and an empty grid has no cell to activate.
    if (SPR0->MaxRows() >= 1) SPR0->SetActiveCell(2, 1);
    return done;
}
