#include "analysis/ui/frm_theme_result.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>

#include "analysis/ui/analysis_controls.h"
#include "foundation/app_globals.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/ui/long_run.h"
#include "foundation/lib_misc.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kScreen = QStringLiteral("frm테마분석_결과");
const QColor kGrey(160, 160, 160);
const QColor kDark(64, 64, 64);

const ResultScreenLayout kLayout{.info = {14, 60, 576, 30},
                                 .infoLabel = {10, 4, 561, 26},
                                 .infoFont = 12,
                                 .grid = {15, 90, 574, 550},
                                 .outline = {605, 60, 396, 486},
                                 .rowY = {75, 120, 165, 290},
                                 .messageScrollBar = true,
                                 .sendCmd = 2,
                                 .referralCmd = 3,
                                 .linkCmd = 4,
                                 .referralButton = {605, 565, 185, 69},
                                 .sendButton = {815, 565, 185, 69}};


// The member grid with the memo column.
GridLayout ThemeGridLayout() {
    GridLayout l = MemberGridLayout(10);
    l.cols = 9;
    l.headers << QStringLiteral("메모");
    l.widths = {35, 35, 30, 60, 60, 120, 40, 40, 60, 103};
    l.codes << 3;
    return l;
}
}  // namespace

frm테마분석_결과::frm테마분석_결과(QWidget* parent)
    : AnalysisResultScreen(kScreen, parent, kLayout, CheckedSend(targeted_send::CouponTextRule::EveryLf)) {
    SetBackColor(QColor(238, 240, 244));
    BuildBar();
    SPR0->DblClick = [this](int col, int row) {
        if (col == 0 && row == 0) ExportList();
    };
    // Form_Load: the lists are filled under the event guard; no search runs.
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        FillClientArea(this);
        Func_ReadSkin();
        cob테마->clear();
        cob테마->addItems(theme::ThemeNames());
        cob테마->setCurrentIndex(0);
        ComboDisplayNo2(this, cob테마, 20);
        FillCouponList();
        PlaceGridOutline();
        lblInfo->clear();
        ResetBar();
        ClearPanelCaptions();
        기간[0]->setDate(QDate::currentDate());
        기간[1]->setDate(기간[0]->date());
    });
    m_EventPrevent = false;
}

void frm테마분석_결과::BuildBar() {
    const auto row = [&](int x, int w, const QString& caption, QLabel** label = nullptr) {
        return CaptionedRow(*this, QRect(x, 10, w, 39), QRect(5, 5, 62, 29), caption, nullptr, label);
    };
    frLayer[0] = row(10, 200, QStringLiteral("테 마"));
    cob테마 = DropDownList(frLayer[0], 70, 5, 127);
    cob테마->setObjectName(QStringLiteral("cob테마"));
    // A choice by the user (mouse or keys); the program's selections run no handler.
    QObject::connect(cob테마, &QComboBox::activated, this, [this] { cob테마_Click(); });
    frLayer[1] = row(215, 275, QString(), &lbl옵션);
    lbl옵션->setObjectName(QStringLiteral("lbl옵션"));
    cob옵션 = DropDownList(frLayer[1], 69, 5, 203);
    cob옵션->setObjectName(QStringLiteral("cob옵션"));
    frLayer[2] = row(495, 360, QStringLiteral("기 간"));
    const PeriodControls period = AddPeriodControls(*this, frLayer[2]);
    chk전체 = period.whole;
    chk전체->setObjectName(QStringLiteral("chk전체"));
    기간[0] = period.from;
    기간[1] = period.to;
    QObject::connect(chk전체, &QCheckBox::toggled, this, [this] { chk전체_Click(); });
    for (int i = 0; i < 3; ++i) frLayer[i]->setObjectName(QStringLiteral("frLayer%1").arg(i));
    AnalysisButton(AddCmd(1, QStringLiteral("검색 하기"), 860, 10, 95, 39, 2));
}

bool frm테마분석_결과::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        SetUpResultGrid(ThemeGridLayout());
        // A memo of several lines shows on its row's one line; the export keeps its lines.
        GridColumnType memo = SPR0->ColumnType(9);
        memo.oneLine = true;
        SPR0->SetColumnType(9, memo);
    });
}

// ---- the bar ------------------------------------------------------------------------------------

void frm테마분석_결과::SetFrameActive(int i, bool on) {
    // The frame's border shows its state: dark grey while it takes input, grey while not.
    QFrame* f = frLayer[i];
    f->setStyleSheet(
        QStringLiteral("QFrame#%1 { border: 1px solid %2; background: white; }").arg(f->objectName(), (on ? kDark : kGrey).name()));
    f->setEnabled(on);
}

void frm테마분석_결과::ResetBar() {
    chk전체->setChecked(true);
    lbl옵션->clear();
    {
        const QSignalBlocker quiet(cob옵션);
        cob옵션->clear();
    }
    cob옵션->setEnabled(false);
    m_optionCoupons.clear();
    chk전체->setEnabled(false);
    기간[0]->setEnabled(false);
    기간[1]->setEnabled(false);
    SetFrameActive(1, false);
    SetFrameActive(2, false);
}

void frm테마분석_결과::chk전체_Click() {
    기간[0]->setEnabled(!chk전체->isChecked());
    기간[1]->setEnabled(기간[0]->isEnabled());
}

void frm테마분석_결과::cob테마_Click() {
    if (m_EventPrevent) return;
    Trap(kScreen, QStringLiteral("cob테마_Click"), [&] {
        ResetBar();
        const int t = cob테마->currentIndex();
        const theme::ThemeControls c = theme::ThemeRule(t);
        if (c.options != theme::OptionList::None) {
            const bool grades = c.options == theme::OptionList::Grades;
            lbl옵션->setText(grades ? QStringLiteral("등 급") : QStringLiteral("이벤트"));
            cob옵션->setEnabled(true);
            QStringList names;
            if (grades) {
                names = gMemberLevelNames;
            } else {
                m_optionCoupons = gCouponTable;
                for (const QStringList& row : m_optionCoupons) names << row.value(0);
            }
            cob옵션->addItems(names);
            if (!names.isEmpty()) cob옵션->setCurrentIndex(0);
            ComboDisplayNo2(this, cob옵션, 20);
            SetFrameActive(1, true);
        }
        if (c.period == theme::Period::Required) {
            chk전체->setChecked(false);
            기간[0]->setEnabled(true);
            기간[1]->setEnabled(true);
            SetFrameActive(2, true);
        } else if (c.period == theme::Period::Optional) {
            chk전체->setChecked(true);
            chk전체->setEnabled(true);
            SetFrameActive(2, true);
        }
        if (c.searchesWhenChosen) CMD_Click(1);
    });
}

theme::ThemeBar frm테마분석_결과::Bar() const {
    theme::ThemeBar b;
    b.theme = cob테마->currentIndex();
    b.whole = chk전체->isChecked();
    b.from = 기간[0]->date();
    b.to = 기간[1]->date();
    b.option = cob옵션->currentIndex();
    b.optionText = cob옵션->currentText();
    return b;
}

// ---- opening and the commands ----------------------------------------------------------------------

void frm테마분석_결과::OnFirstActivate() {
    if (m_StartFunc == -1) return;
    {
        // Selecting the start theme by program runs no choice; the choice is applied once below.
        const QSignalBlocker quiet(cob테마);
        SelectItem(cob테마, m_StartFunc);
    }
    cob테마_Click();
    if (!theme::ThemeRule(m_StartFunc).searchesWhenChosen) CMD_Click(1);
}

void frm테마분석_결과::RunCommand(int i) {
    if (!RunPanelCommand(i) && i == 1) Search();
}

void frm테마분석_결과::Search() {
    const theme::ThemeBar bar = Bar();
    const theme::ThemeSearch s = theme::SearchFor(bar, int(gMemberLevelNames.size()), m_optionCoupons);
    if (!s.valid) {
        // A grade search without grades, an event search without coupons: nothing to ask for.
        BeginRows();
        lblInfo->setText(theme::CountedTitle(theme::EmptyTitle(bar.theme), 0));
        SPR0->SetReDraw(true);
        KeepShownList();
        return;
    }
    m_search = s;
    lblInfo->setText(s.title);
    m_infoTag = lblInfo->text();
    WithWait([&] { return bar.theme == 2 ? Load_분석결과2() : Load_분석결과(); });
}

// ---- the loaders -----------------------------------------------------------------------------------

void frm테마분석_결과::FinishRows(bool pickedAll) {
    SPR0->SetReDraw(true);
    lblInfo->setText(theme::CountedTitle(m_infoTag, SPR0->MaxRows()));
    ShowCount(pickedAll ? SPR0->MaxRows() : PickedCount());
    KeepShownList();
}

void frm테마분석_결과::KeepShownList() { m_shown = {m_search, m_infoTag, lblInfo->text()}; }

void frm테마분석_결과::RestoreShownList() {
    m_search = m_shown.search;
    m_infoTag = m_shown.tag;
    lblInfo->setText(m_shown.title);
}

bool frm테마분석_결과::Load_분석결과() {
    HttpReply reply;
    const bool sent = Trap(kScreen, QStringLiteral("Load_분석결과"), [&] {
        reply = theme::IsAssociates(m_search.settingText2)
                    ? PostLogged(QStringLiteral("Load_분석결과"), QStringLiteral("/program/SearchMember1.php"),
                                 theme::AssociatesBody())
                    : PostLogged(QStringLiteral("Load_분석결과"), QStringLiteral("/vbPHP/MemberAnalyzeLoading1.php"),
                                 theme::ThemeBody(m_search));
    });
    if (!sent) return false;
    // A failed exchange is no "no member": the last list stays, under its own title and values,
    // so a send to it names the group it is.
    if (!reply.ok()) {
        RestoreShownList();
        HideWait();
        ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
        return false;
    }
    ShowReply(reply.text);
    return true;
}

void frm테마분석_결과::ShowReply(const QString& reply) {
    if (m_infoTag.isEmpty()) m_infoTag = lblInfo->text();
    BeginRows();
    try {
        if (reply.contains(QStringLiteral("있어"))) {
            QVector<AnalysisMemberView> rows = AnalysisRecordViews(reply, false);
            QStringList memos;  // the rows' memo views with line breaks point into these
            MemoLineBreaks(rows, memos);
            SPR0->SetText(9, 0, QStringLiteral("메모"));
            SPR0->SetMaxRows(int(rows.size()));
            WriteRows(1, rows, true);
            PickAllRows();
        }
    } catch (...) {
    }
    FinishRows(true);
}

bool frm테마분석_결과::Load_분석결과2() {
    const QDate from = 기간[0]->date(), to = 기간[1]->date();
    BeginRows();
    bool failed = false;
    // A request a day: over years that is thousands, so it shows how far it is and "X" or the
    // logout stops it between two days.
    LongRun run(*this, CMD(0), from <= to ? int(from.daysTo(to)) + 1 : 0);
    const bool ran = Trap(kScreen, QStringLiteral("Load_분석결과2"), [&] {
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            if (!run.Next()) break;
            lblInfo->setText(theme::DayProgress(d));
            const HttpReply reply = PostLogged(QStringLiteral("Load_분석결과2"),
                                               QStringLiteral("/vbPHP/MemberAnalyzeLoading1.php"), theme::NewMembersBody(d));
            // Only a failed exchange ends the run; a day without new members adds no rows.
            if (!reply.ok()) {
                failed = true;
                return;
            }
            if (!reply.text.contains(QStringLiteral("있어"))) continue;
            SPR0->SetText(9, 0, QStringLiteral("가입일/메모"));
            QVector<AnalysisMemberView> rows = AnalysisRecordViews(reply.text, false);
            QStringList memos;  // the rows' memo views point into these
            memos.reserve(rows.size());
            for (AnalysisMemberView& m : rows)
                m.memo = memos.emplace_back(theme::JoinedMemo(d, FromLineBreakMarker(m.memo.toString())));
            const int first = SPR0->MaxRows() + 1;
            SPR0->SetMaxRows(first - 1 + int(rows.size()));
            WriteRows(first, rows, true);
        }
    });
    // Only a whole list is ticked for a send; a stopped or broken one says it is partial for as
    // long as it is shown, and nothing in it is picked until the user picks it.
    const bool whole = ran && !failed && !run.WasStopped();
    if (whole)
        PickAllRows();
    else
        Chk전체선택->setChecked(false);
    FinishRows(false);
    if (!whole) {
        lblInfo->setText(theme::PartialTitle(m_infoTag, SPR0->MaxRows()));
        KeepShownList();
    }
    // The wait picture goes before the word, which stays until it is read.
    if (failed || run.WasStopped()) HideWait();
    if (failed) ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
    if (run.WasStopped()) ShowMessage(QStringLiteral("검색을 중지했습니다."), this);
    return ran;
}

// ---- the export ------------------------------------------------------------------------------------

bool frm테마분석_결과::ExportList() {
    // An empty list would replace the last workbook with a sheet of headers only.
    if (SPR0->MaxRows() < 1) {
        ShowMessage(QStringLiteral("내보낼 회원이 없습니다."), this);
        return false;
    }
    const QString file = ProgramPath(QStringLiteral("테마분석_결과.xls"));
    bool saved = false;
    int leftOut = 0;
    try {
        saved = SPR0->ExportToExcel(file, QStringLiteral("Sheet1"), ProgramPath(QStringLiteral("테마분석_결과.log")), &leftOut);
    } catch (...) {
    }
    if (!saved)
        ShowMessage(QStringLiteral("엑셀 파일을 저장하지 못했습니다.\r\n") + file, this);
    else if (leftOut > 0)  // a workbook that lacks rows of the list is said on screen, not only in the log
        ShowMessage(theme::ExportCutText(SPR0->MaxRows() - leftOut, leftOut, file), this);
    return saved;
}
