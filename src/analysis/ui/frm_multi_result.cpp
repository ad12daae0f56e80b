/*
 * Runs a member query from the criteria in its top bar and lists the members found, all picked,
 * next to a send panel. The constructor fills the lists and applies the criteria left in
 * Kept().handOff while m_EventPrevent is raised; the first activation then issues the search
 * command. Search takes one snapshot of the bar and builds the query from it, Load_분석결과 posts it,
 * and ShowReply writes the rows. The query of an answered request is stored in Kept().query, which
 * outlives the screen object.
 */
#include "analysis/ui/frm_multi_result.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>

#include "analysis/ui/analysis_controls.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kScreen = QStringLiteral("frm멀티분석_결과");
const QColor kBlue(23, 67, 155);

// Command 1 belongs to the bar's search button, so the panel's commands start at 2.
const ResultScreenLayout kLayout{.info = {14, 100, 576, 30},
                                 .infoLabel = {10, 5, 561, 28},
                                 .infoFont = 11.25,
                                 .grid = {15, 130, 574, 510},
                                 .outline = {605, 100, 396, 476},
                                 .rowY = {110, 155, 200, 325},
                                 .messageScrollBar = true,
                                 .sendCmd = 2,
                                 .referralCmd = 3,
                                 .linkCmd = 4,
                                 .referralButton = {605, 585, 185, 54},
                                 .sendButton = {815, 585, 185, 54}};

}  // namespace

// One state for the whole process, created on the first call. It does not depend on a screen
// object, so criteria stored before a screen is constructed are there for its constructor.
frm멀티분석_결과::KeptState& frm멀티분석_결과::Kept() {
    static KeptState state;
    return state;
}

frm멀티분석_결과::frm멀티분석_결과(QWidget* parent)
    : AnalysisResultScreen(kScreen, parent, kLayout, CheckedSend(targeted_send::CouponTextRule::CrLf)) {
    BuildCriteriaBar();
    // Form_Load: the lists are filled and the handed criteria applied under the event guard, so
    // only the whole-period box's own handler runs.
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        FillClientArea(this);
        Func_ReadSkin();
        cob성별->clear();
        cob성별->addItems({QStringLiteral("전체"), QStringLiteral("남성"), QStringLiteral("여성")});
        cob성별->setCurrentIndex(0);
        cob등급->clear();
        cob등급->addItem(QStringLiteral("전체"));
        cob등급->addItems(gMemberLevelNames);
        cob등급->setCurrentIndex(0);
        ComboDisplayNo2(this, cob등급, 20);
        cob연령대->clear();
        cob연령대->addItems(multi::AgeBands());
        cob연령대->setCurrentIndex(0);
        ComboDisplayNo2(this, cob연령대, 20);
        cob테마->clear();
        cob테마->addItems(multi::ThemeNames());
        cob테마->setCurrentIndex(0);
        // The combo box is filled from m_eventRows, and Search passes the same rows to
        // BuildMultiQuery, so a combo index and a row index mean the same coupon.
        m_eventRows = gCouponTable;
        cob이벤트->clear();
        for (const QStringList& row : m_eventRows) cob이벤트->addItem(row.value(0));
        if (!m_eventRows.isEmpty()) cob이벤트->setCurrentIndex(0);
        cob이벤트->hide();
        ComboDisplayNo2(this, cob이벤트, 20);
        FillCouponList();
        PlaceGridOutline();
        txt연령1->setEnabled(false);
        txt연령2->setEnabled(false);
        txt연령1->clear();
        txt연령2->clear();
        chk전체->setChecked(true);
        chk전체_Click();
        기간[0]->setDate(QDate::currentDate());
        기간[1]->setDate(기간[0]->date());
        기간[0]->setEnabled(false);
        기간[1]->setEnabled(false);
        ClearPanelCaptions();
        // The handed criteria.
        const multi::MultiHandOff& h = Kept().handOff;
        SelectItem(cob성별, h.m_성별);
        SelectItem(cob등급, h.m_등급);
        SelectItem(cob연령대, h.m_연령대);
        txt연령1->setText(h.m_연령1);
        txt연령2->setText(h.m_연령2);
        SelectItem(cob테마, h.m_테마);
        // -1 means that no event was handed over. cob테마_Click is held back by m_EventPrevent, so
        // the event list has to be shown here by hand.
        if (h.m_이벤트 > -1) {
            SelectItem(cob이벤트, h.m_이벤트);
            cob이벤트->show();
        }
        chk전체->setChecked(h.m_전체 != 0);
        chk전체_Click();
        // Turns a handed text into a date; an empty one, or one that names no real day such as
        // February 30, becomes today.
        const auto handed = [](const QString& text) {
            const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            return text.isEmpty() || !d.isValid() ? QDate::currentDate() : d;
        };
        기간[0]->setDate(handed(h.m_기간1));
        기간[1]->setDate(handed(h.m_기간2));
    });
    m_EventPrevent = false;
}

void frm멀티분석_결과::BuildCriteriaBar() {
    const auto row = [&](int x, int y, int w, int labelX, const QString& caption) {
        return CaptionedRow(*this, QRect(x, y, w, 39), QRect(labelX, 5, 62, 29), caption);
    };
    QFrame* sex = row(10, 10, 190, 6, QStringLiteral("성 별"));
    cob성별 = DropDownList(sex, 70, 5, 114);
    QFrame* grade = row(205, 10, 285, 5, QStringLiteral("등 급"));
    cob등급 = DropDownList(grade, 69, 5, 211);
    QFrame* age = row(495, 10, 360, 5, QStringLiteral("연령대"));
    cob연령대 = DropDownList(age, 74, 5, 88);
    QObject::connect(cob연령대, &QComboBox::currentIndexChanged, this, [this] { cob연령대_Click(); });
    txt연령1 = AddTextBox(175, 5, 57, 29, 12, Qt::AlignCenter, age);
    AddLabel(QStringLiteral("~"), 232, 8, 33, 25, 12, kBlue, Qt::AlignHCenter | Qt::AlignTop, age)
        ->setObjectName(QStringLiteral("Label5"));
    txt연령2 = AddTextBox(265, 5, 57, 29, 12, Qt::AlignCenter, age);
    for (QLineEdit* e : {txt연령1, txt연령2}) {
        e->setMaxLength(3);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, kBlue);
        e->setPalette(p);
    }
    QFrame* theme = row(10, 50, 480, 5, QStringLiteral("선택조건"));
    cob테마 = DropDownList(theme, 69, 5, 127);
    cob이벤트 = DropDownList(theme, 197, 5, 278);
    QObject::connect(cob테마, &QComboBox::currentIndexChanged, this, [this] { cob테마_Click(); });
    QFrame* period = row(495, 50, 360, 5, QStringLiteral("기 간"));
    const PeriodControls periodControls = AddPeriodControls(*this, period);
    chk전체 = periodControls.whole;
    기간[0] = periodControls.from;
    기간[1] = periodControls.to;
    QObject::connect(chk전체, &QCheckBox::toggled, this, [this] { chk전체_Click(); });
    AnalysisButton(AddCmd(1, QStringLiteral("검색 하기"), 860, 10, 95, 79, 2));
}

bool frm멀티분석_결과::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        SetUpResultGrid(MemberGridLayout(10));
    });
}

void frm멀티분석_결과::OnFirstActivate() { CMD_Click(1); }

// The panel's commands are offered first; Search runs for 1 when RunPanelCommand has not taken it.
void frm멀티분석_결과::RunCommand(int i) {
    if (!RunPanelCommand(i) && i == 1) Search();
}

// ---- the bar's handlers ----------------------------------------------------------------------

void frm멀티분석_결과::chk전체_Click() {
    기간[0]->setEnabled(!chk전체->isChecked());
    기간[1]->setEnabled(기간[0]->isEnabled());
}

// Does nothing while m_EventPrevent is set, since the constructor sets the event list and the
// period itself. Afterwards a new theme decides whether the event list shows and how the
// whole-period box stands.
void frm멀티분석_결과::cob테마_Click() {
    if (m_EventPrevent) return;
    Trap(kScreen, QStringLiteral("cob테마_Click"), [&] {
        const multi::ThemeControls c = multi::ThemeRule(cob테마->currentIndex());
        cob이벤트->setVisible(c.eventShown);
        chk전체->setChecked(c.wholeTicked);
        chk전체->setEnabled(c.wholeEnabled);
        chk전체_Click();
        // The first event; with no coupon at all the empty list stays shown and the error is logged.
        if (c.eventShown) SelectItem(cob이벤트, 0);
    });
}

void frm멀티분석_결과::cob연령대_Click() {
    if (m_EventPrevent) return;
    Trap(kScreen, QStringLiteral("cob연령대_Click"), [&] {
        if (cob연령대->currentIndex() == 7) {
            txt연령1->setEnabled(true);
            txt연령2->setEnabled(true);
            DoEvents();
            // Qt gives focus only to an enabled widget, so the boxes are enabled first. The return
            // below leaves just the lambda and skips the lines that disable and clear them.
            txt연령1->setFocus();
            return;
        }
        txt연령1->setEnabled(false);
        txt연령2->setEnabled(false);
        txt연령1->clear();
        txt연령2->clear();
    });
}

// ---- the search -------------------------------------------------------------------------------

multi::MultiBar frm멀티분석_결과::CriteriaBar() const {
    // Copies the controls at one moment, so the query and the summary line describe the same
    // criteria even if the user changes the bar during the request.
    multi::MultiBar b;
    b.sex = cob성별->currentIndex();
    b.sexText = cob성별->currentText();
    b.grade = cob등급->currentIndex();
    b.gradeName = cob등급->currentText();
    b.age = cob연령대->currentIndex();
    b.ageText = cob연령대->currentText();
    b.age1 = txt연령1->text();
    b.age2 = txt연령2->text();
    b.theme = cob테마->currentIndex();
    b.themeText = cob테마->currentText();
    b.event = cob이벤트->currentIndex();
    b.eventText = cob이벤트->currentText();
    // isHidden tells whether the list itself was hidden; isVisible would also be false while the
    // screen as a whole is not showing.
    b.eventShown = !cob이벤트->isHidden();
    b.whole = chk전체->isChecked();
    b.from = 기간[0]->date();
    b.to = 기간[1]->date();
    return b;
}

void frm멀티분석_결과::Search() {
    // Theme 5 without an event coupon raises here: nothing is sent, the result stays.
    const multi::MultiBar bar = CriteriaBar();
    const multi::MultiQuery query = multi::BuildMultiQuery(bar, m_eventRows);
    WithWait([&] { return Load_분석결과(bar, query); });
}

// Returns false when the request was trapped or its reply is not ok, and true otherwise, even for
// a reply without members. The criteria come in as arguments and are not read again from the
// controls.
bool frm멀티분석_결과::Load_분석결과(const multi::MultiBar& bar, const multi::MultiQuery& q) {
    HttpReply reply;
    const bool sent = Trap(kScreen, QStringLiteral("Load_분석결과"), [&] {
        reply = PostLogged(QStringLiteral("Load_분석결과"), QStringLiteral("/vbPHP/MemberAnalyzeLoading2.php"),
                           multi::QueryBody(q));
    });
    if (!sent) return false;
    // A failed exchange is no "no member": the last result stays and the user is told.
    if (!reply.ok()) {
        ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
        return false;
    }
    // The query becomes the send's group text only with the rows it found, also for a send
    // started while this request waited.
    Kept().query = q;
    // The summary has a try block of its own, so a failure there does not keep the rows from being
    // shown.
    try {
        const QString summary = multi::SummaryLine(bar);
        lblInfo->setText(summary);
        lblInfo->move(lblInfo->x(), 5);
        QFont f = lblInfo->font();
        // The width is measured in the screen's font, not the label's. With a label 561 wide, a
        // summary measuring 560 gets 11 points and one measuring 561 gets 10, since only strictly
        // narrower text counts as fitting.
        f.setPointSizeF(QFontMetrics(font()).horizontalAdvance(summary) < lblInfo->width() ? 11 : 10);
        lblInfo->setFont(f);
    } catch (...) {
    }
    ShowReply(reply.text);
    return true;
}

// A reply without the "있어" marker writes no rows but still passes through BeginRows and EndRows.
// An exception while reading records or writing them is swallowed, so EndRows follows in that case
// too.
void frm멀티분석_결과::ShowReply(const QString& reply) {
    BeginRows();
    try {
        if (reply.contains(QStringLiteral("있어"))) {
            const QVector<AnalysisMemberView> rows = AnalysisRecordViews(reply, true);
            SPR0->SetMaxRows(int(rows.size()));
            WriteRows(1, rows, false);
            PickAllRows();
        }
    } catch (...) {
    }
    EndRows();
}
