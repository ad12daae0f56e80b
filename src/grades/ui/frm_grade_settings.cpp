/*
 * Shows the member grades in a grid and opens the dialogs that add, edit or delete them; a hidden
 * block holds the switches for automatic grade change. First activation loads the grades, then the
 * automatic settings, and only then lets check box clicks through. Load_등급 stores the associate's
 * rates and the grade list, and ShowRows draws the grid from them. Clicking the edit column passes
 * cells of the grid, hidden ones included, to the edit dialog, and closing either dialog reloads
 * the list.
 */
#include "grades/ui/frm_grade_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>

#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/lookup_tables.h"
#include "foundation/ui/window_effects.h"
#include "grades/ui/frm_grade_add.h"
#include "grades/ui/frm_grade_edit.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/settings_saves.h"
#include "foundation/ui/settings_tabs.h"
#include "foundation/shop_function_settings.h"

using namespace grades;

namespace {
const QString kScreen = QStringLiteral("frm회원_등급설정");
const QColor kLabelText(80, 80, 80);
// The column with the arrow that opens the edit dialog. It is also the grid's last column, so
// SPR_Click uses it as the upper limit for valid columns.
constexpr int kEditCol = 14;
}  // namespace

frm회원_등급설정::frm회원_등급설정(QWidget* parent) : ScreenBase(kScreen, parent) {
    // Stays set until OnFirstActivate has finished, so AutoGradeClicked saves nothing before the
    // settings were read.
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        settings_tabs::SetUpTabWindow(*this, settings_tabs::k등급설정);
        AddCmd(4, QStringLiteral("등급 추가"), 884, 40, 120, 39)->SetFontSize(14.25);

        QFrame* info = AddFramePanel(15, 55, 864, 30, QColor(), QColor());
        info->setObjectName(QStringLiteral("frInfo(1)"));
        AddLabel(QStringLiteral("회원 등급 설정"), 10, 4, 481, 26, 12, QColor(23, 67, 155), Qt::AlignLeft | Qt::AlignVCenter, info);

        BD0 = new QFrame(this);
        BD0->setObjectName(QStringLiteral("BD(0)"));
        BD0->setStyleSheet(QStringLiteral("QFrame#BD\\(0\\) { border: 1px solid #a0a0a0; }"));
        SPR0 = new SpreadGrid(this);
        SPR0->setObjectName(QStringLiteral("SPR(0)"));
        SPR0->setGeometry(16, 85, 987, 355);
        SPR0->Click = [this](int col, int row) { SPR_Click(col, row); };

        BuildAutoGradeBlock();
        picShadow();
        ReleaseAllFacesOnMouseUp();
        Func_ReadSkin();
        // Measured after the skin step, so the border follows the geometry the grid has by then. A
        // grid at 16, 85 of 987 by 355 gets a frame at 15, 84 of 989 by 357, one pixel out on each
        // side. Lowering it keeps it from covering the grid.
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
        BD0->lower();
    });
}

// The controls must exist even though the block is hidden: Load_그레이드설정 writes to them through
// their pointers without checking for null.
void frm회원_등급설정::BuildAutoGradeBlock() {
    // Laid out from (220, 468) of the tab; nothing shows it.
    fra자동등급 = new QWidget(this);
    fra자동등급->setObjectName(QStringLiteral("fra자동등급"));
    fra자동등급->setGeometry(220, 468, 561, 162);
    auto* border = new QFrame(fra자동등급);
    border->setObjectName(QStringLiteral("TmpBD(0)"));
    border->setGeometry(0, 0, 561, 162);
    border->setStyleSheet(QStringLiteral("QFrame#TmpBD\\(0\\) { border: 1px solid #a0a0a0; }"));
    QFrame* side = AddFramePanel(7, 7, 80, 147, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), fra자동등급);
    AddLabel(QStringLiteral("등 급\n자 동\n설 정"), 0, 46, 85, 72, 11.25, kLabelText, Qt::AlignCenter, side);

    QFrame* up = AddFramePanel(90, 7, 462, 37, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), fra자동등급);
    chk자동업그레이드 = AddCheckBox(QStringLiteral("자동 업그레이드"), 25, 4, 209, 29, 11.25, up);
    chk자동업그레이드->setObjectName(QStringLiteral("chk자동업그레이드"));
    QFrame* down = AddFramePanel(90, 47, 462, 37, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), fra자동등급);
    chk자동다운그레이드 = AddCheckBox(QStringLiteral("자동 다운그레이드"), 25, 4, 209, 29, 11.25, down);
    chk자동다운그레이드->setObjectName(QStringLiteral("chk자동다운그레이드"));
    for (QCheckBox* c : {chk자동업그레이드, chk자동다운그레이드}) c->setStyleSheet(QStringLiteral("background: white;"));
    // clicked comes from the user's click and not from setChecked, so filling the boxes from the
    // service's settings does not send them back as a save. The toggled signal would do that.
    QObject::connect(chk자동업그레이드, &QCheckBox::clicked, this, [this] { AutoGradeClicked(true); });
    QObject::connect(chk자동다운그레이드, &QCheckBox::clicked, this, [this] { AutoGradeClicked(false); });

    QFrame* basis = AddFramePanel(90, 87, 462, 37, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), fra자동등급);
    AddLabel(QStringLiteral("기준"), 20, 10, 40, 19, 11.25, kLabelText, Qt::AlignLeft | Qt::AlignVCenter, basis);
    txt일간 = AddTextBox(60, 5, 54, 29, 11.25, Qt::AlignCenter, basis);
    txt일간->setObjectName(QStringLiteral("txt일간"));
    AddLabel(QStringLiteral(" 일간"), 114, 10, 50, 19, 11.25, kLabelText, Qt::AlignLeft | Qt::AlignVCenter, basis);
    cob그레이드 = new QComboBox(basis);
    cob그레이드->setObjectName(QStringLiteral("cob그레이드"));
    cob그레이드->setGeometry(165, 5, 89, 29);
    cob그레이드->addItems({QStringLiteral("총매출"), QStringLiteral("총방문횟수")});
    // No basis is selected until the settings have been read and choose index 0 or 1.
    cob그레이드->setCurrentIndex(-1);
    AddLabel(QStringLiteral("  이상시"), 255, 10, 100, 19, 11.25, kLabelText, Qt::AlignLeft | Qt::AlignVCenter, basis);
    CmdPanel* apply = AddCmd(5, QStringLiteral("적 용"), 0, 0, 90, 29);
    // AddCmd puts the button on the tab, so it is moved into the basis panel here. setParent
    // resets the position to 0, 0, so the geometry has to be set after it, in the panel's own
    // coordinates.
    apply->setParent(basis);
    apply->setGeometry(368, 4, 90, 29);
    apply->SetFontSize(12);
    AddLabel(QStringLiteral("( 등급 자동설정 기준은 1회 설정 후 고객이 생긴 이후 변경 불가 합니다. )"), 100, 129, 441, 19, 11.25,
             QColor(160, 0, 0), Qt::AlignCenter, fra자동등급);
    fra자동등급->hide();
}

bool frm회원_등급설정::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        GridLayout grid;
        grid.cols = 14;
        grid.mode = GridMode::SingleRow;
        grid.rowHeight = 40;
        grid.headerHeight = 30;
        grid.fontSize = 11;
        // Columns 1 and 2 hold the grade's num and levelnum. They are hidden from the user but
        // must stay filled, as SPR_Click reads them to tell the edit dialog which grade to open.
        grid.hidden = {1, 2};
        // Fifteen entries serve fourteen columns: entry 0 is the row header, so the index equals
        // the column number used in SetText. Entry 3 is the name, 4 to 12 the rates, 13 the
        // threshold and 14 the edit arrow. The widths below follow the same order.
        grid.headers = {QStringLiteral("NO"),       QStringLiteral("AN"),       QStringLiteral("등급NO"),
                        QStringLiteral("등급"),     QStringLiteral("현금(매)"), QStringLiteral("카드(매)"),
                        QStringLiteral("현영(매)"), QStringLiteral("현금(포)"), QStringLiteral("카드(포)"),
                        QStringLiteral("현영(포)"), QStringLiteral("현금(배)"), QStringLiteral("카드(배)"),
                        QStringLiteral("현영(배)"), QStringLiteral("기준"),     QStringLiteral("수정")};
        grid.widths = {35, 35, 100, 100, 75, 75, 75, 75, 75, 75, 75, 75, 75, 90, 55};
        grid.codes = QList<int>(14, 4);
        grid.scheme = GridScheme::List41F;
        SetUpGrid(*SPR0, grid);
    });
}

void frm회원_등급설정::OnFirstActivate() {
    Load_등급();
    Load_그레이드설정();
    m_EventPrevent = false;
}

// Makes two independent requests, so a failed one does not stop the other from being shown. The
// result is true only when both replies came and nothing was raised. mListFailed tells of the
// grade list alone, because RunCommand needs to know whether the names were renewed.
bool frm회원_등급설정::Load_등급() {
    mListFailed = false;
    bool failed = false;
    const bool ok = Trap(kScreen, QStringLiteral("Load_등급"), [&] {
        const HttpReply associate = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_등급(1)"), kAssociateLoadPath, RequestBody()); });
        // A failed exchange keeps the rates shown: empty ones would be saved from the edit dialog.
        if (associate.ok()) {
            mAssociate = ReadAssociateRates(associate.text);
            // Once set it stays set: a later failed read keeps the earlier rates, which may still
            // be saved from the edit dialog.
            mAssociateRead = true;
        } else {
            failed = true;
        }
        const HttpReply list = WithWait([&] { return PostLogged(QStringLiteral("Load_등급"), kListPath, RequestBody()); });
        if (list.ok()) {
            mGrades = ReadGradeList(list.text);
            QStringList names;
            for (const GradeRecord& g : mGrades) names << g.levelname;
            gMemberLevelNames = names;
        } else {
            mListFailed = failed = true;
        }
    });
    // Drawn after a failure too, from whatever data is held, and before the message so that the
    // rows already stand behind it.
    ShowRows();
    if (failed) ShowMessage(kExchangeFailed, this);
    return ok && !failed;
}

void frm회원_등급설정::ShowRows() {
    SPR0->SetReDraw(false);
    SPR0->SetMaxRows(int(mGrades.size()) + 1);
    // Row 1 is the associate, which is not taken from mGrades. Its empty num is what makes the
    // edit dialog take the associate's path, and grades follow from row 2: with three of them
    // there are four rows, and index 2 lands in row 4.
    SPR0->SetText(1, 1, QString());
    SPR0->SetText(2, 1, QStringLiteral("1"));
    SPR0->SetText(3, 1, QStringLiteral("준회원"));
    for (int k = 0; k < 9; ++k) SPR0->SetText(4 + k, 1, mAssociate.rates[k]);
    SPR0->SetText(13, 1, QString());
    SPR0->SetText(kEditCol, 1, QStringLiteral("→"));
    for (int i = 0; i < mGrades.size(); ++i) {
        const GradeRecord& g = mGrades[i];
        const int r = i + 2;
        SPR0->SetText(1, r, g.num);
        SPR0->SetText(2, r, g.levelnum);
        SPR0->SetText(3, r, g.levelname);
        for (int k = 0; k < 9; ++k) SPR0->SetText(4 + k, r, g.rates[k]);
        SPR0->SetText(13, r, g.point);
        SPR0->SetText(kEditCol, r, QStringLiteral("→"));
    }
    SPR0->SetReDraw(true);
}

void frm회원_등급설정::SPR_Click(int col, int row) {
    // Both handlers only log, so neither kind of error travels on into the grid that called Click.
    // A RaisedError is logged with its number, the other kind with 0.
    try {
        DoEvents();
        if (row < 1 || col < 1 || row > SPR0->MaxRows() || col > kEditCol) return;
        SPR0->SetActiveCell(col, row);
        // A click elsewhere in the grid only moves the active cell.
        if (col != kEditCol) return;
        BusyScope busy(*this);
        const QString num = SPR0->Text(1, row), levelNum = SPR0->Text(2, row);
        Rates shown;
        // The rates come from row 1 whichever row was clicked. The dialog shows them only when num
        // is empty, and reads other grades from the service.
        for (int k = 0; k < 9; ++k) shown[k] = SPR0->Text(4 + k, 1);
        ShowDimmedModal(picShadow(), [&] {
            frm회원_등급수정 dlg;
            dlg.m_FirstActivated = true;
            dlg.m_NumT = num;
            dlg.m_LevelNumT = levelNum;
            dlg.m_AssociateRates = shown;
            dlg.m_AssociateRead = mAssociateRead;
            dlg.ShowModal();
        });
        // Reloads without asking how the dialog ended, since a change whose answer was lost may
        // still have been made.
        Load_등급();
    } catch (const RaisedError& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)") + QString::fromUtf8(e.what()));
    }
}

void frm회원_등급설정::RunCommand(int i) {
    // Tab numbers are tested first, so kLastTab must stay below 4 or the add button would switch
    // tabs instead.
    if (i <= settings_tabs::kLastTab) {
        settings_tabs::SwitchTab(settings_tabs::k등급설정, i);
    } else if (i == 4) {
        ShowDimmedModal(picShadow(), [&] {
            frm회원_등급추가 dlg;
            dlg.m_FirstActivated = true;
            dlg.ShowModal();
        });
        // The shared loader empties the names first; a failed list read keeps the session's.
        const QStringList names = gMemberLevelNames;
        Load_회원등급();
        Load_등급();
        // Load_등급 sets the names itself when its list arrives, so the copy goes back only after a
        // failure. Restoring it after a success would drop the grade just added.
        if (mListFailed) gMemberLevelNames = names;
    } else if (i == 5) {
        ShowMessage(QStringLiteral("준비 중 ..."), this);
    }
}

// ---- automatic grade change ---------------------------------------------------------------------

bool frm회원_등급설정::Load_그레이드설정() {
    // Held for the whole load, so that AutoGradeClicked does not save boxes that are only half
    // set.
    EventPrevent hold(*this);
    return Trap(kScreen, QStringLiteral("Load_그레이드설정"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_그레이드설정"), shop_functions::kLoadPath, RequestBody()); });
        const ShopFunctionSettings s = ReadShopFunctionSettings(reply.page());
        // Without settings in the reply the controls keep what they show.
        if (!s.present) return;
        const AutoGradeView v = ReadAutoGrade(s);
        TryStep([&] {
            if (v.days) txt일간->setText(*v.days);
        });
        // The indexes follow the order of addItems: 0 is 총매출 and 1 is 총방문횟수.
        TryStep([&] { cob그레이드->setCurrentIndex(v.byVisits ? 1 : 0); });
        TryStep([&] {
            // The downgrade box can be clicked only while upgrading is on.
            chk자동다운그레이드->setEnabled(v.upgrade);
            if (!v.upgrade) chk자동다운그레이드->setChecked(false);
            chk자동업그레이드->setChecked(v.upgrade);
        });
        TryStep([&] { chk자동다운그레이드->setChecked(v.downgrade); });
    });
}

namespace {
// The switch's answer is read for no word: done unless "실패", and done says nothing (the read
// after it shows the switch as the service has it).
void SaveAutoGrade(ScreenBase& s, const QString& proc, bool upgrade, bool ticked) {
    const HttpReply r = s.WithWait([&] { return PostLogged(proc, kAutoGradePath, AutoGradeBody(upgrade, ticked)); });
    settings_saves::TellSaveOutcome(&s, r, QString(), kExchangeFailed, settings_saves::kLookAtTheSettings);
}
}  // namespace

// Qt has already toggled the box when clicked arrives, so isChecked gives the new state to send.
bool frm회원_등급설정::Save_자동_업그레이드() {
    return Trap(kScreen, QStringLiteral("Save_자동_업그레이드"),
                [&] { SaveAutoGrade(*this, QStringLiteral("Save_자동_업그레이드"), true, chk자동업그레이드->isChecked()); });
}

bool frm회원_등급설정::Save_자동_다운그레이드() {
    return Trap(kScreen, QStringLiteral("Save_자동_다운그레이드"),
                [&] { SaveAutoGrade(*this, QStringLiteral("Save_자동_다운그레이드"), false, chk자동다운그레이드->isChecked()); });
}

// The settings are read again even after a failed save, which puts a refused tick back. After
// upgrading was switched off, the same read also unticks and disables the downgrade box.
void frm회원_등급설정::AutoGradeClicked(bool upgrade) {
    if (m_EventPrevent) return;
    BusyScope busy(*this);
    TryStep([&] { upgrade ? Save_자동_업그레이드() : Save_자동_다운그레이드(); });
    TryStep([&] { Load_그레이드설정(); });
}
