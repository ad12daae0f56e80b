/*
 * Builds and runs the two order dialogs, one for the dishes of a category and one for the
 * categories, told apart by m_kind. The constructor lays out title, grid and button; the rows are
 * loaded on first activation, because the opener hands over the category after construction. The
 * button sorts the rows by the typed numbers, and Save_순서 then sends the keys in row order, so the
 * position in the grid, and not the typed number, is what gets sent. The dialog unloads only when
 * that save reports it is finished.
 */
#include "menu/ui/frm_menu_order.h"

#include <QStyle>

#include "foundation/change_outcome.h"
#include "foundation/ui/dialog_setup.h"
#include "foundation/ui/grid_style.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/window_effects.h"
#include "menu/ui/lib_menu_add.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"

namespace {
const QColor kBlue(0, 141, 238);
}

QString SortTestsValue(const QStringList& keys) {
    QString tests;
    // The position comes from the list index, so gaps or repeats in the typed numbers do not reach
    // the service: keys A, B and C go out as 1, 2 and 3.
    for (qsizetype i = 0; i < keys.size(); ++i)
        tests += QStringLiteral("<change1>") + keys[i] + QStringLiteral("</change1><change2>") + QString::number(i + 1) +
                 QStringLiteral("</change2>");
    return tests;
}

void FitColumnToGrid(SpreadGrid& grid, int col) {
    // Room for the scroll bar is kept even while none shows. With the widths 25, 50 and 60 beside
    // column 2, a frame of 1 and a bar of 17, a grid 400 wide leaves 400 - 2 - 17 - 135 = 246, so
    // the 295 of column 2 shrinks to 246.
    int room = grid.width() - 2 * grid.frameWidth() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    for (int c = 0; c <= grid.MaxCols(); ++c)
        if (c != col && !grid.ColHidden(c)) room -= grid.ColWidth(c);
    // The column is only ever narrowed; when the other columns already use up the space, room is 0
    // or less and the width stays as it was.
    if (room > 0 && room < grid.ColWidth(col)) grid.SetColWidth(col, room);
}

void StyleBlueButton(CmdPanel* b, int outline) {
    b->SetFamily(CmdPanel::Family::Colour);
    b->SetForeColor(Qt::white);
    b->SetBackColor(kBlue);
    b->SetReleasedColours(Qt::white, kBlue);
    b->SetPressedColours(kBlue, Qt::white);
    FormRound(b, 3);
    b->SetOutline(kBlue, outline);
}

MenuOrderDialog::MenuOrderDialog(Kind kind, const QString& name, QWidget* parent) : ScreenBase(name, parent), m_kind(kind) {
    Trap(name, QStringLiteral("Form_Load"), [&] {
        LogEnter(name, QStringLiteral("Form_Load"));
        lblTitle = AddLabel(QString(), 18, 6, 500, 32, 18, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        QFont f = lblTitle->font();
        f.setWeight(QFont::ExtraBold);
        lblTitle->setFont(f);
        AddFramePanel(139, 59, 402, 447, Qt::white, QColor(0xEA, 0xEA, 0xEA));
        SPR0 = new SpreadGrid(this);
        SPR0->setObjectName(QStringLiteral("SPR(0)"));
        SPR0->setGeometry(140, 60, 400, 445);
        AddCmd(0, QStringLiteral("순 서   변 경"), 139, 520, 402, 52, 0)->SetFontSize(12);
        SetKeyPreview(true);
        SetUpDialog(*this, MainWindowWidget(), 680, 600, 10, QStringLiteral("0411a.gif"));
        FormRound(this, m_kind == Kind::Menus ? 7 : 11);
        AddTerminateLabel(620, 0, 60, 55);
        Func_ReadSkin();
        lblTitle->setText(TitleText());
        StyleBlueButton(CMD(0), 3);
    });
}

QString MenuOrderDialog::TitleText() const {
    return m_kind == Kind::Menus ? QStringLiteral("[ ") + m_분류 + QStringLiteral(" ] 순서변경")
                                 : QStringLiteral("대분류 순서변경");
}

bool MenuOrderDialog::Func_ReadSkin() {
    return SkinTrap([&] {
        GridLayout l;
        l.cols = 3;
        l.mode = GridMode::Normal;
        l.rowHeight = 30;
        l.headerHeight = 25;
        l.headers = {QStringLiteral("NO"), QStringLiteral("AN"), QStringLiteral("메뉴"), QStringLiteral("순서")};
        l.widths = {25, 50, 295, 60};
        l.codes = {4, 4, 7};
        l.scheme = GridScheme::Menu7;
        SetUpGrid(*SPR0, l);
        FitColumnToGrid(*SPR0, 2);
    });
}

void MenuOrderDialog::OnFirstActivate() {
    // The opener sets the category after the window is made.
    lblTitle->setText(TitleText());
    if (m_kind == Kind::Menus)
        Load_메뉴();
    else
        Load_대분류();
    SPR0->SetActiveCell(3, 1);
    HideWait();
}

namespace {
// Fills the grid from (key number, name) rows; the order numbers 1 ... n.
bool FillRows(SpreadGrid& grid, const QString& owner, const QString& proc, const QVector<QPair<QString, QString>>& rows) {
    grid.SetReDraw(false);
    const bool done = Trap(owner, proc, [&] {
        grid.SetMaxRows(0);
        grid.SetMaxRows(int(rows.size()));
        // Grid rows count from 1 and the list from 0, hence r - 1. Column 3 starts as the current
        // position, so pressing the button without typing sends the order unchanged.
        for (int r = 1; r <= rows.size(); ++r) {
            grid.SetText(1, r, rows[r - 1].first);
            grid.SetText(2, r, rows[r - 1].second);
            grid.SetText(3, r, QString::number(r));
        }
    });
    grid.SetReDraw(true);
    return done;
}
}  // namespace

bool MenuOrderDialog::Load_메뉴() {
    QVector<QPair<QString, QString>> rows;
    // Exact match on the category name; a dish keeps the place it has in gMenuTable, which becomes
    // its starting order number.
    for (const QStringList& r : gMenuTable)
        if (r.value(mcCategory) == m_분류) rows.append({r.value(mcNum), r.value(mcTitle)});
    return FillRows(*SPR0, ScreenName(), QStringLiteral("Load_메뉴"), rows);
}

bool MenuOrderDialog::Load_대분류() {
    QVector<QPair<QString, QString>> rows;
    for (const QStringList& r : gCategoryTable) rows.append({r.value(ccNum), r.value(ccName)});
    return FillRows(*SPR0, ScreenName(), QStringLiteral("Load_대분류"), rows);
}

bool MenuOrderDialog::Save_순서() {
    bool saved = false;
    Trap(ScreenName(), QStringLiteral("Save_순서"), [&] {
        QStringList keys;
        // Dishes are identified by their number in column 1, categories by their name in column 2.
        const int keyCol = m_kind == Kind::Menus ? 1 : 2;
        for (int r = 1; r <= SPR0->MaxRows(); ++r) keys << SPR0->Text(keyCol, r);
        RequestBody body;
        body.add(QStringLiteral("tests"), SortTestsValue(keys));
        const HttpReply reply = PostLogged(QStringLiteral("Save_순서"),
                                           m_kind == Kind::Menus ? QStringLiteral("/Admin/menusortedit.php")
                                                                 : QStringLiteral("/Admin/categorysortedit.php"),
                                           body, QStringLiteral("_WinHttp_3"));
        const QString failed = QStringLiteral("수정에 실패했습니다!");
        const ChangeOutcome o = TellOutcome(this, OutcomeOf(reply, QStringLiteral("성공")),
                                            {QString(), QStringLiteral("순서를 확인한 뒤 다시 시도해주세요."), failed, failed},
                                            reply);
        // An order that may be stored closes the dialog too: its opener reads the list again.
        saved = o == ChangeOutcome::Done || o == ChangeOutcome::Unknown;
    });
    return saved;
}

void MenuOrderDialog::RunCommand(int i) {
    if (i != 0) return;
    // A number still being typed takes part; equal numbers keep their order, an empty cell goes last.
    SPR0->CommitEdit();
    // Sorting comes before saving because Save_순서 reads the rows from top to bottom: 5, 2 and 9
    // typed for A, B and C send B, A, C.
    SPR0->SortRows(3, true, true);
    if (Save_순서()) Unload();
}

bool MenuOrderDialog::OnEnterKey(QWidget* focus) {
    // Enter elsewhere in the dialog is left to the caller. The focus may sit on a child of the
    // grid, so descendants count as the grid too.
    if (focus != SPR0 && !SPR0->isAncestorOf(focus)) return false;
    // In the grid too Enter is a Tab: the number is written and the grid moves on as a Tab does.
    SPR0->CommitEdit();
    SendKeysWsh(QStringLiteral("{TAB}"));
    DoEvents();
    return true;
}
