/*
 * Collects the search criteria for members and passes them to the result screen. The load steps
 * fill the lists and set defaults, and small handlers keep dependent controls in step: the age
 * option rules the two age boxes, the theme rules the event list and the whole-period box, and
 * that box rules the dates. The search command copies the controls into a MultiHandOff, stores it
 * in the state kept by frm멀티분석_결과 and opens a fresh result screen, whose constructor reads it.
 */
#include "analysis/ui/frm_multi_analysis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include "analysis/ui/analysis_controls.h"
#include "analysis/ui/frm_multi_result.h"
#include "analysis/multi_query.h"
#include "foundation/app_globals.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/lib_error.h"
#include "foundation/lib_misc.h"
#include "foundation/ui/main_window_link.h"

namespace {
const QString kScreen = QStringLiteral("frm멀티분석");
const QColor kBlue(23, 67, 155);

// Gives the index of the first checked button, or 0 when none is checked, which the caller cannot
// tell from the first one being checked.
int CheckedIndex(QRadioButton* const* options, int n) {
    for (int i = 0; i < n; ++i)
        if (options[i]->isChecked()) return i;
    return 0;
}
}  // namespace

frm멀티분석::frm멀티분석(QWidget* parent) : ScreenBase(kScreen, parent) {
    BuildLayout();
    // Form_Load
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        FillClientArea(this);
        Func_ReadSkin();
        opt성별[0]->setChecked(true);
        cob등급->clear();
        cob등급->addItem(QStringLiteral("전체"));
        cob등급->addItems(gMemberLevelNames);
        cob등급->setCurrentIndex(0);
        ComboDisplayNo2(this, cob등급, 20);
        opt연령[0]->setChecked(true);
        txt연령1->setEnabled(false);
        txt연령2->setEnabled(false);
        txt연령1->clear();
        txt연령2->clear();
        cob테마->clear();
        // BuildLayout has already connected cob테마_Click, and adding items to an empty combo box
        // makes Qt select index 0, so the handler runs here, before cob이벤트 is filled. The lines
        // below set the event list, the whole-period box and the dates afterwards.
        cob테마->addItems(multi::ThemeNames());
        cob테마->setCurrentIndex(0);
        ComboDisplayNo2(this, cob테마, 20);
        cob이벤트->clear();
        for (const QStringList& row : gCouponTable) cob이벤트->addItem(row.value(0));
        if (!gCouponTable.isEmpty()) cob이벤트->setCurrentIndex(0);
        cob이벤트->hide();
        ComboDisplayNo2(this, cob이벤트, 20);
        chk전체->setChecked(true);
        for (QDateEdit* d : 기간) {
            d->setDate(QDate::currentDate());
            d->setEnabled(false);
        }
    });
}

void frm멀티분석::BuildLayout() {
    Picture1 = AddFramePanel(241, 99, 540, 455, palette().color(QPalette::Base), QColor());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const auto row = [&](int y, int h, int labelX, const QString& caption) {
        return CaptionedRow(*this, QRect(65, y, 405, h), QRect(labelX, 5, 62, 29), caption, Picture1);
    };
    const auto option = [&](QWidget* in, const QString& caption, int x, int y, int w) {
        QRadioButton* o = AddOption(caption, x, y, w, 27, 12, in);
        o->setStyleSheet(QStringLiteral("background: white;"));
        return o;
    };
    const auto blue = [](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, kBlue);
        p.setColor(QPalette::Text, kBlue);
        w->setPalette(p);
    };

    QFrame* sex = row(50, 39, 6, QStringLiteral("성 별"));
    const char* sexes[3] = {"전체", "남성", "여성"};
    for (int i = 0; i < 3; ++i) opt성별[i] = option(sex, QString::fromUtf8(sexes[i]), 80 + 81 * i, 7, 71);

    QFrame* grade = row(95, 39, 5, QStringLiteral("등 급"));
    cob등급 = DropDownList(grade, 69, 5, 248);

    QFrame* ages = row(140, 109, 6, QStringLiteral("연령대"));
    const QStringList bands = multi::AgeBands();
    const struct {
        int x, y, w;
    } places[8] = {{85, 5, 66},  {161, 5, 66},  {237, 5, 71},  {318, 5, 71},
                   {85, 40, 66}, {161, 40, 66}, {237, 40, 66}, {85, 75, 66}};
    for (int i = 0; i < 8; ++i) {
        opt연령[i] = option(ages, bands[i], places[i].x, places[i].y, places[i].w);
        // toggled fires for the button going off as well as for the one going on; testing on runs
        // the handler once per choice.
        QObject::connect(opt연령[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) opt연령_Click(i);
        });
    }
    blue(opt연령[0]);
    blue(opt연령[7]);
    txt연령1 = AddTextBox(161, 75, 57, 29, 12, Qt::AlignCenter, ages);
    txt연령2 = AddTextBox(251, 75, 57, 29, 12, Qt::AlignCenter, ages);
    for (QLineEdit* e : {txt연령1, txt연령2}) {
        e->setMaxLength(3);
        blue(e);
    }
    blue(AddLabel(QStringLiteral("~"), 218, 78, 33, 25, 12, kBlue, Qt::AlignHCenter | Qt::AlignTop, ages));

    QFrame* theme = row(255, 39, 5, QStringLiteral("선택조건"));
    cob테마 = DropDownList(theme, 69, 5, 127);
    cob이벤트 = DropDownList(theme, 197, 5, 203);
    QObject::connect(cob테마, &QComboBox::currentIndexChanged, this, [this] { cob테마_Click(); });

    QFrame* period = row(300, 39, 5, QStringLiteral("기 간"));
    const PeriodControls periodControls = AddPeriodControls(*this, period);
    chk전체 = periodControls.whole;
    기간[0] = periodControls.from;
    기간[1] = periodControls.to;
    QObject::connect(chk전체, &QCheckBox::toggled, this, [this] { chk전체_Click(); });

    CmdPanel* search = AnalysisButton(AddCmd(0, QStringLiteral("검색하기"), 0, 0, 405, 45, 2));
    // Moving a widget to a new parent hides it in Qt, and its position then counts from that
    // parent, so the geometry is set again and show() is needed.
    search->setParent(Picture1);
    search->setGeometry(65, 360, 405, 45);
    search->show();
}

bool frm멀티분석::Func_ReadSkin() {
    return SkinTrap([&] { ShowReleasedFaces(); });
}

void frm멀티분석::cob테마_Click() {
    Trap(kScreen, QStringLiteral("cob테마_Click"), [&] {
        const multi::ThemeControls c = multi::ThemeRule(cob테마->currentIndex());
        cob이벤트->setVisible(c.eventShown);
        // The count is tested because the list is still empty during loading, and stays empty when
        // gCouponTable has no rows.
        if (c.eventShown && cob이벤트->count() > 0) cob이벤트->setCurrentIndex(0);
        chk전체->setChecked(c.wholeTicked);
        chk전체->setEnabled(c.wholeEnabled);
        // setChecked emits toggled only on a change, so this call sets the dates also when the
        // tick stayed as it was.
        chk전체_Click();
    });
}

void frm멀티분석::chk전체_Click() {
    const bool on = !chk전체->isChecked();
    기간[0]->setEnabled(on);
    기간[1]->setEnabled(기간[0]->isEnabled());
}

// Index 7 is the free range typed into the two age boxes. A fixed band disables and empties them,
// so no stale range reaches the hand-off.
void frm멀티분석::opt연령_Click(int index) {
    const bool free = index == 7;
    txt연령1->setEnabled(free);
    txt연령2->setEnabled(free);
    if (!free) {
        txt연령1->clear();
        txt연령2->clear();
    }
}

void frm멀티분석::RunCommand(int i) {
    if (i != 0) return;
    multi::MultiHandOff h;
    h.m_성별 = CheckedIndex(opt성별, 3);
    h.m_등급 = cob등급->currentIndex();
    h.m_연령대 = CheckedIndex(opt연령, 8);
    h.m_연령1 = txt연령1->text();
    h.m_연령2 = txt연령2->text();
    h.m_테마 = cob테마->currentIndex();
    // The event counts only for theme 5. For another theme -1 is handed over, and the result
    // screen tests for a value above -1 before it selects and shows an event.
    h.m_이벤트 = h.m_테마 == 5 ? cob이벤트->currentIndex() : -1;
    h.m_전체 = chk전체->isChecked() ? 1 : 0;
    h.m_기간1 = multi::DateText(기간[0]->date());
    h.m_기간2 = multi::DateText(기간[1]->date());
    // A search starts the result screen afresh: an open one is closed and loaded again.
    frm멀티분석_결과::Kept().handOff = h;
    // The result screen reads handOff in its constructor, so one that is already open would keep
    // its old criteria. The hand-off is stored first because the new screen needs it while it is
    // being constructed.
    if (frm멀티분석_결과* open = LoadedChildScreenOf<frm멀티분석_결과>()) CloseWorkScreen(open);
    frm멀티분석_결과* result = ChildScreenOf<frm멀티분석_결과>();
    if (!result) return;
    result->m_FirstActivated = true;
    result->ShowScreen();
}
