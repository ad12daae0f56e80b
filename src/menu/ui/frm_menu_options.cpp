/*
 * Edits five option groups, each held as one text whose pieces are parted by gSep2. The opener's
 * texts wait in the m_OptionMenu members until the first activation, when ReadOptionGroupForm
 * parses them and each form is kept in m_loaded and shown in its panel. Applying reads the panels
 * back through GroupForm, checks them with OptionGroupRefusal and rebuilds the texts with
 * WriteOptionGroupForm. They reach the opener through target pointers, and only after all five
 * groups have passed.
 */
#include "menu/ui/frm_menu_options.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/ui/dialog_setup.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "menu/ui/frm_menu_order.h"
#include "menu/ui/lib_menu_add.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"

namespace {
const QString kDialog = QStringLiteral("frm메뉴설정_옵션메뉴");
// The least number of rows a grid has; a group with more options gets more rows in ShowGroup.
const int kRows = 20;
}  // namespace

// The pieces run: flag, title, minimum, then a name and a price for each option. With | for gSep2,
// "N|Size|2|Large|500" gives required false, title "Size", minimum "2" and one option ("Large",
// "500"). An empty text gives a default form and is not incomplete.
OptionGroupForm ReadOptionGroupForm(const QString& text, bool* incomplete) {
    OptionGroupForm f;
    if (incomplete) *incomplete = false;
    if (text.isEmpty()) return f;
    const QStringList p = text.split(gSep2);
    // A piece past the end reads as empty and sets the flag instead of stopping the parse, so a
    // cut text still yields what it has.
    auto piece = [&](qsizetype k) {
        if (k < p.size()) return p[k];
        if (incomplete) *incomplete = true;
        return QString();
    };
    f.required = piece(0) == QStringLiteral("Y");
    f.title = piece(1);
    f.minimum = piece(2);
    const QString mark = QStringLiteral("</subnum>");
    // Pairs start at piece 3. A name at the very end without a price is kept with an empty price
    // and marks the text incomplete.
    for (qsizetype k = 3; k < p.size(); k += 2) {
        const qsizetype at = p[k].indexOf(mark);
        // The cut falls after the mark, so the stored sub-number includes the mark and can be put
        // back in front of the name unchanged. Without a mark the cut is 0: the whole piece is the
        // name and the sub-number is empty.
        const qsizetype cut = at < 0 ? 0 : at + mark.size();
        f.options.append({p[k].mid(cut), piece(k + 1)});
        f.subNumbers.append(p[k].left(cut));
    }
    return f;
}

// The inverse of ReadOptionGroupForm, with the same order of pieces. A group without a title
// becomes an empty text, whatever options it holds.
QString WriteOptionGroupForm(const OptionGroupForm& f) {
    if (f.title.isEmpty()) return {};
    const QString& sep = gSep2;
    // A required group is written with minimum 1 whatever its box says: a box of "3" still goes
    // out as "1".
    QString t = (f.required ? QStringLiteral("Y") : QStringLiteral("N")) + sep + SafeSep(f.title) + sep +
                (f.required ? QStringLiteral("1") : SafeSep(f.minimum));
    for (qsizetype k = 0; k < f.options.size(); ++k) {
        const auto& o = f.options[k];
        // Rows without a name are dropped here, so blank rows between options close up. value(k)
        // gives an empty string when no sub-number is stored at that index, and the name then goes
        // out alone.
        if (!o.first.isEmpty())
            t += sep + f.subNumbers.value(k) + SafeSep(o.first) + sep + QString::number(ToLongValue(o.second));
    }
    return t;
}

// Returns the message for the first problem found, or an empty string when the group can be
// written. The slot counts from 0 and the message from 1. A group without a title passes
// unchecked, since it is written as an empty text.
QString OptionGroupRefusal(const OptionGroupForm& f, int slot) {
    if (f.title.isEmpty()) return {};
    const QString group = QStringLiteral("선택 %1 ").arg(slot + 1);
    // The names go into the dish's record inside its option-group marks.
    QList<QPair<QString, QString>> texts = {{group + QStringLiteral("타이틀"), f.title}};
    for (const auto& o : f.options) texts.append({group + QStringLiteral("옵션명"), o.first});
    if (const QString mark = RecordMarkRefusalOf(texts, OptionGroupMarks()); !mark.isEmpty()) return mark;
    // The minimum box of a required group is not checked, because WriteOptionGroupForm replaces it
    // with 1.
    if (!f.required) {
        const TypedNumber min = ReadTypedNumber(f.minimum, {group + QStringLiteral("최소선택"), 0, 2147483647, true, 0});
        if (!min.ok()) return min.refusal;
    }
    for (const auto& o : f.options) {
        // A price beside an empty name is never written, so it must not block the save.
        if (o.first.isEmpty()) continue;
        const TypedNumber price = ReadTypedNumber(o.second,
                                                  {group + o.first + QStringLiteral(" 가격"), 0, 2147483647, true, 0, true});
        if (!price.ok()) return price.refusal;
    }
    return {};
}

frm메뉴설정_옵션메뉴::frm메뉴설정_옵션메뉴(QWidget* parent) : ScreenBase(kDialog, parent) {
    Trap(kDialog, QStringLiteral("Form_Load"), [&] {
        LogEnter(kDialog, QStringLiteral("Form_Load"));
        lblTitle = AddLabel(QStringLiteral("옵션메뉴 수정"), 18, 6, 400, 32, 15, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        for (int i = 0; i < 5; ++i) {
            // Three panels in the upper row, two in the lower: i = 4 lands at x = 10 + 1 * 327 =
            // 337, y = 334.
            const int x = 10 + (i % 3) * 327, y = i < 3 ? 52 : 334;
            QFrame* panel = AddFramePanel(x, y, 320, 276, Qt::white, QColor(0xD7, 0xDB, 0xE3));
            QLabel* caption = AddLabel(QStringLiteral("선택 %1").arg(i + 1), 10, 6, 80, 24, 12, QColor(0, 0, 128),
                                       Qt::AlignLeft | Qt::AlignVCenter, panel);
            QFont cf = caption->font();
            cf.setBold(true);
            caption->setFont(cf);
            // Both radio buttons get the group's panel as parent, so the choice in one group
            // leaves the other four alone.
            선택_필수사용[i] = AddOption(QStringLiteral("필수사용"), 150, 6, 85, 24, 10, panel);
            선택_사용[i] = AddOption(QStringLiteral("사용"), 240, 6, 70, 24, 10, panel);
            AddLabel(QStringLiteral("선택 타이틀"), 10, 32, 120, 18, 9, QColor(0x50, 0x50, 0x50),
                     Qt::AlignLeft | Qt::AlignVCenter, panel);
            AddLabel(QStringLiteral("최소선택"), 252, 32, 60, 18, 9, QColor(0x50, 0x50, 0x50), Qt::AlignLeft | Qt::AlignVCenter,
                     panel);
            선택_타이틀[i] = AddTextBox(10, 50, 235, 27, 10.5, Qt::AlignLeft | Qt::AlignVCenter, panel);
            QFont bold = 선택_타이틀[i]->font();
            bold.setBold(true);
            선택_타이틀[i]->setFont(bold);
            선택_최소갯수[i] = AddTextBox(252, 50, 40, 27, 10.5, Qt::AlignCenter, panel);
            AllowDigitsOnly(선택_최소갯수[i]);
            AddLabel(QStringLiteral("개"), 294, 50, 20, 27, 10, QColor(0x50, 0x50, 0x50), Qt::AlignCenter, panel);
            선택_필수사용[i]->setObjectName(QStringLiteral("선택_필수사용(%1)").arg(i));
            선택_사용[i]->setObjectName(QStringLiteral("선택_사용(%1)").arg(i));
            선택_타이틀[i]->setObjectName(QStringLiteral("선택_타이틀(%1)").arg(i));
            선택_최소갯수[i]->setObjectName(QStringLiteral("선택_최소갯수(%1)").arg(i));
            AddFramePanel(5, 81, 310, 189, QColor(), QColor(0xE0, 0xE0, 0xE0), panel);
            MenuL[i] = new SpreadGrid(panel);
            MenuL[i]->setObjectName(QStringLiteral("MenuL(%1)").arg(i));
            MenuL[i]->setGeometry(6, 82, 308, 187);
        }
        const char* hints[] = {"선택 타이틀을 삭제하면 저장되지 않습니다.", "메뉴명이 없는 옵션은 저장되지 않습니다.",
                               "메뉴명, 가격은 빈 란에 직접 입력하면 됩니다."};
        for (int h = 0; h < 3; ++h) {
            AddLabel(QStringLiteral("▶"), 680, 370 + h * 34, 20, 24, 10, QColor(184, 0, 0));
            AddLabel(QString::fromUtf8(hints[h]), 702, 370 + h * 34, 290, 24, 10.5, QColor(184, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter);
        }
        AddCmd(0, QStringLiteral("적 용 하 기"), 707, 540, 240, 49, 0)->SetFontSize(13);
        SetKeyPreview(true);
        SetUpDialog(*this, MainWindowWidget(), 1000, 630, 20, QStringLiteral("0412a.gif"));
        clearMask();  // no rounded corners
        AddTerminateLabel(940, 0, 60, 55);
        // The grids get their columns here, before ClearOptionGroups sets their rows.
        Func_ReadSkin();
        ClearOptionGroups();
        StyleBlueButton(CMD(0), 3);
        WatchUserEdits();
    });
}

void frm메뉴설정_옵션메뉴::WatchUserEdits() {
    // Only the user's own edits: the program's setText and setChecked send none of these.
    const auto edited = [this] { m_userEdited = true; };
    for (int i = 0; i < 5; ++i) {
        connect(선택_타이틀[i], &QLineEdit::textEdited, this, edited);
        connect(선택_최소갯수[i], &QLineEdit::textEdited, this, edited);
        // clicked also fires on a button that is already checked, so such a click counts as an
        // edit too.
        connect(선택_필수사용[i], &QRadioButton::clicked, this, edited);
        connect(선택_사용[i], &QRadioButton::clicked, this, edited);
        SpreadGrid* g = MenuL[i];
        // A cell's editor written back with another text than the cell held.
        connect(g->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this, g](QWidget* editor) {
            const auto* line = qobject_cast<QLineEdit*>(editor);
            if (!line || line->text() != g->currentIndex().data(Qt::EditRole).toString()) m_userEdited = true;
        });
    }
}

bool frm메뉴설정_옵션메뉴::Func_ReadSkin() {
    return SkinTrap([&] {
        for (SpreadGrid* g : MenuL) {
            GridLayout l;
            // Two data columns but three headers: the first belongs to the row number, so the name
            // is column 1 and the price column 2 wherever cells are read or written.
            l.cols = 2;
            l.mode = GridMode::Normal;
            l.rowHeight = 20;
            l.headerHeight = 20;
            l.headers = {QStringLiteral("NO"), QStringLiteral("메뉴명"), QStringLiteral("가격")};
            l.widths = {35, 180, 70};
            l.codes = {1, 10};
            l.scheme = GridScheme::Menu7;
            SetUpGrid(*g, l);
            // A price is never negative, as in the dish's own price box.
            GridColumnType price = g->ColumnType(2);
            price.signAllowed = false;
            g->SetColumnType(2, price);
            g->SetMaxRows(kRows);
        }
    });
}

void frm메뉴설정_옵션메뉴::ClearOptionGroups() {
    for (int i = 0; i < 5; ++i) ShowGroup(i, OptionGroupForm());
}

void frm메뉴설정_옵션메뉴::ShowGroup(int i, const OptionGroupForm& f) {
    // Both buttons are set from the one flag, so a shown group always has exactly one of them
    // checked.
    선택_필수사용[i]->setChecked(f.required);
    선택_사용[i]->setChecked(!f.required);
    선택_타이틀[i]->setText(f.title);
    선택_최소갯수[i]->setText(f.minimum);
    SpreadGrid* g = MenuL[i];
    // Going through zero rows drops the previous cells, so a shorter group leaves no old options
    // below its own.
    g->SetMaxRows(0);
    // Twenty rows, or one a pair when a group holds more: none is lost on the next save.
    g->SetMaxRows(qMax(kRows, int(f.options.size())));
    for (int r = 1; r <= f.options.size(); ++r) {
        g->SetText(1, r, f.options[r - 1].first);
        g->SetText(2, r, f.options[r - 1].second);
    }
}

void frm메뉴설정_옵션메뉴::LoadGroups() {
    const QString texts[5] = {m_OptionMenu0, m_OptionMenu1, m_OptionMenu2, m_OptionMenu3, m_OptionMenu4};
    for (int i = 0; i < 5; ++i) {
        // An empty text leaves the panel as the constructor cleared it and m_loaded[i] at its
        // default.
        if (texts[i].isEmpty()) continue;
        bool incomplete = false;
        const OptionGroupForm f = ReadOptionGroupForm(texts[i], &incomplete);
        // Each group on its own: one missing a piece keeps what it has and the next still loads.
        if (incomplete) LogError(kDialog, QStringLiteral("Form_Load"), QStringLiteral("Subscript out of range"), 9, 5);
        // Only the last group logs its options. The number is the index of the option's name among
        // the pieces: 3, 5, 7 and so on.
        if (i == 4)
            for (int k = 0; k < f.options.size(); ++k) LogWrite(QStringLiteral("6-5 ... j:") + QString::number(3 + 2 * k));
        // Kept as loaded, because GroupForm compares the grid with it to decide which sub-numbers
        // still apply.
        m_loaded[i] = f;
        ShowGroup(i, f);
    }
}

// Takes one entry from every grid row, blank ones included, so options and subNumbers stay in step
// by index; the blank ones fall out in WriteOptionGroupForm.
OptionGroupForm frm메뉴설정_옵션메뉴::GroupForm(int i) const {
    OptionGroupForm f;
    f.required = 선택_필수사용[i]->isChecked();
    f.title = 선택_타이틀[i]->text();
    f.minimum = 선택_최소갯수[i]->text();
    const SpreadGrid* g = MenuL[i];
    const OptionGroupForm& loaded = m_loaded[i];
    for (int r = 1; r <= g->MaxRows(); ++r) {
        const QString name = g->Text(1, r);
        f.options.append({name, g->Value(2, r)});
        // The row still holds the option it was loaded with: its sub-number goes back with it.
        const bool same = r <= loaded.options.size() && loaded.options[r - 1].first == name;
        f.subNumbers.append(same ? loaded.subNumbers.value(r - 1) : QString());
    }
    return f;
}

void frm메뉴설정_옵션메뉴::OnFirstActivate() {
    // The opener hands the groups in after the window is made.
    LoadGroups();
    DoEvents();
    선택_타이틀[0]->setFocus();
}

bool frm메뉴설정_옵션메뉴::EnterGoesTo(QWidget* focus) {
    for (SpreadGrid* g : MenuL)
        if (focus == g || g->isAncestorOf(focus)) return true;
    return false;
}

void frm메뉴설정_옵션메뉴::Save() {
    // All five first: a failure on the way writes nothing into the opener.
    QString texts[5];
    for (int i = 0; i < 5; ++i) {
        // GroupForm reads the grid's cells, so the commit has to come before it.
        MenuL[i]->CommitEdit();
        const OptionGroupForm form = GroupForm(i);
        // A number that would be written as another one is refused: nothing goes to the opener.
        if (const QString refusal = OptionGroupRefusal(form, i); !refusal.isEmpty()) {
            // The first refused group ends the save with the window still open and the typed
            // values in place.
            ShowMessage(refusal, this);
            return;
        }
        texts[i] = WriteOptionGroupForm(form);
    }
    for (int i = 0; i < 5; ++i)
        if (m_OptionTargets[i]) *m_OptionTargets[i] = texts[i];
    // 1 tells the opener that the groups were applied; lblTerminate_Click reports 0.
    if (m_RetTarget) *m_RetTarget = 1;
    // The flag is only ever raised: without an edit the opener's value stays as it was.
    if (m_EditedTarget && m_userEdited) *m_EditedTarget = true;
    Unload();
    DoEvents();
}

void frm메뉴설정_옵션메뉴::RunCommand(int i) {
    if (i == 0) Save();
}

// Leaves without touching the option texts or the edited flag; only the result is written.
void frm메뉴설정_옵션메뉴::lblTerminate_Click() {
    if (m_RetTarget) *m_RetTarget = 0;
    Unload();
}
