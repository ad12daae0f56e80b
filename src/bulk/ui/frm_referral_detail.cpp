/*
 * Builds the full-size screen listing the members one referrer brought in and fills it from a
 * single server request per load. The constructor lays out the controls with 전체 ticked and both
 * dates disabled. The first activation writes the title again and sends the first request, so
 * whoever opens the screen has to set m_추천인 and m_NumT before that. Later loads come from command
 * 1 and use the tick box and dates as they stand then. The two rates are computed from the texts
 * of the count labels, which therefore have to be written first.
 */
#include "bulk/ui/frm_referral_detail.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>

#include "bulk/referral_list.h"
#include "foundation/app_globals.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"
#include "platform/ui/text_label.h"

using namespace referral;

namespace {
const QString kName = QStringLiteral("frm추천인원_상세보기");

QLabel* CaptionBox(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* l = new TextLabel(text, parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ScreenFont(11.25));
    l->setStyleSheet(QStringLiteral("QLabel { color: rgb(80,80,80); background: rgb(244,245,248); "
                                    "border: 1px solid rgb(215,219,227); }"));
    return l;
}
}  // namespace

frm추천인원_상세보기::frm추천인원_상세보기(QWidget* parent) : ScreenBase(kName, parent) {
    Trap(kName, QStringLiteral("Form_Load"), [&] {
        LogEnter(kName, QStringLiteral("Form_Load"));
        SetActivateErrorsReported(true);
        TakeMainWindowIcon(this);
        const int w = gMdiClientWidth / gTwipsPerPixelX, h = gMdiClientHeight / gTwipsPerPixelY;
        // The client area of the main window is held in twips: 15360 twips at 15 per pixel, for
        // example, give 1024 pixels.
        setGeometry(0, 0, w, h);
        SetBackColor(QColor(238, 240, 244));

        QFrame* title = AddFramePanel(10, 10, 440, 39, Qt::white);
        lblInfo = AddLabel(QString(), 20, 10, 411, 26, 12, QColor(23, 67, 155), Qt::AlignLeft | Qt::AlignVCenter, title);

        QFrame* period = AddFramePanel(455, 10, 360, 39, Qt::white);
        CaptionBox(period, QStringLiteral("기 간"), 5, 5, 62, 29);
        chk전체 = AddCheckBox(QStringLiteral("전체"), 75, 5, 56, 29, 12, period);
        chk전체->setStyleSheet(QStringLiteral("QCheckBox { background: rgb(248,248,248); }"));
        // setChecked does not emit clicked, so the tick set at the end of the constructor never
        // reaches this handler, and the dates are disabled there separately.
        QObject::connect(chk전체, &QCheckBox::clicked, this, [this] { TryStep([&] { chk전체_Click(); }); });
        for (int i = 0; i < 2; ++i) {
            auto* d = new QDateEdit(period);
            d->setGeometry(i == 0 ? 140 : 257, 5, 100, 29);
            d->setDisplayFormat(QStringLiteral("yy.MM.dd"));
            d->setDateRange(QDate(2001, 1, 1), QDate(2050, 12, 31));
            d->setDate(QDate(2020, 4, 23));  // nothing sets the period when the screen opens
            d->setCalendarPopup(true);
            d->setFont(ScreenFont(11.25));
            기간[i] = d;
        }
        AddLabel(QStringLiteral("~"), 240, 10, 17, 20, 11.25, Qt::black, Qt::AlignCenter, period);

        AddCmd(1, QStringLiteral("검색 하기"), 825, 10, 105, 39, 2)->SetFontSize(14.25);
        AddCmd(0, QStringLiteral("X"), 976, 3, 43, 40, 1)->SetFontSize(14.25);

        const int xs[5] = {10, 210, 410, 610, 810};
        const char* captions[5] = {"추천 인원", "가입 인원", "방문 인원", "가 입 율", "방 문 율"};
        QLabel** values[5] = {&lbl추천인원, &lbl가입인원, &lbl방문인원, &lbl가입율, &lbl방문율};
        // Positions, captions and label pointers share one index, so a panel moved in one array
        // has to move in the other two.
        for (int i = 0; i < 5; ++i) *values[i] = AddCountPanel(xs[i], QString::fromUtf8(captions[i]));

        BD0 = AddFramePanel(9, 109, 1001, 532, QColor(), QColor(160, 160, 160));
        SPR0 = new SpreadGrid(this);
        SPR0->setObjectName(QStringLiteral("SPR(0)"));
        SPR0->setGeometry(10, 110, 999, 530);

        Func_ReadSkin();
        // The frame is fitted again from the grid's geometry after the skin is read, one pixel
        // larger on each side: a grid at 10,110 of 999 x 530 gives 9,109 of 1001 x 532. Lowered
        // behind its siblings, it shows only as a border round the grid.
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
        BD0->lower();
        chk전체->setChecked(true);
        chk전체->setEnabled(true);
        for (QDateEdit* d : 기간) d->setEnabled(false);
        ShowTitle();
    });
}

QLabel* frm추천인원_상세보기::AddCountPanel(int x, const QString& caption) {
    QFrame* panel = AddFramePanel(x, 60, 195, 42, Qt::white);
    CaptionBox(panel, caption, 6, 6, 82, 29);
    QLabel* value = AddLabel(QString(), 100, 10, 80, 24, 12, Qt::black, Qt::AlignCenter, panel);
    return value;
}

bool frm추천인원_상세보기::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();  // wait picture, faces: CMD(0) 1, CMD(1) 2
        GridLayout l;
        l.cols = 10;
        l.mode = GridMode::SingleRow;
        l.rowHeight = 25;
        l.headerHeight = 25;
        l.fontSize = 11;
        l.rowHeaderFontSize = 10;
        // Column 1 holds the member number: hidden, but still counted in the lists below and
        // filled by every load.
        l.hidden = {1};
        l.headers = {QStringLiteral("NO"),       QStringLiteral("AN"),       QStringLiteral("고객명"),  QStringLiteral("등급"),
                     QStringLiteral("휴대번호"), QStringLiteral("성별"),     QStringLiteral("나이"),    QStringLiteral("상태"),
                     QStringLiteral("최초가입"), QStringLiteral("방문횟수"), QStringLiteral("구매금액")};
        // Entry 0 belongs to the row header, so headers and widths have 11 entries for 10 columns.
        l.widths = {35, 35, 120, 95, 120, 100, 100, 100, 100, 100, 100};
        l.codes = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
        l.scheme = GridScheme::List41F;
        SetUpGrid(*SPR0, l);
        SPR0->SetHeaderFontSize(10);
    });
}

void frm추천인원_상세보기::ShowTitle() { lblInfo->setText(m_추천인 + QStringLiteral("님이 추천한 고객 리스트")); }

// The title is repeated because the constructor wrote it before the name could be set. The wait
// picture comes down after the load whatever its result, which is not looked at here.
void frm추천인원_상세보기::OnFirstActivate() {
    TryStep([&] { ShowTitle(); });
    TryStep([&] { ShowWait(); });
    TryStep([&] { Load_추천인원(); });
    HideWait();
}

void frm추천인원_상세보기::chk전체_Click() {
    // Disabling the dates keeps their values: they are still handed to ReferralBody along with the
    // tick, and come back unchanged when it is cleared.
    const bool all = chk전체->isChecked();
    for (QDateEdit* d : 기간) d->setEnabled(!all);
}

void frm추천인원_상세보기::RunCommand(int i) {
    if (i == 1) {
        Load_추천인원();
    } else if (i == 0) {
        CMD(0)->setEnabled(true);
        CloseWorkScreen(this);  // the next opening loads the screen afresh
    }
}

// True once an answer has been read, even one without a list; false when the request failed. The
// result is set before the grid is filled, so it tells of the answer and not of the rows shown.
bool frm추천인원_상세보기::Load_추천인원() {
    bool result = false;
    // Drawing is switched on again after the trapped block, not inside it: the early returns leave
    // only the lambda, so they still reach that line.
    SPR0->SetReDraw(false);
    Trap(kName, QStringLiteral("Load_추천인원"), [&] {
        const HttpReply reply = PostLogged(QStringLiteral("Load_추천인원"), QString::fromLatin1(kPath),
                                           ReferralBody(m_NumT, chk전체->isChecked(), 기간[0]->date(), 기간[1]->date()));
        if (!reply.ok()) {
            // No answer is not "no referrals": the list and the counts shown stay.
            ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
            return;
        }
        SPR0->SetMaxRows(0);
        const ReferralList list = ReadReferralList(reply.text);
        result = true;
        if (!list.present) return;
        SPR0->SetMaxRows(int(list.rows.size()));
        // A count the answer lacks leaves its label untouched; one that is there gets the unit, so
        // "12" reads "12명".
        const auto count = [](QLabel* l, const std::optional<QString>& v) {
            if (v) l->setText(*v + QStringLiteral("명"));
        };
        count(lbl가입인원, list.joined);
        count(lbl방문인원, list.visited);
        count(lbl추천인원, list.referred);
        // Each row's values have to follow the column list given to SetRowTexts, beginning with
        // the number for hidden column 1.
        QVector<QStringList> cells;
        cells.reserve(list.rows.size());
        for (const ReferralRow& r : list.rows)
            cells.push_back({r.num, r.name, r.level, r.phone, r.sex, r.age, r.state, r.regdates, VisitsCell(r.count3),
                             PurchaseCell(r.count4)});
        SPR0->SetRowTexts(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, cells);
        // Both rates take the referred count first and read the labels just written, unit
        // included, so these calls have to stay below the count calls.
        lbl가입율->setText(RateText(lbl추천인원->text(), lbl가입인원->text()));
        lbl방문율->setText(RateText(lbl추천인원->text(), lbl방문인원->text()));
    });
    SPR0->SetReDraw(true);
    return result;
}
