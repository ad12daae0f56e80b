/*
 * Lists the members found by a search, shows the detail of the one picked and opens the dialogs
 * that act on that member. A search fills the grid through ShowMemberRows; a click in the pick
 * column stores the number in mPickedNum and loads the detail, and RunCommand uses that number for
 * the member buttons. Two maintenance tools walk the same grid rows, one request after another,
 * and keep their position in their button captions. The layout must be built before the skin is
 * read, since the skin step sets up the grid.
 */
#include "members/ui/frm_member_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/ui/long_run.h"
#include "foundation/lib_winhttp.h"
#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_held_coupons.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ui/frm_point_purchase.h"
#include "ledgers/ui/frm_use_history.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_register_shop.h"
#include "foundation/ui/member_card.h"
#include "foundation/ui/member_dialogs.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "members/member_tools.h"
#include "foundation/ui/member_withdrawal.h"
#include "messaging/ui/frm_member_sms.h"
#include "platform/mdb_reader.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/text_label.h"

namespace {
const QString kScreen = QStringLiteral("frm회원관리");
const QColor kText(0x50, 0x50, 0x50);

// Columns of the member grid.
enum { colAN = 1, colName = 2, colPhone = 3, colBirthday = 4, colSex = 5, colMemo = 6, colPick = 7 };

// Runs one step with its faults passed over (the tools and the detail skip a failing step).
template <class F>
void Step(F&& f) {
    // Whatever the step was to set keeps its former value when it throws, so variables filled in a
    // step need a usable starting value. The exception is neither logged nor passed on.
    try {
        f();
    } catch (...) {
    }
}

QFrame* AddFrame(QWidget* parent, int x, int y, int w, int h, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(x, y, w, h);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The rule is tied to the object name so that the border and background stay on this frame; a
    // bare QFrame rule would also reach child frames and labels, as QLabel is a QFrame.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #d7dbe3; background: #fbfbfd; }").arg(name));
    return f;
}

// The grey caption strip of a field or tile.
void AddCaptionStrip(QWidget* parent, int x, int y, int w, int h, const QString& name, const QString& caption) {
    auto* strip = new QFrame(parent);
    strip->setObjectName(name);
    strip->setGeometry(x, y, w, h);
    strip->setStyleSheet(QStringLiteral("QFrame#%1 { background: #eef0f4; border: none; }").arg(name));
    // The label fills the strip exactly, so centring it centres the caption in the strip.
    auto* l = new TextLabel(caption, strip);
    l->setObjectName(QStringLiteral("lblLabel"));
    l->setGeometry(0, 0, w, h);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ScreenFont(11.25));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kText);
    l->setPalette(pal);
}
}  // namespace

// ---- the member rows into the grid -----------------------------------------------------------

void ShowMemberRows(SpreadGrid& grid, const QVector<MemberListRow>& rows, bool devChannel) {
    // Sizing the grid first drops surplus rows of a longer earlier list; an empty result leaves no
    // rows.
    grid.SetMaxRows(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const MemberListRow& m = rows[i];
        // Grid row 0 holds the headers, so the first member goes to row 1.
        const int r = i + 1;
        // Each cell is its own step: one that fails does not cost the member the remaining cells.
        Step([&] { grid.SetText(colAN, r, m.num); });
        Step([&] { grid.SetText(colName, r, m.name); });
        Step([&] { grid.SetText(colPhone, r, m.phone); });
        Step([&] { grid.SetText(colBirthday, r, m.birthday); });
        Step([&] { grid.SetText(colSex, r, m.sex); });
        Step([&] { grid.SetText(colMemo, r, m.memo); });
        Step([&] { grid.SetText(colPick, r, MemberSelectCellText(m.num, devChannel)); });
    }
}

// ---- loading ---------------------------------------------------------------------------------

frm회원관리::frm회원관리(QWidget* parent) : ScreenBase(kScreen, parent) {
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        // The client size is kept in twips: 15,360 twips at 15 per pixel make 1,024 pixels.
        const int w = gMdiClientWidth / gTwipsPerPixelX;
        const int h = gMdiClientHeight / gTwipsPerPixelY;
        // Width and height are the whole client area, so both offsets come out as 0 and the screen
        // fills it.
        setGeometry((gMdiClientWidth / gTwipsPerPixelX - w) / 2, (gMdiClientHeight / gTwipsPerPixelY - h) / 2, w, h);
        // Creates the grid, labels and boxes that the next calls use without testing for null, so
        // it has to come first.
        BuildLayout();
        Func_ReadSkin();
        // One pixel wider on each side: the grid at (16, 90) sized 528 by 550 gets a frame at (15,
        // 89) sized 530 by 552.
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
        // Both frames go beneath their siblings; otherwise they could cover the grid and the
        // detail controls and take their clicks.
        BD0->lower();
        TmpBD0->lower();
        Clear_회원정보();
    });
}

frm회원관리::~frm회원관리() = default;

// Creates every control at fixed pixel positions and stores those needed later in members. The
// widgets get this screen or one of its frames as parent, which deletes them with it. Repeated
// groups are built from small tables, so a control is added by adding a table line and adjusting
// the loops that have a fixed count.
void frm회원관리::BuildLayout() {
    SetBackColor(Qt::white);
    setFont(ScreenFont(11.25));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kText);
    setPalette(pal);
    SetKeyPreview(true);

    // Title.
    QFrame* frInfo = AddFrame(this, 15, 10, 531, 30, QStringLiteral("frInfo"));
    QLabel* lblInfo = AddLabel(QStringLiteral("회원 등록 / 검색"), 10, 4, 481, 26, 12, VbColor(0x009B4317), Qt::AlignCenter,
                               frInfo);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));

    // Search bar and its three buttons.
    QFrame* bar = AddFrame(this, 15, 45, 265, 39, QStringLiteral("frLayer17"));
    AddCaptionStrip(bar, 4, 5, 60, 29, QStringLiteral("frLabel11"), QStringLiteral("입 력"));
    txt검색어 = AddTextBox(66, 5, 195, 29, 12, Qt::AlignLeft | Qt::AlignVCenter, bar);
    txt검색어->setObjectName(QStringLiteral("txt검색어"));
    // One line per button: index for RunCommand, caption, left edge and the name used for the log.
    const struct {
        int i;
        const char* caption;
        int x;
        const char* log;
    } searchCmds[] = {{eCmd검색, "검 색", 286, "eCmd검색"},
                      {eCmd전체검색, "전체검색", 374, "eCmd전체검색"},
                      {eCmd회원등록, "회원등록", 462, "eCmd회원등록"}};
    for (const auto& c : searchCmds) {
        CmdPanel* p = AddCmd(c.i, QString::fromUtf8(c.caption), c.x, 45, 83, 39, 2, QString::fromUtf8(c.log));
        p->SetFontSize(12);
    }

    // Member grid with its frame.
    BD0 = new QFrame(this);
    BD0->setObjectName(QStringLiteral("BD(0)"));
    // The parentheses in the object name must be escaped, or the style sheet would not parse as a
    // selector for this frame.
    BD0->setStyleSheet(QStringLiteral("QFrame#BD\\(0\\) { border: 1px solid #a0a0a0; }"));
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(16, 90, 528, 550);
    // The grid reports clicks through this callback. It captures the screen, which is the grid's
    // parent and so outlives it in normal use.
    SPR0->Click = [this](int col, int row) { SPR_Click(col, row); };

    // Detail half.
    TmpBD0 = new QFrame(this);
    TmpBD0->setObjectName(QStringLiteral("TmpBD(0)"));
    TmpBD0->setGeometry(557, 10, 455, 632);
    TmpBD0->setStyleSheet(QStringLiteral("QFrame#TmpBD\\(0\\) { border: 1px solid #a0a0a0; }"));

    auto valueLabel = [&](QWidget* frame, const QString& name, int x, int y, int w, int h, double font) {
        QLabel* l = AddLabel(QString(), x, y, w, h, font, Qt::black, Qt::AlignCenter, frame);
        l->setObjectName(name);
        return l;
    };
    // Each line carries the address of the member that is to receive its label, so one loop can
    // create them all.
    const struct {
        int i;
        int x, y, w;
        QLabel** target;
        const char* name;
    } heads[] = {{11, 565, 20, 121, &lbl이름, "lbl이름"},
                 {12, 690, 20, 71, &lbl성별, "lbl성별"},
                 {13, 765, 20, 171, &lbl생일, "lbl생일"},
                 {14, 565, 65, 371, &lbl전화, "lbl전화"}};
    for (const auto& h : heads) {
        // The frame numbers 11 to 14 follow the tiles' 0 to 10 and precede 15 to 17 of memo,
        // channels and search bar, which keeps the object names distinct.
        QFrame* f = AddFrame(this, h.x, h.y, h.w, 43, QStringLiteral("frLayer%1").arg(h.i));
        *h.target = valueLabel(f, QString::fromUtf8(h.name), 0, 0, h.w, 43, 14.25);
    }
    AddCmd(eCmd정보수정, QStringLiteral("정 보\r\n수 정"), 945, 20, 60, 88, 2, QStringLiteral("eCmd정보수정"));

    const struct {
        const char* caption;
        QLabel** target;
        const char* name;
    } tiles[] = {{"총 포인트", &lbl총포인트, "lbl총포인트"},       {"SNS 적립", &lblSNS적립, "lblSNS적립"},
                 {"추천적립", &lbl추천적립, "lbl추천적립"},        {"소멸포인트", &lbl소멸포인트, "lbl소멸포인트"},
                 {"구매 포인트", &lbl구매포인트, "lbl구매포인트"}, {"최초방문", &lbl최초방문, "lbl최초방문"},
                 {"최종방문", &lbl최종방문, "lbl최종방문"},        {"총 방문수", &lbl총방문수, "lbl총방문수"},
                 {"보유 쿠폰", &lbl보유쿠폰, "lbl보유쿠폰"},       {"소멸 쿠폰", &lbl소멸쿠폰, "lbl소멸쿠폰"},
                 {"회원등급", &lbl회원등급, "lbl회원등급"}};
    // The count must match the table above. Four tiles make a row, 110 pixels apart and 75 down:
    // tile 6 goes to x = 565 + 220 and y = 120 + 75.
    for (int t = 0; t < 11; ++t) {
        const int x = 565 + (t % 4) * 110, y = 120 + (t / 4) * 75;
        QFrame* f = AddFrame(this, x, y, 108, 68, QStringLiteral("frLayer%1").arg(t));
        AddCaptionStrip(f, 0, 0, 108, 27, QStringLiteral("frLabel%1").arg(t), QString::fromUtf8(tiles[t].caption));
        // Tiles 5 and 6 hold the first and last visit, longer texts that get a smaller font. The
        // indexes depend on the table order, so moving a tile means changing them.
        const bool date = t == 5 || t == 6;
        *tiles[t].target = valueLabel(f, QString::fromUtf8(tiles[t].name), 0, 35, 111, 27, date ? 11.25 : 12.75);
    }

    QFrame* memo = AddFrame(this, 565, 350, 439, 83, QStringLiteral("frLayer15"));
    AddCaptionStrip(memo, 5, 5, 68, 32, QStringLiteral("frLabel12"), QStringLiteral("메 모"));
    txt메모 = new QPlainTextEdit(memo);
    txt메모->setObjectName(QStringLiteral("txt메모"));
    txt메모->setGeometry(75, 5, 358, 73);
    // The memo is for reading here; it is changed in the dialog behind 정보수정.
    txt메모->setReadOnly(true);
    txt메모->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt메모->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt메모->setFont(ScreenFont(11.25));

    QFrame* channels = AddFrame(this, 565, 440, 439, 46, QStringLiteral("frLayer16"));
    const struct {
        QCheckBox** target;
        const char* name;
        const char* caption;
        int x;
    } checks[] = {{&Check1, "Check1", "인스타", 35},
                  {&Check2, "Check2", "페이스북", 129},
                  {&Check3, "Check3", "블로그", 223},
                  {&Check4, "Check4", "기타", 317}};
    for (const auto& c : checks) {
        auto* box = new QCheckBox(QString::fromUtf8(c.caption), channels);
        box->setObjectName(QString::fromUtf8(c.name));
        box->setGeometry(c.x, 10, 89, 27);
        // Disabled because the ticks only display the member's channels; code can still set them.
        box->setEnabled(false);
        box->setFont(ScreenFont(11.25));
        box->setStyleSheet(QStringLiteral("background: white;"));
        *c.target = box;
    }

    const struct {
        int i;
        const char* caption;
        const char* log;
    } members[] = {{eCmd포인트증정, "포인트 증정", "eCmd포인트증정"}, {eCmd포인트구매, "포인트 구매", "eCmd포인트구매"},
                   {eCmd쿠폰증정, "쿠폰 증정", "eCmd쿠폰증정"},       {eCmd보유쿠폰, "보유 쿠폰", "eCmd보유쿠폰"},
                   {eCmd보유포인트, "보유 포인트", "eCmd보유포인트"}, {eCmd적립하기, "적립 하기", "eCmd적립하기"},
                   {eCmd문자전송, "문자 전송", "eCmd문자전송"},       {eCmd내역, "내  역", "eCmd내역"},
                   {eCmd회원탈퇴, "회원 탈퇴", "eCmd회원탈퇴"}};
    // Three buttons to a row, 150 pixels apart and 45 down: k = 7 goes to x = 715 and y = 595.
    for (int k = 0; k < 9; ++k) {
        CmdPanel* p = AddCmd(members[k].i, QString::fromUtf8(members[k].caption), 565 + (k % 3) * 150, 505 + (k / 3) * 45, 138,
                             37, 5, QString::fromUtf8(members[k].log));
        p->SetFontSize(11.25);
    }
    // Hidden but still created, so the button's index stays valid; RunCommand has no action for
    // it.
    CMD(eCmd적립하기)->hide();

    // Maintenance tools: beyond the right edge, reached only by whoever knows they are there.
    cmd솔담채_회원번호_넣기 = new QPushButton(QString::fromUtf8(kImportCaption), this);
    cmd솔담채_회원번호_넣기->setObjectName(QStringLiteral("cmd솔담채_회원번호_넣기"));
    cmd솔담채_회원번호_넣기->setGeometry(1030, 220, 121, 26);
    cmd솔담채_회원번호_넣기->setFont(ScreenFont(9));
    QObject::connect(cmd솔담채_회원번호_넣기, &QPushButton::clicked, this, [this] { cmd솔담채_회원번호_넣기_Click(); });
    cmd이전적립_중복체크 = new QPushButton(QString::fromUtf8(kDuplicateCaption), this);
    cmd이전적립_중복체크->setObjectName(QStringLiteral("cmd이전적립_중복체크"));
    cmd이전적립_중복체크->setGeometry(1030, 190, 106, 26);
    cmd이전적립_중복체크->setFont(ScreenFont(9));
    cmd이전적립_중복체크->hide();
    QObject::connect(cmd이전적립_중복체크, &QPushButton::clicked, this, [this] { cmd이전적립_중복체크_Click(); });
}

bool frm회원관리::Func_ReadSkin() {
    return SkinTrap([&] {
        // Wait picture, shadow panel and the faces: image 5 for the member buttons 1 to 9,
        // image 2 for the others.
        picShadow();
        ReadSkinCommon();
        const int w = gMdiClientWidth / gTwipsPerPixelX, h = gMdiClientHeight / gTwipsPerPixelY;
        picWait()->move((w - picWait()->width()) / 2, (h - picWait()->height()) / 2);
        picShadow()->setGeometry(0, 0, w, h);

        SpreadGrid& g = *SPR0;
        // The row and column counts come before headers, widths and cell types, which address the
        // columns by number.
        g.SetMaxRows(0);
        g.SetMaxCols(7);
        g.SetMode(GridMode::SingleRow);
        g.SetVerticalScrollOnly();
        g.SetRowHeight(-1, 30);
        g.SetRowHeight(0, 30);
        g.SetFontSize(10);
        g.SetRowHeaderFontSize(8);
        g.SetHeaderFontSize(10);
        // Hidden from the user but needed: SPR_Click and both tools read the member number from
        // this column.
        g.SetColHidden(colAN, true);
        // Eight texts for seven data columns: entry 0 belongs to the row header column, and the
        // others follow the column constants declared above.
        const QStringList headers = {"NO", "AN", "이름", "휴대폰", "생일", "성별", "메모", "선택"};
        for (int c = 0; c < headers.size(); ++c) g.SetText(c, 0, headers[c]);
        const int widths[] = {35, 35, 60, 120, 80, 40, 107, 60};
        for (int c = 0; c < 8; ++c) g.SetColWidth(c, widths[c]);
        for (int c = colAN; c <= colSex; ++c) Spread_SetCellType(g, c, 4);
        Spread_SetCellType(g, colMemo, 3);
        스프레드_색상초기화41_F(g);
        for (int c = 0; c <= g.MaxCols(); ++c) g.SetHeaderOwnerDrawn(c, true);
    });
}

// ---- activation and keys ---------------------------------------------------------------------

void frm회원관리::OnFirstActivate() {
    DoEvents();
    txt검색어->setFocus();
}

// Enter starts a search from the search box alone. False reports the key as not handled for any
// other control.
bool frm회원관리::OnEnterKey(QWidget* focus) {
    if (focus != txt검색어) return false;
    Load_회원검색(false);
    return true;
}

// ---- search ------------------------------------------------------------------------------------

bool frm회원관리::Load_회원검색(bool allMembers) {
    // The result tells whether the trapped request ran without a fault. A server that could not be
    // reached is reported by message and still gives true, so callers cannot use the result as
    // "members were found".
    bool result = true;
    bool failed = false;
    // An empty search box sends nothing unless all members were asked for; the closing steps below
    // still run.
    if (allMembers || !txt검색어->text().isEmpty()) {
        HttpReply reply;
        result = Trap(kScreen, QStringLiteral("Load_회원검색"), [&] {
            SPR0->SetMaxRows(0);
            // Painting stays off while the rows are replaced. The closing steps turn it on again,
            // and they stand outside every branch so that none can leave the grid frozen.
            SPR0->SetReDraw(false);
            reply = WithWait([&] {
                return PostLogged(QStringLiteral("Load_회원검색"), QString::fromLatin1(kMemberSearchPath),
                                  MemberSearchBody(txt검색어->text()));
            });
        });
        if (result && MemberSearchFailed(reply)) {
            // No answer is not "no member": the list shown before comes back.
            failed = true;
            Step([&] { ShowMemberRows(*SPR0, mShownRows, gPatchDevChannel); });
        } else if (result) {
            Step([&] {
                // The stored rows change only when an answer has arrived, which is what makes them
                // usable for restoring the list after a failed search.
                mShownRows = ReadMemberListRows(reply.text);
                ShowMemberRows(*SPR0, mShownRows, gPatchDevChannel);
            });
        }
    }
    // Closing steps, after a finished, a skipped or a failed search alike.
    Step([&] { SPR0->SetReDraw(true); });
    Step([&] {
        // An empty list has no row 1 to activate.
        if (SPR0->MaxRows() >= 1) {
            SPR0->Row = 1;
            // The name column is used because the first column is hidden. Activating the cell does
            // not pick the member: the detail and mPickedNum stay as they were.
            SPR0->SetActiveCell(colName, 1);
        }
    });
    // Cleared after a failed search too, so the text has to be typed again for another try.
    Step([&] { txt검색어->clear(); });
    // Comes last, when the former list is back and painting is on again behind the message.
    if (failed) ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
    return result;
}

// ---- detail ------------------------------------------------------------------------------------

QVector<QLabel*> frm회원관리::DetailLabels() const {
    // Clear_회원정보 empties exactly these labels; one that is left out here would go on showing the
    // previous member's value after a new pick.
    return {lbl이름,       lbl성별,     lbl생일,     lbl전화,     lbl총포인트, lblSNS적립,  lbl추천적립, lbl소멸포인트,
            lbl구매포인트, lbl최초방문, lbl최종방문, lbl총방문수, lbl보유쿠폰, lbl소멸쿠폰, lbl회원등급};
}

// Has to run before another member is loaded, because Load_회원 writes the birthday and memo only
// when the reply holds them and would otherwise leave the former member's text standing.
void frm회원관리::Clear_회원정보() {
    for (QLabel* l : DetailLabels()) Step([&] { l->clear(); });
    Step([&] { txt메모->clear(); });
    for (QCheckBox* c : {Check1, Check2, Check3, Check4}) Step([&] { c->setChecked(false); });
}

// Fills the detail for the given number and returns false when the request failed or no answer
// came, leaving the controls untouched in both cases. It does not change mPickedNum or the grid.
bool frm회원관리::Load_회원(const QString& memberNum) {
    HttpReply reply;
    if (!Trap(kScreen, QStringLiteral("Load_회원"), [&] {
            reply = PostLogged(QStringLiteral("Load_회원"), QString::fromLatin1(kMemberDetailPath), MemberDetailBody(memberNum));
        }))
        return false;
    if (!reply.ok()) {
        // No answer is no member without values: say so instead of an empty detail.
        ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
        return false;
    }
    const MemberRecord m = ReadMemberRecord(reply.text);
    // The controls are matched by position, so this order must follow the fields of the card
    // structure. Birthday and memo are not among them and are set separately below.
    ShowMemberCard(m, {lbl이름, lbl성별, lbl전화, lbl총포인트, lblSNS적립, lbl추천적립, lbl소멸포인트, lbl구매포인트, lbl최초방문,
                       lbl최종방문, lbl총방문수, lbl보유쿠폰, lbl소멸쿠폰, lbl회원등급, Check1, Check2, Check3, Check4});
    if (m.birthday) lbl생일->setText(*m.birthday);
    // The explicit QString makes a modifiable copy for replace(). Line breaks are reduced to LF,
    // the form used in the text box.
    if (m.memo) txt메모->setPlainText(QString(MemoForDisplay(*m.memo)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
}

// ---- grid click ----------------------------------------------------------------------------------

void frm회원관리::SPR_Click(int col, int row) {
    // Reached by a user's click and also by the duplicate check, which calls it to show the member
    // it has found.
    Trap(kScreen, QStringLiteral("SPR_Click"), [&] {
        // Row 0 and column 0 are headers. The range test also rejects a position beyond the
        // present list.
        if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
        DoEvents();
        SPR0->Row = row;
        // A click on any other column marks the row as current but leaves the detail and the
        // picked member alone.
        if (col != colPick) return;
        Clear_회원정보();
        m_CheckNum = SPR0->Text(colAN, row);
        // Set before the load, so the member buttons act on the clicked member even when the
        // detail could not be fetched; the detail is empty in that case.
        mPickedNum = m_CheckNum;
        Load_회원(m_CheckNum);
    });
}

// ---- commands ------------------------------------------------------------------------------------

void frm회원관리::RunCommand(int i) {
    // Only a pick in the grid names the member the buttons act on: a number an opener wrote
    // into m_CheckNum does not send the dialogs to another member than the detail shows.
    const QString num = mPickedNum;
    // The member buttons wait for a pick: nothing is opened or sent for no member.
    const bool memberCommand = i <= eCmd회원탈퇴 && i != eCmd적립하기;
    // The test above relies on the order of the button indexes: member commands must lie at or
    // below eCmd회원탈퇴, search and registration above it. A new member button placed higher would
    // run without a pick.
    if (memberCommand && num.isEmpty()) return;
    // Generic over the dialog type: it fits each dialog whose number label is called pht. It
    // refers to the local num, which lives until this call ends.
    const auto pht = [&num](auto& dlg) { dlg.pht->setText(num); };
    switch (i) {
    case eCmd정보수정:
        // The setup function passes on number and phone; the edit dialog needs the number before
        // its first activation, when it loads the member.
        OpenMemberDialog<frmMvk회원수정>(*this, [&](frmMvk회원수정& dlg) {
            dlg.pht->setText(num);
            dlg.lbl전화->setText(lbl전화->text());
        });
        // Reloaded after the dialog in any case, saved or cancelled, so the detail shows what the
        // service holds. The grid row keeps its text until the next search.
        Load_회원(num);
        break;
    case eCmd포인트증정:
        OpenMemberDialog<frmMvk포인트증정>(*this, pht);
        Load_회원(num);
        break;
    case eCmd포인트구매:
        OpenMemberDialog<frmMvk포인트구매>(*this, pht);
        Load_회원(num);
        break;
    case eCmd쿠폰증정:
        OpenMemberDialog<frmMvk쿠폰증정>(*this, pht);
        Load_회원(num);
        break;
    // This dialog and the next two are opened without reloading the detail afterwards.
    case eCmd보유쿠폰: OpenMemberDialog<frmMvk보유쿠폰>(*this, pht); break;
    case eCmd보유포인트: OpenMemberDialog<frmMvk보유포인트>(*this, pht); break;
    case eCmd내역: OpenMemberDialog<frmMvk사용내역>(*this, pht); break;
    case eCmd문자전송:
        OpenMemberDialog<frmMvk문자전송>(*this, [&](frmMvk문자전송& dlg) {
            // The recipient first: the dialog shows it as soon as it loads.
            dlg.m_CalleeNO = lbl전화->text();
            dlg.phonet->setText(lbl전화->text());
            dlg.numt->setText(num);
        });
        break;
    case eCmd회원탈퇴: 회원탈퇴_처리(); break;
    case eCmd검색: Load_회원검색(false); break;
    case eCmd전체검색:
        // Emptied first because Load_회원검색 sends the box's text; allMembers merely lets it pass
        // with an empty one.
        txt검색어->clear();
        Load_회원검색(true);
        break;
    case eCmd회원등록: {
        // Without the shadow, and with an empty phone field.
        frmMvk회원등록_매장 dlg;
        dlg.m_FirstActivated = true;
        dlg.ShowModal();
        break;
    }
    default:  // the hidden "적립 하기" does nothing
        break;
    }
}

// Relies on RunCommand having turned away an empty mPickedNum.
bool frm회원관리::회원탈퇴_처리() { return WithdrawMember(kScreen, mPickedNum, this); }

// ---- maintenance tools -----------------------------------------------------------------------------

void frm회원관리::cmd솔담채_회원번호_넣기_Click() {
    if (mImportRunning) return;  // a second click while a run goes on is ignored
    mImportRunning = true;
    // The destructor clears the flag on every way out, including the early returns for a missing
    // database or table; without it the tool would ignore all further clicks.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mImportRunning};
    const QString proc = QStringLiteral("cmd솔담채_회원번호_넣기_Click");
    const QString path = ProgramPath(QString::fromLatin1(kFormerMemberFile));
    QString error;
    // The file's text is read in code page 949, the Korean Windows encoding. The pointer closes
    // over the whole run, because the table is read from it inside the loop.
    const std::unique_ptr<AccessDatabase> db = OpenAccessFile(path, &error, "CP949");
    if (!db) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->") + proc + QStringLiteral(" DB OPEN Error: '") + path +
                 QStringLiteral("'"));
        return;
    }
    std::optional<AccessTable> pelgrin;
    // Kept apart from the table itself, so the first turn of the loop reads it and later rows
    // reuse it.
    bool tableRead = false;
    bool unreachable = false;
    int work = 0;
    // Resumes from the caption: "12/340" starts at row 13, which leaves 340 - 13 + 1 = 328 rows
    // for the run.
    const int first = ToolStartRow(cmd솔담채_회원번호_넣기->text(), QString::fromUtf8(kImportCaption));
    // A request or two a member; the logout stops it between two members.
    LongRun run(*this, nullptr, SPR0->MaxRows() - first + 1);
    for (int row = first; row <= SPR0->MaxRows(); ++row) {
        if (!run.Next()) {
            // Stopped: the next click goes on at this row.
            Step([&] {
                cmd솔담채_회원번호_넣기->setText(ToolResumeCaption(row, SPR0->MaxRows(), QString::fromUtf8(kImportCaption)));
            });
            break;
        }
        Step([&] { SPR0->Row = row; });
        // Written before the row is worked on, so a stop during the row has to set the caption
        // back by one through ToolResumeCaption.
        Step([&] { cmd솔담채_회원번호_넣기->setText(ToolProgressCaption(row, SPR0->MaxRows())); });
        QString num, phone, memo;
        Step([&] {
            num = SPR0->Text(colAN, row);
            phone = SPR0->Text(colPhone, row);
            memo = SPR0->Text(colMemo, row);
        });
        // Removes the former number shown for an earlier row, so the box does not suggest a hit
        // for this one.
        Step([&] { txt검색어->clear(); });
        // Read once, and not before there is a row to look up: an empty list costs no read.
        if (!tableRead) {
            pelgrin = db->readTable(QString::fromLatin1(kFormerMemberTable));
            tableRead = true;
        }
        if (!pelgrin) {
            // The logged query describes the look-up for the log; the match itself is made by
            // FindFormerMemberNumber on the rows already read.
            LogWriteLines(QStringLiteral("E)") + kScreen + QStringLiteral("->") + proc + QStringLiteral(" RS OPEN Error: \r\n") +
                          LogEscaped(FormerMemberQueryText()));
            return;
        }
        const std::optional<QString> former = FindFormerMemberNumber(*pelgrin, phone);
        // A first test on the list's memo saves the request when the number is plainly there. The
        // memo may have changed since the search, so FormerNumberMemo tests again on the fresh
        // one.
        if (!former || memo.contains(*former)) continue;
        HttpReply viewReply;
        Step([&] {
            viewReply = PostLogged(QStringLiteral("솔담채_회원번호_넣기(1)"), QString::fromLatin1(kMemberEditViewPath),
                                   MemberDetailBody(num), QStringLiteral("_WinHttp_5"));
        });
        if (!viewReply.ok()) {
            // No answer is no "member not found": the run stops, and the next click asks this row again.
            Step([&] {
                cmd솔담채_회원번호_넣기->setText(ToolResumeCaption(row, SPR0->MaxRows(), QString::fromUtf8(kImportCaption)));
            });
            // The message waits until after the loop, so the totals are logged before the user has
            // to answer it.
            unreachable = true;
            break;
        }
        // Counts edit views that were answered, including members that are then left unchanged, so
        // the logged total is not the number of saves.
        ++work;
        const QString& view = viewReply.text;
        // A view without this word is not taken as a member's data, and nothing is saved from it.
        if (!view.contains(QStringLiteral("있어"))) continue;
        // The memo as the server holds it now, not as the list showed it at search time.
        const std::optional<QString> newMemo = FormerNumberMemo(view, memo, *former);
        if (!newMemo) continue;
        Step([&] {
            PostLogged(QStringLiteral("솔담채_회원번호_넣기(2)"), QString::fromLatin1(kMemberSavePath),
                       FormerNumberSaveBody(num, view, *newMemo), QStringLiteral("_WinHttp_5"));
        });
        // Marks the row and puts the number into the search box so that progress can be followed
        // on screen.
        Step([&] { SPR0->SetActiveCell(colName, row); });
        Step([&] { txt검색어->setText(*former); });
    }
    // Reached after a full run, a stop and an unreachable server alike; the returns for a missing
    // database or table skip it.
    const QString rule(40, QLatin1Char('='));
    LogWrite(rule);
    LogWrite(QStringLiteral("총작업수: ") + QString::number(work), QStringLiteral("_WinHttp_5"));
    LogWrite(rule);
    if (unreachable) ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
}

void frm회원관리::cmd이전적립_중복체크_Click() {
    if (mDuplicateRunning) return;
    mDuplicateRunning = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mDuplicateRunning};
    // Continues after the last hit: a duplicate found in row 25 of 340 leaves "25/340", so the
    // next click starts at row 26.
    const int first = ToolStartRow(cmd이전적립_중복체크->text(), QString::fromUtf8(kDuplicateCaption));
    LongRun run(*this, nullptr, SPR0->MaxRows() - first + 1);
    for (int row = first; row <= SPR0->MaxRows(); ++row) {
        if (!run.Next()) {
            // The row at which the run stopped has not been asked yet, so the caption is set to
            // let the next click begin with it.
            Step([&] {
                cmd이전적립_중복체크->setText(ToolResumeCaption(row, SPR0->MaxRows(), QString::fromUtf8(kDuplicateCaption)));
            });
            return;
        }
        Step([&] { SPR0->Row = row; });
        Step([&] { cmd이전적립_중복체크->setText(ToolProgressCaption(row, SPR0->MaxRows())); });
        QString num;
        // Member numbers come from the hidden column, as in SPR_Click.
        Step([&] { num = SPR0->Text(colAN, row); });
        HttpReply ledger;
        Step([&] {
            ledger = PostLogged(QStringLiteral("이전적립_중복체크"), QString::fromLatin1(kMemberPointsPath), MemberDetailBody(num));
        });
        if (!ledger.ok()) {
            // No answer is no "fewer than two entries": the run stops, and the next click asks this row again.
            Step([&] {
                cmd이전적립_중복체크->setText(ToolResumeCaption(row, SPR0->MaxRows(), QString::fromUtf8(kDuplicateCaption)));
            });
            ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
            return;
        }
        // One entry is normal; two or more make the member a hit. Without a hit the loop moves on,
        // and after the last row it ends with the caption at the full count.
        if (CountLedgerEntries(ledger.text) < 2) continue;
        Step([&] { LogWrite(SPR0->Text(colPhone, row), QStringLiteral("_중복")); });
        Step([&] { SPR0->SetActiveCell(colPhone, row); });
        // Acts like a click in the pick column: the detail is loaded and the member buttons now
        // apply to this member.
        SPR_Click(colPick, row);
        // Ends the run at the first hit so the user can look at the member. The caption keeps this
        // row's number, which is what lets the next click go on behind it.
        return;
    }
}
