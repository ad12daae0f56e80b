/*
 * Runs the menu editor screen: ten category buttons, thirty dish buttons and an editor for one
 * dish, filled from gCategoryTable and gMenuTable. Clicking a category copies its number and name
 * into the hidden sspMenuTitle, and the paging, clearing and printer code read the choice from
 * there. Clicking a dish button clears the editor and then loads the dish whose number the button
 * carries as its tag; an empty button leaves the editor ready for a new dish. CMD 6, 7 and 8 are
 * switched to match. m_EventPrevent holds back the click handlers while controls are being set.
 */
#include "menu/ui/frm_menu_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "foundation/ui/lib_controls.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/picture_box.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_picture.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "foundation/ui/window_effects.h"
#include "menu/ui/lib_menu_add.h"
#include "foundation/menu_pictures.h"
#include "menu/ui/menu_saving.h"
#include "platform/ui/spread_grid.h"
#include "platform/utility_library.h"
#include "platform/ui/text_label.h"

namespace {
const QString kScreen = QStringLiteral("frm메뉴설정");
const QColor kNavy(0, 0, 128);
const QColor kGreyText(80, 80, 80);
const QColor kBoxBorder(234, 234, 234);
const QColor kTitleFace(232, 246, 255);
const QColor kTitleChosen(0, 142, 237);
const QColor kTypeOff(225, 225, 225);

QFont MenuFont(double points, bool extraBold = false) {
    QFont f(QStringLiteral("나눔고딕"));
    f.setPointSizeF(points);
    f.setWeight(extraBold ? QFont::ExtraBold : QFont::Bold);
    return f;
}

// A list position the list holds, as the list controls take it; anything else is refused.
void SetListIndex(QComboBox* box, qint64 index) {
    // The range is checked while the value is still 64 bits wide, before the cast to int could
    // turn a huge stored number into a valid-looking position. -1, which would deselect the list,
    // is refused as well.
    if (index < 0 || index >= box->count()) Raise(380, kScreen, QStringLiteral("Invalid property value"));
    box->setCurrentIndex(int(index));
}

// The date of a sold-out window as stored ("yyyy-MM-dd", a time of day may follow).
QDate StoredDate(const QString& text) {
    // Blanks go first, since a leading one would make the part before the first space empty.
    // 2024.3.5 09:00 is cut to 2024.3.5, becomes 2024-3-5 and parses, because M and d accept one
    // or two digits. Empty text raises error 13, so LoadTEXT tests for it beforehand.
    QString d = TrimBlanks(text).section(QLatin1Char(' '), 0, 0);
    d.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    const QDate date = QDate::fromString(d, QStringLiteral("yyyy-M-d"));
    if (!date.isValid()) Raise(13, kScreen, QStringLiteral("Type mismatch"));
    return date;
}

void SetTick(QCheckBox* box, const QString& flag) { box->setChecked(flag == QStringLiteral("Y")); }

// "<e>" or "E)" in place of the "e)" of the standard line.
QString ErrorLineAs(const QString& prefix, const QString& proc, int step, qint64 number, const QString& description) {
    // mid(2) drops the two characters of the standard prefix, so this relies on FormatErrorLine
    // starting its line with exactly that.
    return prefix + FormatErrorLine(kScreen, proc, step, int(number), description).mid(2);
}

void SetBack(QWidget* w, const QColor& back, const QColor& fore = QColor()) {
    // Without auto-fill a child widget shows its parent's background and the palette change would
    // have no visible effect. Both the Window and the Button roles are set because labels and
    // check boxes go through this function. An omitted fore leaves the text colours alone.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    if (fore.isValid()) {
        pal.setColor(QPalette::WindowText, fore);
        pal.setColor(QPalette::ButtonText, fore);
    }
    w->setPalette(pal);
}

// The two colour settings of a hidden frame: its back colour and its second (light) colour.
void SetFrameColours(QFrame* f, const QColor& back, const QColor& second) {
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Light, second);
    f->setPalette(pal);
}

struct CmdLook {
    int first, last;
    QColor caption, face, border;
    int borderWidth;
    QColor pressFore, pressBack;
};
// Command numbers first to last share a row. The rows cover 0 to 13 without a gap, and the
// constructor asks CMD for each of those numbers, so a number added here needs its button in
// BuildLayout.
const CmdLook kLooks[] = {
    {0, 2, Qt::white, QColor(169, 169, 169), QColor(169, 169, 169), 3, Qt::black, Qt::white},
    {3, 5, Qt::white, QColor(64, 64, 64), QColor(64, 64, 64), 3, Qt::black, Qt::white},
    {6, 7, Qt::black, Qt::white, QColor(136, 136, 136), 3, Qt::white, QColor(136, 136, 136)},
    {8, 8, QColor(255, 74, 74), Qt::white, QColor(255, 74, 74), 3, Qt::white, QColor(255, 74, 74)},
    {9, 11, QColor(0, 142, 237), Qt::white, QColor(0, 142, 237), 1, Qt::white, QColor(0, 142, 237)},
    {12, 12, QColor(255, 74, 74), Qt::white, QColor(255, 74, 74), 1, Qt::white, QColor(255, 74, 74)},
    {13, 13, Qt::black, Qt::white, QColor(136, 136, 136), 3, Qt::white, QColor(136, 136, 136)},
};

QString PanelCaptionText(const QWidget* panel) { return panel->property("Caption").toString(); }
// The caption is stored twice: the property is what PanelCaptionText reads back, while SetCaption
// sets what the panel shows. Calling SetCaption alone on a category button would leave
// ssrMenuTitle_Click working with the old name.
void SetPanelCaption(CmdPanel* panel, const QString& caption) {
    panel->setProperty("Caption", caption);
    panel->SetCaption(caption);
}
}  // namespace

QString PanelTag(const QWidget* panel) { return panel ? panel->property("Tag").toString() : QString(); }
void SetPanelTag(QWidget* panel, const QString& tag) {
    if (panel) panel->setProperty("Tag", tag);
}

const QStringList& MenuBadges() {
    // The position in this list is the stored value: LoadTEXT turns the badge column into an index
    // from 0 to 13. Inserting or reordering entries would change the badge of dishes already
    // stored, so new ones belong at the end.
    static const QStringList badges = {"없음",       "hit",        "new",        "여름메뉴",   "겨울메뉴",
                                       "세트메뉴",   "엄지(추천)", "1+1",        "어린이메뉴", "맵기강도 1",
                                       "맵기강도 2", "맵기강도 3", "맵기강도 4", "맵기강도 5"};
    return badges;
}

QStringList OptionSummaryLines(int slot, const QString& group) {
    if (group.isEmpty()) return {};
    const QStringList p = group.split(gSep2);
    // A group is three leading parts (kind, title, minimum) followed by pairs of name and price.
    // The parts Y, Size, 1, Large, 1000 give a heading, a summary line and one option line. Fewer
    // than three parts, or a name without a price, raise error 9 and no line of this group is
    // returned.
    if (p.size() < 3) Raise(9, kScreen, QStringLiteral("Subscript out of range"));
    QStringList lines;
    lines << QStringLiteral("[ 옵션메뉴") + QString::number(slot) + QStringLiteral(" ]");
    lines << QStringLiteral("  ◎ ") + (p[0] == QStringLiteral("Y") ? QStringLiteral("필수사용") : QStringLiteral("사용")) +
                 QStringLiteral("  ◎ ") + p[1] + QStringLiteral("  ◎ 최소선택: ") + p[2];
    const QString mark = QStringLiteral("</subnum>");
    for (qsizetype k = 3; k < p.size(); k += 2) {
        if (k + 1 >= p.size()) Raise(9, kScreen, QStringLiteral("Subscript out of range"));
        QString name = p[k];
        const qsizetype at = name.indexOf(mark);
        // Only what follows the mark is shown; a name without the mark stays whole.
        if (at >= 0) name = name.mid(at + mark.size());
        lines << QStringLiteral("  - ") + name + QStringLiteral(" : ") + FormatMenuPrice(p[k + 1]) + QStringLiteral("원");
    }
    return lines;
}

// ---- set-up ----------------------------------------------------------------------------------

frm메뉴설정::frm메뉴설정(QWidget* parent) : ScreenBase(kScreen, parent) {
    // step goes into the log line, so a failure shows which block of the set-up stopped. The
    // blocks after it are skipped, yet the window is still constructed.
    int step = 0;
    try {
        step = 1;
        // Holds back the click handlers during set-up. Toggle인분단품, reached through ClearTEXT
        // below, sets the flag to false again, so from there on the handlers respond, among them
        // the 매진사용_Click that ends ClearTEXT.
        m_EventPrevent = true;
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        BuildLayout();
        step = 2;
        AllowDigitsOnly(가격, false, true);
        AllowDigitsOnly(최대수량);
        // Twips are divided down to pixels: 15360 twips at 15 per pixel make 1024. w and h are the
        // whole client area, so both offsets below come out as 0.
        const int w = gMdiClientWidth / gTwipsPerPixelX, h = gMdiClientHeight / gTwipsPerPixelY;
        setGeometry((gMdiClientWidth / gTwipsPerPixelX - w) / 2, (gMdiClientHeight / gTwipsPerPixelY - h) / 2, w, h);
        step = 3;
        ReadSkin();
        step = 4;
        picSave->resize(400, 267);
        step = 5;
        ReadCategories();
        step = 6;
        FillCategoryBox();
        step = 7;
        배지설정->clear();
        배지설정->addItems(MenuBadges());
        배지설정->setCurrentIndex(0);
        step = 8;
        for (QComboBox* box : {대분류프린터[0], 대분류프린터[1], 대분류프린터[2], 프린터[0], 프린터[1], 프린터[2]}) {
            box->clear();
            box->addItem(QString());
        }
        step = 9;
        for (QComboBox* box : {매진시[0], 매진시[1], 매진분[0], 매진분[1]}) ComboDisplayNo2(this, box, 13);
        step = 10;
        m_CategoryPage = 1;
        SetPanelCaption(sspMenuTitle, QString());
        SetPanelTag(sspMenuTitle, QString());
        step = 11;
        for (CmdPanel* b : ssrMenuTitle) {
            b->SetBackColor(kTitleFace);
            b->SetOutline(kBoxBorder, 1, 6);
            FormRound(b, 12);
        }
        step = 12;
        SetPanelCaption(sspMenu[0], QString());
        for (CmdPanel* b : sspMenu) {
            b->show();
            FormRound(b, 3);
        }
        step = 13;
        // MenuInit spreads the dish buttons, which BuildLayout left on one spot. ClearTEXT comes
        // after the badge list and the hour and minute lists are filled, because it selects
        // position 0 in them.
        MenuInit();
        ClearTEXT();
        step = 14;
        CMD(6)->setEnabled(true);
        CMD(7)->setEnabled(false);
        CMD(8)->setEnabled(false);
        step = 15;
        for (const CmdLook& look : kLooks) {
            for (int i = look.first; i <= look.last; ++i) {
                CmdPanel* b = CMD(i);
                b->SetFamily(CmdPanel::Family::Colour);
                b->SetForeColor(look.caption);
                b->SetBackColor(look.face);
                b->SetReleasedColours(look.caption, look.face);
                b->SetPressedColours(look.pressFore, look.pressBack);
                FormRound(b, 3);
                b->SetOutline(look.border, look.borderWidth);
            }
        }
    } catch (const RaisedError& e) {
        LogWriteLines(FormatErrorLine(kScreen, QStringLiteral("Form_Load"), step, int(e.number), e.description));
    } catch (const std::exception& e) {
        LogWriteLines(FormatErrorLine(kScreen, QStringLiteral("Form_Load"), step, 0, QString::fromUtf8(e.what())));
    }
    // Reached after a failure too, as both handlers above run on to here; a flag left true would
    // make the category and dish buttons ignore clicks.
    m_EventPrevent = false;
}

frm메뉴설정::~frm메뉴설정() = default;

void frm메뉴설정::BuildLayout() {
    SetKeyPreview(true);
    setFont(MenuFont(10));
    auto box = [&](int x, int y, int w, int h) { AddFramePanel(x, y, w, h, Qt::white, kBoxBorder); };
    // The white boxes behind the button areas, the editor, the option grid and the printers.
    box(9, 10, 540, 485);
    box(555, 10, 100, 414);
    box(657, 5, 356, 382);
    box(657, 388, 356, 215);
    box(32, 523, 281, 104);

    // Category and menu buttons.
    for (int i = 0; i < 10; ++i) {
        auto* b = new CmdPanel(this);
        b->setObjectName(QStringLiteral("ssrMenuTitle(%1)").arg(i));
        // Five buttons to a row: button 7 lands at x = 15 + 2 * 106 = 227 in the second row, y =
        // 67.
        b->setGeometry(15 + (i % 5) * 106, i < 5 ? 15 : 67, 104, 50);
        b->SetFamily(CmdPanel::Family::None);
        b->setFont(MenuFont(10));
        b->SetForeColor(Qt::black);
        connect(b, &QAbstractButton::clicked, this, [this, i] { ssrMenuTitle_Click(i); });
        ssrMenuTitle[i] = b;
    }
    for (int k = 0; k < 30; ++k) {
        auto* b = new CmdPanel(this);
        b->setObjectName(QStringLiteral("sspMenu(%1)").arg(k));
        b->setGeometry(15, 119, 105, 61);
        b->SetFamily(CmdPanel::Family::None);
        b->setFont(MenuFont(9));
        b->SetForeColor(Qt::black);
        b->SetBackColor(Qt::white);
        connect(b, &QAbstractButton::clicked, this, [this, k] { sspMenu_Click(k); });
        sspMenu[k] = b;
    }
    // Never shown; its tag holds the number and its caption the name of the chosen category.
    sspMenuTitle = new CmdPanel(this);
    sspMenuTitle->setObjectName(QStringLiteral("sspMenuTitle"));
    sspMenuTitle->setGeometry(1040, 10, 100, 30);
    sspMenuTitle->hide();

    // The button column, the save buttons, the picture buttons and the category printers' button.
    const struct {
        int i;
        const char* caption;
        int x, y, w, h;
    } cmds[] = {
        {0, "▶", 560, 15, 90, 49},
        {3, "대 분 류\r\n등      록", 560, 70, 90, 59},
        {1, "▲", 560, 135, 90, 49},
        {2, "▼", 560, 190, 90, 49},
        {4, "옵션메뉴", 560, 255, 90, 59},
        {5, "순서변경", 560, 360, 90, 59},
        {6, "등 록", 660, 604, 114, 39},
        {7, "수 정", 778, 604, 114, 39},
        {8, "삭 제", 896, 604, 114, 39},
        {11, "서버 이미지\r\n모두 불러오기", 542, 506, 109, 43},
        {9, "이 미 지\r\n불러오기", 542, 551, 109, 43},
        {12, "이 미 지\r\n삭     제", 542, 596, 109, 43},
        {10, "서버로 업로드", 1040, 50, 109, 43},
        {13, "설 정", 192, 589, 114, 31},
    };
    // The first column of the table, not the order of its rows, decides the number CMD knows a
    // button by. Numbers up to 5 form the button column and get the larger font.
    for (const auto& c : cmds) {
        CmdPanel* p = AddCmd(c.i, QString::fromUtf8(c.caption), c.x, c.y, c.w, c.h, 0);
        p->setFont(MenuFont(c.i <= 5 ? 12 : 10.5, true));
    }
    CMD(10)->hide();

    // The editor: label boxes at 663, fields at 737.
    auto labelBox = [&](const QString& caption, int x, int y, int w, int h) {
        QFrame* f = AddFramePanel(x, y, w, h, QColor(246, 248, 251), kBoxBorder);
        QLabel* l = AddLabel(caption, 0, 0, w, h, 9.75, kNavy, Qt::AlignCenter, f);
        l->setFont(MenuFont(9.75));
        return f;
    };
    auto combo = [&](const QString& name, int x, int y, int w, int h, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setGeometry(x, y, w, h);
        c->setEditable(editable);
        // An editable combo box otherwise adds typed text to its list when Enter is pressed.
        if (editable) c->setInsertPolicy(QComboBox::NoInsert);
        c->setFont(MenuFont(10));
        return c;
    };
    auto text = [&](const QString& name, int x, int y, int w, int h, Qt::Alignment align) {
        QLineEdit* e = AddTextBox(x, y, w, h, 10, align | Qt::AlignVCenter);
        e->setObjectName(name);
        e->setFont(MenuFont(10));
        return e;
    };
    auto check = [&](const QString& caption, int x, int y, int w) {
        QCheckBox* c = AddCheckBox(caption, x, y, w, 24, 9);
        // The caption doubles as object name. The channel boxes below share captions between two
        // rows and therefore get names of their own afterwards.
        c->setObjectName(caption);
        c->setFont(MenuFont(9));
        QPalette pal = c->palette();
        pal.setColor(QPalette::WindowText, kGreyText);
        c->setPalette(pal);
        return c;
    };

    labelBox(QStringLiteral("대 분 류"), 663, 10, 74, 25);
    대분류 = combo(QStringLiteral("대분류"), 737, 10, 270, 25, false);
    labelBox(QStringLiteral("상 품 명"), 663, 40, 74, 27);
    상품명 = text(QStringLiteral("상품명"), 737, 40, 270, 27, Qt::AlignLeft);
    labelBox(QStringLiteral("메뉴구성"), 663, 70, 74, 27);
    메뉴구성 = text(QStringLiteral("메뉴구성"), 737, 70, 270, 27, Qt::AlignLeft);
    labelBox(QStringLiteral("메뉴설명"), 663, 100, 74, 67);
    메뉴설명 = new QPlainTextEdit(this);
    메뉴설명->setObjectName(QStringLiteral("메뉴설명"));
    메뉴설명->setGeometry(737, 100, 270, 67);
    메뉴설명->setFont(MenuFont(10));
    메뉴설명->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on instead of entering a tab character; Enter is handled in OnEnterKey.
    메뉴설명->setTabChangesFocus(true);
    labelBox(QStringLiteral("가    격"), 663, 170, 74, 27);
    가격 = text(QStringLiteral("가격"), 737, 170, 103, 27, Qt::AlignHCenter);
    labelBox(QStringLiteral("배지설정"), 855, 170, 72, 27);
    배지설정 = combo(QStringLiteral("배지설정"), 927, 170, 80, 27, false);
    labelBox(QStringLiteral("프린터"), 663, 200, 74, 27);
    for (int i = 0; i < 3; ++i) 프린터[i] = combo(QStringLiteral("프린터(%1)").arg(i), 737 + i * 90, 200, 90, 27, true);

    할인적용 = check(QStringLiteral("할인적용"), 665, 234, 84);
    적립적용 = check(QStringLiteral("적립적용"), 750, 234, 84);
    고객요청 = check(QStringLiteral("고객요청"), 835, 234, 100);
    면세 = check(QStringLiteral("면세"), 945, 234, 62);
    최대수량사용 = check(QStringLiteral("최대수량사용"), 665, 262, 118);
    labelBox(QStringLiteral("최대수량"), 785, 262, 60, 25);
    최대수량 = text(QStringLiteral("최대수량"), 847, 262, 45, 25, Qt::AlignHCenter);
    QR주문 = check(QStringLiteral("QR주문"), 925, 262, 82);
    labelBox(QStringLiteral("주문가능 화면"), 663, 297, 92, 25);
    // The four channels twice: offered (y 297) and sold out (y 329).
    const struct {
        QCheckBox** offered;
        QCheckBox** soldOut;
        const char* caption;
        int x, w;
    } channels[] = {{&포장주문, &포장매진, "포장", 760, 56},
                    {&예약주문, &예약매진, "예약", 818, 56},
                    {&웨이팅주문, &웨이팅매진, "웨이팅", 876, 70},
                    {&배달주문, &배달매진, "배달", 949, 58}};
    매진사용 = check(QStringLiteral("매진사용"), 665, 329, 92);
    for (const auto& c : channels) {
        *c.offered = check(QString::fromUtf8(c.caption), c.x, 297, c.w);
        (*c.offered)->setObjectName(QString::fromUtf8(c.caption) + QStringLiteral("주문"));
        *c.soldOut = check(QString::fromUtf8(c.caption), c.x, 329, c.w);
        (*c.soldOut)->setObjectName(QString::fromUtf8(c.caption) + QStringLiteral("매진"));
    }
    for (int i = 0; i < 2; ++i) {
        const int x = i == 0 ? 665 : 810;
        매진시[i] = combo(QStringLiteral("매진시(%1)").arg(i), x, 355, 76, 25, false);
        // The list position is the hour itself, 0 to 23, which is how LoadTEXT selects it.
        // Position 0 reads 오전 0시, 12 reads 오후 0시 and 13 reads 오후 1시.
        for (int h = 0; h < 24; ++h)
            매진시[i]->addItem((h < 12 ? QStringLiteral("오전 ") : QStringLiteral("오후 ")) + QString::number(h % 12) +
                               QStringLiteral("시"));
        매진분[i] = combo(QStringLiteral("매진분(%1)").arg(i), x + 77, 355, 54, 25, false);
        // Here the position is the count of tens: 3 stands for 30분. A stored value is therefore 0
        // to 5, and a plain 30 would be refused by SetListIndex.
        for (int m = 0; m < 6; ++m)
            매진분[i]->addItem(QString::number(m * 10).rightJustified(2, QLatin1Char('0')) + QStringLiteral("분"));
        매진일[i] = new QDateEdit(this);
        매진일[i]->setObjectName(QStringLiteral("매진일(%1)").arg(i));
        매진일[i]->setGeometry(1040, 100 + i * 30, 100, 25);
        매진일[i]->setDisplayFormat(QStringLiteral("yy.MM.dd"));
        매진일[i]->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
        매진일[i]->hide();
    }
    AddLabel(QStringLiteral("~"), 797, 355, 12, 25, 10, kGreyText);
    QR매진 = check(QStringLiteral("QR"), 949, 355, 58);
    QR매진->setObjectName(QStringLiteral("QR매진"));

    // Option summary grid.
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(661, 391, 348, 209);
    SPR0->setFocusPolicy(Qt::NoFocus);

    // Picture panel.
    QFrame* pictures = AddFramePanel(335, 502, 320, 142, Qt::white, kBoxBorder);
    // The picture buttons at x = 542 were made earlier and would be covered by this later sibling;
    // lowering it puts it beneath them.
    pictures->lower();
    img이미지 = new TextLabel(this);
    img이미지->setObjectName(QStringLiteral("img이미지"));
    img이미지->setGeometry(339, 506, 200, 134);
    img이미지->setScaledContents(true);
    SetBack(img이미지, Qt::white);
    txt이미지 = text(QStringLiteral("txt이미지"), 555, 485, 100, 16, Qt::AlignHCenter);
    txt이미지->setReadOnly(true);
    txt이미지->setFrame(false);
    txt이미지->setFocusPolicy(Qt::NoFocus);
    txt이미지->setFont(MenuFont(8));
    picSave = new TextLabel(this);
    picSave->setObjectName(QStringLiteral("picSave"));
    picSave->setGeometry(15, 682, 400, 267);

    // Printers of a whole category.
    QFrame* head = labelBox(QStringLiteral("대분류 전체프린터"), 38, 530, 269, 27);
    lbl대분류프린터 = head->findChild<QLabel*>();
    for (int i = 0; i < 3; ++i)
        대분류프린터[i] = combo(QStringLiteral("대분류프린터(%1)").arg(i), 38 + i * 90, 558, 90, 27, true);

    // Hidden: the type boxes, the minimum quantity and the shown menu's number.
    auto* typePanel = new QFrame(this);
    typePanel->setGeometry(1040, 170, 200, 120);
    typePanel->hide();
    const char* typeCaptions[2] = {"인 분", "단 품"};
    for (int i = 0; i < 2; ++i) {
        fr인분단품[i] = new QFrame(typePanel);
        fr인분단품[i]->setObjectName(QStringLiteral("fr인분단품%1").arg(i));
        fr인분단품[i]->setGeometry(5 + i * 95, 5, 90, 30);
        인분단품[i] = new QCheckBox(QString::fromUtf8(typeCaptions[i]), fr인분단품[i]);
        인분단품[i]->setObjectName(QStringLiteral("인분단품(%1)").arg(i));
        인분단품[i]->setGeometry(4, 3, 82, 24);
        connect(인분단품[i], &QCheckBox::clicked, this, [this, i] { 인분단품_Click(i); });
    }
    frLabel4 = new QFrame(typePanel);
    frLabel4->setObjectName(QStringLiteral("frLabel4"));
    frLabel4->setGeometry(5, 45, 90, 30);
    new TextLabel(QStringLiteral("최소갯수"), frLabel4);
    최소갯수 = new QLineEdit(typePanel);
    최소갯수->setObjectName(QStringLiteral("최소갯수"));
    최소갯수->setGeometry(100, 45, 90, 30);
    AllowDigitsOnly(최소갯수);
    AN = new TextLabel(this);
    AN->setObjectName(QStringLiteral("AN"));
    AN->setGeometry(1040, 300, 100, 20);
    AN->hide();

    // Qt sends clicked for a click, not for setChecked. Code that ticks these boxes itself has to
    // bring the dependent fields in line too, which is why ClearTEXT and LoadTEXT call 매진사용_Click.
    connect(매진사용, &QCheckBox::clicked, this, [this] { 매진사용_Click(); });
    connect(최대수량사용, &QCheckBox::clicked, this, [this] { 최대수량사용_Click(); });
}

void frm메뉴설정::FillCategoryBox(const QString& keep) {
    대분류->clear();
    if (gCategoryTable.isEmpty()) return;
    int chosen = 0;
    for (const QStringList& row : gCategoryTable) {
        // count() is read before the row is added, so it is the position the row is about to get:
        // 2 for the third row. Without a match the first category is chosen; among equal names the
        // last one wins.
        if (!keep.isEmpty() && row.value(ccName) == keep) chosen = 대분류->count();
        대분류->addItem(row.value(ccName));
    }
    대분류->setCurrentIndex(chosen);
    ComboDisplayNo2(this, 대분류, 20);
}

bool frm메뉴설정::ReadSkin() {
    try {
        picShadow();
        ReadSkinCommon();
        GridLayout l;
        l.cols = 1;
        l.rowHeight = 20;
        l.headerHeight = 20;
        l.hidden = {0};
        l.headers = {QStringLiteral("번호"), QStringLiteral("옵션메뉴")};
        l.widths = {35, 328};
        l.codes = {3};
        l.scheme = GridScheme::Menu7;
        SetUpGrid(*SPR0, l);
        return true;
    } catch (const RaisedError& e) {
        gUtility().ReportError(ErrorLineAs(QStringLiteral("E)"), QStringLiteral("ReadSkin"), 0, e.number, e.description), 3, 2);
    }
    return false;
}

QString& frm메뉴설정::OptionMenu(int slot) {
    // Returns a reference, so callers write straight into the member. The slot is clamped: 7
    // reaches m_OptionMenu4 and -1 reaches m_OptionMenu0, and no index falls outside the array.
    QString* members[5] = {&m_OptionMenu0, &m_OptionMenu1, &m_OptionMenu2, &m_OptionMenu3, &m_OptionMenu4};
    return *members[qBound(0, slot, 4)];
}

QStringList frm메뉴설정::OptionMenus() const {
    return {m_OptionMenu0, m_OptionMenu1, m_OptionMenu2, m_OptionMenu3, m_OptionMenu4};
}

QString frm메뉴설정::메뉴설명Text() const { return BoxText(메뉴설명); }

void frm메뉴설정::Set메뉴설명Text(const QString& text) { SetBoxText(메뉴설명, text); }

QList<QWidget*> frm메뉴설정::SoldOutControls() const {
    // 매진사용 itself is left out: it is the switch, and greying it with the rest would leave no way
    // to turn the rule back on.
    return {포장매진, 예약매진, 웨이팅매진, 배달매진, QR매진, 매진일[0], 매진일[1], 매진시[0], 매진시[1], 매진분[0], 매진분[1]};
}

// ---- activation and keys ---------------------------------------------------------------------

void frm메뉴설정::OnFirstActivate() {
    // Each step on its own: a failing one is passed over.
    auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    step([&] { ShowWait(); });
    // Categories the set-up could not read are asked for again.
    step([&] {
        if (!m_categoriesRead && ReadCategories()) FillCategoryBox();
    });
    // The dishes must be in before the first category is chosen below, since MenuDISP picks them
    // from gMenuTable. HideWait is a step of its own, so it runs even when reading fails.
    step([&] { ReadMenus(); });
    step([&] { HideWait(); });
    // Labels the buttons first; the click that follows takes the category from the caption and tag
    // of button 0.
    step([&] { ShowMenuTitle(0); });
    step([&] { ssrMenuTitle_Click(0); });
    step([&] {
        DoEvents();
        상품명->setFocus();
    });
}

bool frm메뉴설정::OnEnterKey(QWidget* focus) {
    if (focus != 메뉴설명) return false;
    try {
        const QString t = 메뉴설명Text();
        // Enter writes a line break until the text ends in two of them. With the cursor behind
        // abc, two presses add two breaks; the third cuts those four characters (two CR LF pairs)
        // and moves to the next field, leaving abc.
        if (!t.endsWith(QStringLiteral("\r\n\r\n"))) {
            메뉴설명->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        Set메뉴설명Text(t.left(t.size() - 4));
        MoveToNextField();
        DoEvents();
    } catch (const std::exception& e) {
        LogError(kScreen, QStringLiteral("Form_KeyPress"), QString::fromUtf8(e.what()));
    }
    return true;
}

// ---- the editor ------------------------------------------------------------------------------

void frm메뉴설정::ReportEditorError(const QString& proc, int step, const RaisedError& e) const {
    gUtility().ReportError(ErrorLineAs(QStringLiteral("E)"), proc, step, e.number, e.description), 3, 2);
}

namespace {
// Runs one step of an editor procedure; a failure is reported and the next step runs.
template <class Report, class F>
void EditorStep(Report&& report, int step, F&& f) {
    // One field that cannot be set costs only its own step. A plain standard exception carries no
    // number and is reported as 0.
    try {
        f();
    } catch (const RaisedError& e) {
        report(step, e);
    } catch (const std::exception& e) {
        report(step, RaisedError(0, kScreen, QString::fromUtf8(e.what())));
    }
}
}  // namespace

void frm메뉴설정::ClearTEXT() {
    auto report = [this](int step, const RaisedError& e) { ReportEditorError(QStringLiteral("ClearTEXT"), step, e); };
    EditorStep(report, 1, [&] { AN->clear(); });
    EditorStep(report, 2, [&] { Toggle인분단품(1); });
    EditorStep(report, 3, [&] {
        // A new dish starts in the category whose button was clicked last. If its name is not in
        // the box, the entry stays where it was.
        const QString chosen = PanelCaptionText(sspMenuTitle);
        const int at = 대분류->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) 대분류->setCurrentIndex(at);
    });
    EditorStep(report, 4, [&] {
        상품명->clear();
        가격->clear();
        메뉴구성->clear();
        메뉴설명->clear();
        최소갯수->setText(QStringLiteral("1"));
        배지설정->setCurrentIndex(0);
    });
    EditorStep(report, 5, [&] {
        할인적용->setChecked(false);
        적립적용->setChecked(false);
        고객요청->setChecked(false);
    });
    EditorStep(report, 6, [&] {
        for (int s = 0; s < 5; ++s) OptionMenu(s).clear();
    });
    EditorStep(report, 7, [&] { SPR0->SetMaxRows(0); });
    EditorStep(report, 8, [&] {
        최대수량사용->setChecked(false);
        최대수량->clear();
        최대수량->setEnabled(false);
    });
    EditorStep(report, 9, [&] { 면세->setChecked(false); });
    EditorStep(report, 10, [&] {
        for (QCheckBox* c : {포장주문, 예약주문, 웨이팅주문, 배달주문, QR주문}) c->setChecked(true);
    });
    EditorStep(report, 11, [&] {
        for (QCheckBox* c : {매진사용, 포장매진, 예약매진, 웨이팅매진, 배달매진, QR매진}) c->setChecked(false);
    });
    EditorStep(report, 12, [&] {
        const QDate today = QDate::currentDate();
        매진일[0]->setDate(today);
        매진일[1]->setDate(매진일[0]->date());
        for (QComboBox* c : {매진시[0], 매진시[1], 매진분[0], 매진분[1]}) c->setCurrentIndex(0);
    });
    EditorStep(report, 13, [&] {
        for (QComboBox* c : 프린터) c->setEditText(QString());
    });
    EditorStep(report, 14, [&] { txt이미지->clear(); });
    EditorStep(report, 15, [&] {
        // Cleared before the placeholder is loaded, so a missing NoImage.gif leaves an empty
        // picture and not the last dish's.
        img이미지->clear();
        const QString noImage = MenuImageFile(QStringLiteral("NoImage.gif"));
        if (FileExists(noImage)) LoadPngToImage(noImage, img이미지);
    });
    EditorStep(report, 16, [&] {
        for (int i : {9, 10, 12}) CMD(i)->setEnabled(false);
    });
    // The sold-out group greyed as for a stored item without the rule.
    EditorStep(report, 17, [&] { 매진사용_Click(); });
}

void frm메뉴설정::LoadTEXT(const QString& number) {
    auto report = [this](int step, const RaisedError& e) { ReportEditorError(QStringLiteral("LoadTEXT"), step, e); };
    EditorStep(report, 1, [&] {
        // Turned back on in the last line of this method. The steps in between catch their own
        // errors, so a refused value does not keep that line from running.
        SPR0->SetReDraw(false);
        SPR0->SetMaxRows(0);
    });
    // A copy of the row: the table is replaced whole by every load.
    QStringList row;
    bool found = false;
    for (const QStringList& r : gMenuTable) {
        if (r.value(mcNum) == number) {
            row = r;
            found = true;
            break;
        }
    }
    if (found) {
        // QStringList::value returns an empty string for a column the row lacks, so a short row
        // shows as blanks instead of failing.
        auto col = [&row](int c) { return row.value(c); };
        m_read.Clear();
        QString groups;
        // Relies on mcAdd1 to mcAdd5 being consecutive column numbers, as do the loops in steps 5
        // and 9.
        for (int g = mcAdd1; g <= mcAdd5; ++g) groups += col(g);
        // The field names are the same ones WatchBox gets below for the three text boxes. The five
        // option texts go in joined as one value under a single name.
        m_read.Read({{QStringLiteral("상품명"), col(mcTitle)},
                     {QStringLiteral("메뉴구성"), col(mcInfoText1)},
                     {QStringLiteral("메뉴설명"), col(mcInfoText2)},
                     {QStringLiteral("옵션메뉴"), groups}});
        WatchBox(m_read, 상품명, QStringLiteral("상품명"));
        WatchBox(m_read, 메뉴구성, QStringLiteral("메뉴구성"));
        WatchBox(m_read, 메뉴설명, QStringLiteral("메뉴설명"));
        EditorStep(report, 3, [&] {
            AN->setText(col(mcNum));
            상품명->setText(col(mcTitle));
            가격->setText(col(mcPrice));
            최소갯수->setText(col(mcMenuMin));
        });
        EditorStep(report, 4, [&] { Toggle인분단품(col(mcType) == QStringLiteral("인분") ? 0 : 1); });
        EditorStep(report, 5, [&] {
            for (int s = 0; s < 5; ++s) OptionMenu(s) = col(mcAdd1 + s);
        });
        EditorStep(report, 6, [&] {
            const int at = 대분류->findText(col(mcCategory), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (at >= 0) 대분류->setCurrentIndex(at);
        });
        EditorStep(report, 7, [&] {
            SetTick(할인적용, col(mcDiscount));
            SetTick(적립적용, col(mcSaving));
            SetTick(고객요청, col(mcHallCheck));
        });
        // A badge outside 0 to 13 raises an error here; it is reported and the badge selected
        // before stays.
        EditorStep(report, 8, [&] { SetListIndex(배지설정, ToLongValue(col(mcRound))); });
        EditorStep(report, 9, [&] {
            QStringList groups;
            for (int g = mcAdd1; g <= mcAdd5; ++g) groups << col(g);
            ShowOptionSummary(groups);
        });
        EditorStep(report, 10, [&] {
            SetTick(최대수량사용, col(mcMaxYN));
            // The stored maximum is shown as it is, without the replacement of 0 by 1 that
            // 최대수량사용_Click makes for a user's tick.
            if (최대수량사용->isChecked()) {
                최대수량->setText(col(mcMaxCount));
                최대수량->setEnabled(true);
            } else {
                최대수량->clear();
                최대수량->setEnabled(false);
            }
        });
        EditorStep(report, 11, [&] {
            메뉴구성->setText(col(mcInfoText1));
            Set메뉴설명Text(col(mcInfoText2));
            SetTick(면세, col(mcTaxCheck));
            SetTick(포장주문, col(mcTOMenuYN));
            SetTick(예약주문, col(mcZZimMenuYN));
            SetTick(웨이팅주문, col(mcWaitMenuYN));
            SetTick(배달주문, col(mcDeliveryMenuYN));
            SetTick(QR주문, col(mcQRMenuYN));
            SetTick(매진사용, col(mcSoldOutYN));
            SetTick(포장매진, col(mcSoldOutTO));
            SetTick(예약매진, col(mcSoldOutZZim));
            SetTick(웨이팅매진, col(mcSoldOutWait));
            SetTick(배달매진, col(mcSoldOutDelivery));
            SetTick(QR매진, col(mcSoldOutQR));
        });
        // The sold-out window: each control on its own, so one value a control refuses costs
        // only that control.
        const bool window = 매진사용->isChecked();
        // The hour and minute columns are expected right after their date column, as dateCol + 1
        // and dateCol + 2. With 매진사용 off the stored values are passed over and today, hour 0 and
        // minute 0 are shown.
        for (int i = 0; i < 2; ++i) {
            const int dateCol = i == 0 ? mcSoDate1 : mcSoDate2;
            EditorStep(report, 12, [&] {
                const QString stored = col(dateCol);
                매진일[i]->setDate(window && !stored.isEmpty() ? StoredDate(stored) : QDate::currentDate());
            });
            EditorStep(report, 12, [&] { SetListIndex(매진시[i], window ? ToLongValue(col(dateCol + 1)) : 0); });
            EditorStep(report, 12, [&] { SetListIndex(매진분[i], window ? ToLongValue(col(dateCol + 2)) : 0); });
        }
        EditorStep(report, 13, [&] { 매진사용_Click(); });
    }
    EditorStep(report, 14, [&] { txt이미지->setText(AN->text()); });
    EditorStep(report, 15, [&] {
        // Only a number of digits names a cache file.
        const QString number = AN->text();
        const bool cached = IsMenuFileNumber(number) && FileExists(MenuImageFile(number + QStringLiteral(".png")));
        // Fetching and uploading are for a dish without a picture in the cache, deleting for one
        // that has it; exactly one side is on.
        CMD(9)->setEnabled(!cached);
        CMD(10)->setEnabled(!cached);
        CMD(12)->setEnabled(cached);
        ShowCachedPicture();
    });
    EditorStep(report, 16, [&] {
        // A number the table does not hold ends the display as a failure; the printers stay.
        if (!found) Raise(9, kScreen, QStringLiteral("Subscript out of range"));
        // The text must hold exactly two semicolons: Kitchen;Bar; gives three parts, the last one
        // empty. An empty text gives one part and returns, which keeps the blank printers
        // ClearTEXT left.
        const QStringList printers = row.value(mcPrintText).split(QLatin1Char(';'));
        if (printers.size() != 3) return;
        for (int i = 0; i < 3; ++i) 프린터[i]->setEditText(printers[i]);
    });
    SPR0->SetReDraw(true);
}

void frm메뉴설정::Toggle인분단품(int index) {
    m_EventPrevent = true;
    try {
        for (int i = 0; i < 2; ++i) {
            인분단품[i]->setChecked(false);
            SetBack(인분단품[i], kTypeOff, QColor(160, 160, 160));
            SetFrameColours(fr인분단품[i], kTypeOff, kTypeOff);
        }
        // Both boxes are reset first, then one is ticked, which makes them behave as a pair of
        // radio buttons. An index other than 0 or 1 leaves both off.
        if (index >= 0 && index < 2) {
            인분단품[index]->setChecked(true);
            SetBack(인분단품[index], Qt::white, Qt::black);
            SetFrameColours(fr인분단품[index], Qt::white, Qt::white);
        }
        // The minimum quantity can be edited for type 0 only; otherwise its field is greyed, with
        // its text left in place.
        if (index == 0) {
            SetFrameColours(frLabel4, Qt::white, QColor(240, 240, 240));
            최소갯수->setEnabled(true);
        } else {
            SetFrameColours(frLabel4, kTypeOff, kTypeOff);
            최소갯수->setEnabled(false);
        }
    } catch (const RaisedError& e) {
        gUtility().ReportError(FormatErrorLine(kScreen, QStringLiteral("Toggle인분단품"), 0, int(e.number), e.description), 3, 2);
    }
    m_EventPrevent = false;
}

void frm메뉴설정::인분단품_Click(int index) {
    if (m_EventPrevent) return;
    try {
        // Qt has already flipped the box when clicked arrives. Toggle인분단품 ticks it again, so
        // clicking the active type cannot leave both off.
        Toggle인분단품(index);
    } catch (...) {
    }
}

void frm메뉴설정::ShowOptionSummary(const QStringList& groups) {
    int n = 0;
    for (int s = 0; s < 5; ++s) {
        // n runs on through the groups: one with a single option fills rows 1 to 3, the next with
        // two options rows 4 to 7. A broken group raises out of this method, so earlier groups
        // stay shown and later ones are missing.
        for (const QString& line : OptionSummaryLines(s, groups.value(s))) {
            ++n;
            SPR0->Row = n;
            SPR0->SetMaxRows(n);
            SPR0->SetText(1, n, line);
        }
    }
}

// ---- pages -----------------------------------------------------------------------------------

bool frm메뉴설정::ShowMenuTitle(int step) {
    int stmt = 1;
    try {
        m_CategoryPage += step;
        stmt = 2;
        // Ten categories to a page: with 23 of them page 3 starts at 20 and shows three. One step
        // further the start is 30, beyond the list, and stepping back from page 1 gives -10; both
        // lead to page 1.
        qsizetype start = qsizetype(m_CategoryPage - 1) * 10;
        const qsizetype n = gCategoryTable.size();
        int filled = 0;
        if (n > 0) {
            stmt = 4;
            if (start >= n || start < 0) {
                start = 0;
                m_CategoryPage = 1;
            }
            stmt = 5;
            for (qsizetype r = start; r < n && filled < 10; ++r, ++filled) {
                SetPanelTag(ssrMenuTitle[filled], gCategoryTable[r].value(ccNum));
                SetPanelCaption(ssrMenuTitle[filled], gCategoryTable[r].value(ccName));
            }
        }
        stmt = 6;
        // Blank buttons lose their tag as well, or a click would choose a category of the previous
        // page.
        for (; filled < 10; ++filled) {
            SetPanelTag(ssrMenuTitle[filled], QString());
            SetPanelCaption(ssrMenuTitle[filled], QString());
        }
        return true;
    } catch (const RaisedError& e) {
        LogWriteLines(ErrorLineAs(QStringLiteral("<e>"), QStringLiteral("ShowMenuTitle"), stmt, e.number, e.description));
    }
    return false;
}

void frm메뉴설정::ssrMenuTitle_Click(int index) {
    if (m_EventPrevent) return;
    auto step = [&](int stmt, const std::function<void()>& f) {
        try {
            f();
        } catch (const RaisedError& e) {
            LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->ssrMenuTitle_Click[") + QString::number(stmt) +
                     QStringLiteral("](") + QString::number(e.number) + QStringLiteral(")") + e.description);
        }
    };
    const int i = qBound(0, index, 9);
    step(2, [&] {
        for (int b = 0; b < 10; ++b) {
            ssrMenuTitle[b]->SetBackColor(b == i ? kTitleChosen : kTitleFace);
            ssrMenuTitle[b]->SetForeColor(b == i ? Qt::white : Qt::black);
        }
    });
    step(3, [&] {
        // The choice is stored before the next steps, because the dish list and ClearTEXT below
        // take it from sspMenuTitle.
        SetPanelTag(sspMenuTitle, PanelTag(ssrMenuTitle[i]));
        SetPanelCaption(sspMenuTitle, PanelCaptionText(ssrMenuTitle[i]));
    });
    step(4, [&] {
        // Another category starts at its first page; the step of 0 keeps MenuDISP from moving on.
        m_MenuPage = 1;
        MenuDISP(PanelCaptionText(sspMenuTitle), 0);
    });
    step(5, [&] { ClearTEXT(); });
    step(6, [&] {
        CMD(6)->setEnabled(true);
        CMD(7)->setEnabled(false);
        CMD(8)->setEnabled(false);
    });
}

bool frm메뉴설정::MenuDISP(const QString& category, int step) {
    int stmt = 1;
    try {
        // "▲" on the first page stays there, so the next "▼" goes on to page 2.
        m_MenuPage = qMax(1, m_MenuPage + step);
        stmt = 2;
        qsizetype n = 0;
        for (const QStringList& r : gMenuTable) n += r.value(mcCategory) == category ? 1 : 0;
        stmt = 3;
        qsizetype start = qsizetype(m_MenuPage - 1) * 30;
        // Thirty dishes to a page: with 30 dishes page 2 would start at 30, which is not below the
        // count, so the display wraps to page 1. An empty category takes the same way.
        if (start >= n) {
            start = 0;
            m_MenuPage = 1;
        }
        stmt = 4;
        qsizetype j = 0;
        int k = 0;
        for (const QStringList& r : gMenuTable) {
            if (k >= 30) break;
            if (r.value(mcCategory) != category) continue;
            // j counts the dishes of this category, skipped ones included. With 35 dishes on page
            // 2, start is 30, the first 30 are passed over and dishes 31 to 35 fill buttons 0 to
            // 4.
            if (++j <= start) continue;
            SetPanelTag(sspMenu[k], r.value(mcNum));
            SetPanelCaption(sspMenu[k], r.value(mcTitle) + QStringLiteral("\r\n") + FormatMenuPrice(r.value(mcPrice)));
            sspMenu[k]->SetBackColor(Qt::white);
            ++k;
        }
        stmt = 5;
        // The rest of the buttons are emptied; the empty tag is what makes a click on them start a
        // new dish.
        for (; k < 30; ++k) {
            SetPanelTag(sspMenu[k], QString());
            SetPanelCaption(sspMenu[k], QString());
            sspMenu[k]->SetBackColor(Qt::white);
        }
        return true;
    } catch (const RaisedError& e) {
        LogWriteLines(ErrorLineAs(QStringLiteral("<e>"), QStringLiteral("MenuDISP"), stmt, e.number, e.description));
    }
    return false;
}

void frm메뉴설정::sspMenu_Click(int index) {
    if (m_EventPrevent || index < 0 || index >= 30) return;
    try {
        // Clearing first matters because LoadTEXT keeps a field's content when its step fails:
        // such a field then shows its default and not the value of the dish shown before.
        ClearTEXT();
        const QString tag = PanelTag(sspMenu[index]);
        if (tag.isEmpty()) {
            CMD(6)->setEnabled(true);
            CMD(7)->setEnabled(false);
            CMD(8)->setEnabled(false);
            return;
        }
        LoadTEXT(tag);
        CMD(6)->setEnabled(false);
        CMD(7)->setEnabled(true);
        CMD(8)->setEnabled(true);
    } catch (...) {
    }
}

void frm메뉴설정::MenuInit() {
    for (CmdPanel* b : sspMenu) b->hide();
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 5; ++c) {
            // Row and column count from 1: row 2, column 3 is button (2 - 1) * 5 + 2 = 7, placed
            // at x = 14 + 2 * 106 = 226 and y = 119 + 62 = 181.
            CmdPanel* b = sspMenu[(r - 1) * 5 + (c - 1)];
            try {
                b->setGeometry(14 + (c - 1) * 106, 119 + (r - 1) * 62, 105, 61);
                b->show();
                FormRound(b, 3);
                b->SetOutline(kBoxBorder, 1, 3, QSize(104, 60));
            } catch (const RaisedError& e) {
                LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->MenuInit[2](") + QString::number(e.number) +
                         QStringLiteral(")") + e.description);
            }
        }
    }
}

int frm메뉴설정::ChosenCategoryButton() const {
    // The choice is looked up by caption on the page now shown. A category from another page is
    // not found and yields 0, the first button.
    const QString chosen = PanelCaptionText(sspMenuTitle);
    for (int i = 0; i < 10; ++i)
        if (PanelCaptionText(ssrMenuTitle[i]) == chosen) return i;
    return 0;
}

// ---- category printers and the two switches ---------------------------------------------------

bool frm메뉴설정::대분류프린터_설정() {
    try {
        // The number comes from the tag of the chosen category; it is empty before a choice and
        // for an empty button, and nothing is sent then.
        const QString category = PanelTag(sspMenuTitle);
        if (category.isEmpty()) {
            ShowMessage(QStringLiteral("'대분류'가 지정되지 않았습니다!"), this);
            return false;
        }
        QString printers[3];
        for (int i = 0; i < 3; ++i) printers[i] = TrimBlanks(대분류프린터[i]->currentText());
        // Checked before joining, because a semicolon inside a name would add a fourth part to the
        // text sent.
        if (!PrintersAcceptable(printers)) {
            ShowMessage(QStringLiteral("프린터 이름에 ';'는 쓸 수 없습니다."), this);
            return false;
        }
        RequestBody body;
        // All three places are sent even when blank: A, nothing and C become A;;C, the three-part
        // form LoadTEXT splits.
        body.add(QStringLiteral("categorynum"), category)
            .add(QStringLiteral("print"), printers[0] + QLatin1Char(';') + printers[1] + QLatin1Char(';') + printers[2]);
        const HttpReply r = WithWait([&] {
            return PostLogged(QStringLiteral("대분류프린터_설정"), QStringLiteral("/Admin/categoryeditprint.php"), body,
                              QStringLiteral("_WinHttp_3"));
        });
        const ChangeOutcome o = TellOutcome(this, OutcomeOf(r, QStringLiteral("성공")),
                                            {QString(), QStringLiteral("분류의 메뉴에서 프린터를 확인한 뒤 다시 시도해주세요.")},
                                            r);
        // Printers that may be set: the dishes as the service holds them now.
        if (o == ChangeOutcome::Done || o == ChangeOutcome::Unknown) ReloadAndChoose(ChosenCategoryButton());
        // Only a confirmed change counts as success; after an unknown outcome the screen is
        // reloaded but the result is false.
        return o == ChangeOutcome::Done;
    } catch (const RaisedError& e) {
        LogError(kScreen, QStringLiteral("대분류프린터_설정"), e.description, int(e.number));
    }
    return false;
}

void frm메뉴설정::매진사용_Click() {
    if (m_EventPrevent) return;
    const bool usable = 매진사용->isChecked();
    for (QWidget* w : SoldOutControls()) {
        try {
            w->setEnabled(usable);
        } catch (...) {
        }
    }
}

void frm메뉴설정::최대수량사용_Click() {
    if (m_EventPrevent) return;
    try {
        if (!최대수량사용->isChecked()) {
            최대수량->clear();
            최대수량->setEnabled(false);
            return;
        }
        // An amount that reads as 0 becomes 1, so the rule does not start with a maximum of
        // nothing; a 5 already there stays.
        if (ToLongValue(최대수량->text()) == 0) 최대수량->setText(QStringLiteral("1"));
        최대수량->setEnabled(true);
    } catch (...) {
    }
}
