/*
 * Runs the counter screen: it builds the controls, finds a member, loads the card and coupons,
 * splits the amount into payment parts and hands the remaining commands on. A search or a grid
 * click sets m_CheckNum and calls LoadMemberCard, which fills the card first and then the coupons
 * and point rules. Edits in the input boxes pass through txt입력_Change and end in 마일리지_계산, which
 * reads the controls, writes the preview line and updates gMvkTx. m_UseKind (points or coupon) and
 * m_ConfirmType decide which input frames show, m_InputIndex names the keypad's target, and
 * m_EventPrevent holds the change handler off while code writes the boxes. BuildControls has to
 * run before the other methods, as they use its pointers without a test.
 */
#include "counter/ui/frm_counter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>
#include <utility>

#include "counter/counter_journal.h"
#include "counter/counter_numbers.h"
#include "counter/counter_rules.h"
#include "counter/lib_mvk.h"
#include "foundation/app_globals.h"
#include "foundation/ui/grid_style.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/member_card.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "platform/settings_store.h"
#include "platform/image_list.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/text_label.h"

namespace {
const QString kScreen = QStringLiteral("frm적립사용");
const QColor kCmdText = VbColor(0xB35324);


// The amount and points boxes keep digits and the keypad's thousands commas, whatever brought
// the text (keys, a paste, an input method). Blanks and a "원" after the amount are dropped;
// anything else (a minus, letters, input-method text) is refused whole, since its digits alone
// would book another amount ("45OO" as 45, "-500" as 500).
class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        static const QRegularExpression kAmountSigns(QStringLiteral("[0-9, ]"));
        // For "1 000원" the digits and the blank are removed, the one 원 at the end is chopped, and
        // the empty rest lets the text pass. For "12a" the rest is "a", which refuses the input.
        QString rest = QString(input).remove(kAmountSigns);
        if (rest.endsWith(QStringLiteral("원"))) rest.chop(1);
        // On Invalid the QLineEdit drops the typed or pasted change and keeps its former text.
        if (!rest.isEmpty()) return Invalid;
        const QString kept = AmountBoxText(input);
        if (kept != input) {
            // The cursor goes to the cleaned length of the text on its left, so it stays behind
            // the same digit: in "1 23" position 3 becomes 2 once the blank is gone.
            pos = int(AmountBoxText(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }
};

QFrame* Frame(QWidget* parent, int x, int y, int w, int h) {
    auto* f = new QFrame(parent);
    f->setGeometry(x, y, w, h);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

struct ModeLook {
    int frameX, frameY, confirmX, confirmY, messageY;
    const char* caption;
    const char* instruction;
};
// The instruction line (732, 277 wide) is centred on the yellow frame of the confirmation (734,
// 273 wide) and a little wider than it: its text keeps within the frame's border (3 px in on
// either side), and a text too wide for that takes a smaller font rather than run over it.
constexpr int kMessageX = 732, kMessageW = 277, kMessageInset = 3;
// Messages for this line go through here, not through a plain setText, because the fit has to be
// worked out again for each new text.
void ShowConfirmMessage(QLabel* l, const QString& text) {
    l->setText(text);
    FitFigure(l);
}
// The index is the confirmation mode: 0 SMS code, 1 barcode, 2 none. The two zeros in the last row
// place nothing, since 토글_인증버튼 hides the confirmation frame in mode 2.
const ModeLook kModes[3] = {
    {738, 265, 738, 297, 333, "인증번호 입력", "포인트/쿠폰 입력→인증번호전송→인증번호 입력"},
    {760, 265, 760, 297, 333, "바코드 입력", "사용할 포인트/쿠폰 입력 → 휴대폰의 고객바코드 입력"},
    {760, 285, 0, 0, 325, "무인증", "사용할 포인트/쿠폰 입력 → 하단 [계산완료] 클릭"},
};
}  // namespace

frm적립사용::frm적립사용(QWidget* parent) : ScreenBase(kScreen, parent) {
    // Form_Load
    LogEnter(kScreen, QStringLiteral("Form_Load"));
    // The client area is kept in window units.
    const int w = gTwipsPerPixelX > 0 ? gMdiClientWidth / gTwipsPerPixelX : 0;
    // Sizes arrive in twips: a client width of 15330 at 15 twips per pixel gives 1022. A scale of
    // 0 would divide by zero, so it yields 0 here and the default size on the next line.
    const int h = gTwipsPerPixelY > 0 ? gMdiClientHeight / gTwipsPerPixelY : 0;
    setGeometry(0, 0, w > 0 ? w : 1022, h > 0 ? h : 654);
    SetBackColor(QColor(238, 240, 244));
    SetKeyPreview(true);
    // Everything after this line uses the controls, so they have to exist first; Func_ReadSkin
    // sets up the grids the resets work on.
    BuildControls();
    Func_ReadSkin();
    // BD[1] and BD[2] are the border frames of the coupon grid and the day journal, one pixel
    // wider on each side: the journal at 10, 50 with 342 x 550 gets a frame at 9, 49 with 344 x
    // 552. Lowered, they don't cover the grids.
    for (int i = 1; i <= 2; ++i) {
        const QRect g = SPR[i]->geometry();
        BD[i]->setGeometry(g.left() - 1, g.top() - 1, g.width() + 2, g.height() + 2);
        BD[i]->lower();
    }
    cob쿠폰->clear();
    cob쿠폰->addItem(QStringLiteral("사용 않음"));
    Select쿠폰(0);
    m_UseKind = 0;
    // The two frames share one place and are shown in turn by m_UseKind. The coupon frame was
    // built near the bottom edge, so it is moved here and starts hidden.
    fra쿠폰입력->move(fra포인트입력->pos());
    fra쿠폰입력->hide();
    m_ConfirmType = CounterLong(
        GetSetting(QStringLiteral("Zorvel"), QStringLiteral("MVK_Confirm"), QStringLiteral("Type"), QStringLiteral("0")));
    // With a stored type outside 0 to 2, none of the three mode buttons would be marked as chosen.
    if (m_ConfirmType < 0 || m_ConfirmType > 2) m_ConfirmType = 0;
    // No focus is moved while the screen is still being built.
    토글_인증버튼(false);
    {
        EventPrevent guard(*this);
        m_AutoInputIndex = CounterLong(GetSetting(QStringLiteral("Zorvel"), QStringLiteral("MVK_Input"),
                                                  QStringLiteral("AutoInputIndex"), QStringLiteral("0")));
        // A stored index other than 0 or 1 ticks neither box, and a new amount is then copied into
        // no payment box.
        for (int i = 0; i < 2; ++i) chk기본입력[i]->setChecked(i == m_AutoInputIndex);
    }
    m_EventPrevent = false;
    m_NewInput = true;
    m_InputIndex = 0;
    // Comes after the confirmation type has been read, because the reset writes the instruction
    // line of the current mode.
    Clear_회원정보();
    CMD(15)->setEnabled(false);
    // The date has to be set before the load below, which lists the transactions of the day in
    // 검색일.
    검색일->setDate(QDate::currentDate());
    Load_MDB_적립_사용();
}

frm적립사용::~frm적립사용() = default;

// The null test covers a call made before BuildControls has created the timer.
bool frm적립사용::IsLoopTimerOn() const { return Loop_Timer && Loop_Timer->isActive(); }

// Creates the controls at fixed pixel positions and connects their signals. Qt deletes child
// widgets with their parent, which is why the destructor has nothing to release.
void frm적립사용::BuildControls() {
    setFont(ScreenFont(11.25));
    auto label = [this](const QString& t, int x, int y, int w, int h, double size, QWidget* in = nullptr,
                        const QColor& c = QColor(0x50, 0x50, 0x50),
                        Qt::Alignment a = Qt::AlignCenter) { return AddLabel(t, x, y, w, h, size, c, a, in); };

    // ---- left column: the day journal
    QFrame* day = Frame(this, 10, 10, 265, 35);
    label(QStringLiteral("검색일"), 3, 7, 62, 17, 11.25, day);
    검색일 = new QDateEdit(day);
    검색일->setGeometry(70, 4, 100, 29);
    검색일->setCalendarPopup(true);
    검색일->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    검색일->setFont(ScreenFont(9));
    label(QStringLiteral("적립 / 사용"), 175, 8, 82, 17, 11.25, day);
    AddCmd(14, QStringLiteral("조 회"), 279, 10, 73, 35, 2, QStringLiteral("ecmd날짜검색"))->SetFontSize(12);
    SPR[2] = new SpreadGrid(this);
    SPR[2]->setGeometry(10, 50, 342, 550);
    lbl일지알림 = new TextLabel(QString::fromUtf8(kJournalUnreadNotice), SPR[2]);
    // A child of the grid, laid over its bottom rows: from 503 it reaches 549, which leaves the
    // last pixel of the 550 high grid free.
    lbl일지알림->setGeometry(1, 550 - 47, 340, 46);
    lbl일지알림->setWordWrap(true);
    lbl일지알림->setAlignment(Qt::AlignCenter);
    lbl일지알림->setFont(ScreenFont(9));
    lbl일지알림->setStyleSheet(QStringLiteral("QLabel { color: #C00000; background: #FFF4D0; border: 1px solid #C00000; }"));
    lbl일지알림->hide();
    AddCmd(15, QStringLiteral("취 소"), 10, 610, 342, 37, 2, QStringLiteral("eCmd사용취소"));
    for (int i = 0; i < 3; ++i) {
        BD[i] = Frame(this, 15 + 35 * i, 660, 31, 16);
        BD[i]->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #A0A0A0; background: transparent; }"));
    }

    // ---- middle column: the member card
    auto cardLabel = [&](int x, int y, int w) {
        QFrame* f = Frame(this, x, y, w, 28);
        QLabel* l = label(QString(), 0, 4, w, 27, 12, f, Qt::black);
        return l;
    };
    lbl이름 = cardLabel(360, 10, 96);
    lbl성별 = cardLabel(455, 10, 51);
    lbl생일 = cardLabel(505, 10, 156);
    lbl전화 = cardLabel(360, 40, 311);
    // The label's frame is cut from 311 to 301 so that it ends at 661, clear of the edit button
    // that starts at 664.
    lbl전화->parentWidget()->resize(301, 28);
    AddCmd(0, QStringLiteral("정 보\r\n수 정"), 664, 10, 54, 58, 2, QStringLiteral("eCmd정보수정"));
    // value holds the address of the member pointer, so one loop can draw the tile and also store
    // its label in the class.
    struct Tile {
        int x, y;
        const char* caption;
        QLabel** value;
        double size;
    };
    const Tile tiles[] = {
        {360, 70, "총 포인트", &lbl총포인트, 12.75},      {450, 70, "SNS 적립", &lblSNS적립, 11.25},
        {540, 70, "추천적립", &lbl추천적립, 11.25},       {630, 70, "소멸포인트", &lbl소멸포인트, 11.25},
        {360, 120, "구매 포인트", &lbl구매포인트, 11.25}, {450, 120, "최초방문", &lbl최초방문, 9.75},
        {540, 120, "최종방문", &lbl최종방문, 9.75},       {630, 120, "총 방문수", &lbl총방문수, 11.25},
        {360, 170, "보유 쿠폰", &lbl보유쿠폰, 11.25},     {450, 170, "소멸 쿠폰", &lbl소멸쿠폰, 11.25},
        {540, 170, "회원등급", &lbl회원등급, 11.25},
    };
    for (const Tile& t : tiles) {
        QFrame* box = Frame(this, t.x, t.y, 88, 48);
        QFrame* strip = Frame(box, 0, 0, 88, 20);
        strip->setStyleSheet(QStringLiteral("QFrame { background: #E3E7EE; }"));
        label(QString::fromUtf8(t.caption), 0, 2, 88, 17, 9.75, strip);
        *t.value = label(QString(), 0, t.value == &lbl총포인트 ? 23 : 24, 96, 27, t.size, box, Qt::black);
    }
    // Possible only after the loop, which is what sets lbl총포인트.
    lbl총포인트->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    QFrame* memo = Frame(this, 360, 220, 358, 63);
    label(QStringLiteral("메 모"), 5, 12, 58, 17, 9.75, memo);
    txt메모 = new QPlainTextEdit(memo);
    txt메모->setGeometry(65, 5, 288, 53);
    txt메모->setReadOnly(true);
    txt메모->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFrame* marks = Frame(this, 360, 285, 359, 36);
    marks->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    const char* markNames[4] = {"인스타", "페이스북", "블로그", "기타"};
    const int markX[4] = {10, 101, 191, 282};
    QCheckBox** markBoxes[4] = {&Check1, &Check2, &Check3, &Check4};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(markNames[i]), marks);
        c->setGeometry(markX[i], 5, i == 3 ? 69 : 84, 27);
        // The boxes just display the member's marks; being disabled, they can't be ticked by the
        // clerk.
        c->setEnabled(false);
        *markBoxes[i] = c;
    }
    SPR[1] = new SpreadGrid(this);
    SPR[1]->setGeometry(361, 330, 357, 205);
    struct MemberCmd {
        int i;
        const char* caption;
        const char* name;
        int x, y;
    };
    // The first number is the command index that RunCommand switches on, so it can't be renumbered
    // here alone.
    const MemberCmd memberCmds[] = {
        {1, "포인트 증정", "eCmd포인트증정", 360, 545}, {2, "포인트 구매", "eCmd포인트구매", 482, 545},
        {3, "쿠폰 증정", "eCmd쿠폰증정", 605, 545},     {4, "보유 쿠폰", "eCmd보유쿠폰", 360, 580},
        {5, "보유 포인트", "eCmd보유포인트", 482, 580}, {6, "적립 하기", "eCmd적립하기", 605, 670},
        {7, "문자 전송", "eCmd문자전송", 360, 615},     {8, "내  역", "eCmd내역", 482, 615},
        {9, "회원 탈퇴", "eCmd회원탈퇴", 605, 705},     {13, "주문링크 보내기", "ecmd주문링크", 605, 615},
    };
    for (const MemberCmd& m : memberCmds)
        AddCmd(m.i, QString::fromUtf8(m.caption), m.x, m.y, 115, 32, 5, QString::fromUtf8(m.name));
    CMD(6)->hide();
    CMD(9)->hide();

    // ---- right column: the input line
    QFrame* search = Frame(this, 725, 10, 215, 35);
    label(QStringLiteral("입 력"), 3, 8, 50, 17, 11.25, search);
    txt검색어 = AddTextBox(56, 4, 155, 27, 11.25, Qt::AlignCenter, search);
    AddCmd(10, QStringLiteral("조 회"), 943, 10, 73, 35, 2, QStringLiteral("eCmd검색"))->SetFontSize(12);
    QFrame* back = Frame(this, 725, 45, 291, 607);
    back->setStyleSheet(QStringLiteral("QFrame { background: white; border: 1px solid #A0A0A0; }"));
    back->lower();

    QFrame* amount = Frame(this, 730, 50, 280, 40);
    label(QStringLiteral("구매 금액"), 3, 11, 78, 17, 11.25, amount);
    // The boxes of txt입력 are 0 the amount, 1 cash, 2 card, 3 cash receipt, 4 points to use and 5
    // the confirmation code. SplitPayment, the preview and the keypad rely on these positions.
    txt입력[0] = AddTextBox(81, 4, 176, 31, 18, Qt::AlignCenter, amount);
    label(QStringLiteral("원"), 260, 15, 18, 17, 11.25, amount, VbColor(0x808080), Qt::AlignLeft | Qt::AlignVCenter);
    const char* payCaptions[3] = {"현  금", "카  드", "현금영수증"};
    for (int i = 0; i < 3; ++i) {
        QFrame* row = Frame(this, 730, 89 + 32 * i, 280, 33);
        // Only cash and card can be the method that receives a new amount by default, so the third
        // row has a plain label instead of a check box.
        if (i < 2) {
            chk기본입력[i] = new QCheckBox(QString::fromUtf8(payCaptions[i]), row);
            chk기본입력[i]->setGeometry(12, 7, 68, 19);
            // clicked is sent for the user's click and not for setChecked, so ticking the boxes
            // from code doesn't run the handler.
            connect(chk기본입력[i], &QCheckBox::clicked, this, [this, i] { chk기본입력_Click(i); });
        } else {
            label(QString::fromUtf8(payCaptions[i]), 3, 7, 78, 17, 11.25, row);
        }
        txt입력[i + 1] = AddTextBox(81, 3, 116, 27, 14.25, Qt::AlignRight | Qt::AlignVCenter, row);
        label(QStringLiteral("원"), 200, 9, 18, 17, 11.25, row, VbColor(0x808080), Qt::AlignLeft | Qt::AlignVCenter);
        // A starting text; Load_보유쿠폰 replaces it with the percentage for this way of paying.
        lbl입력[i] = label(QStringLiteral("현    금"), 220, 7, 57, 17, 11.25, row);
    }
    AddCmd(19, QStringLiteral("포인트 사용"), 734, 191, 95, 27, 0, QStringLiteral("eCmd포인트사용"));
    AddCmd(20, QStringLiteral("쿠폰 사용"), 831, 191, 95, 27, 0, QStringLiteral("eCmd쿠폰사용"));
    // Widgets created later lie above their earlier siblings, so both yellow frames must be made
    // before the buttons and input frames placed on them.
    BD[5] = Frame(this, 730, 217, 280, 139);
    BD[5]->setStyleSheet(QStringLiteral("QFrame { background: rgb(255, 255, 230); border: 1px solid #A0A0A0; }"));
    BD[4] = Frame(this, 734, 262, 273, 94);
    BD[4]->setStyleSheet(QStringLiteral("QFrame { background: rgb(255, 255, 230); border: 1px solid black; }"));
    label(QStringLiteral("포인트/쿠폰 사용시 고객 본인확인 방법"), 774, 220, 229, 17, 9, nullptr, VbColor(0x808080));
    AddCmd(16, QStringLiteral("문자인증"), 774, 236, 75, 27, 0, QStringLiteral("eCmd문자인증"));
    AddCmd(17, QStringLiteral("바코드인증"), 851, 236, 75, 27, 0, QStringLiteral("eCmd바코드인증"));
    AddCmd(18, QStringLiteral("무인증"), 928, 236, 75, 27, 0, QStringLiteral("eCmd무인증"));

    fra포인트입력 = Frame(this, 738, 265, 222, 33);
    label(QStringLiteral("사용할 포인트"), 3, 9, 83, 17, 9.75, fra포인트입력);
    txt입력[4] = AddTextBox(86, 2, 113, 27, 14.25, Qt::AlignRight | Qt::AlignVCenter, fra포인트입력);
    label(QStringLiteral("원"), 202, 9, 18, 17, 11.25, fra포인트입력, VbColor(0x808080), Qt::AlignLeft | Qt::AlignVCenter);
    fra쿠폰입력 = Frame(this, 750, 665, 222, 33);
    label(QStringLiteral("사용할 쿠폰"), 3, 9, 83, 17, 9.75, fra쿠폰입력);
    cob쿠폰 = new QComboBox(fra쿠폰입력);
    cob쿠폰->setGeometry(86, 3, 135, 27);
    cob쿠폰->setMaxVisibleItems(12);  // the drop-down shows twelve items
    // activated is sent for a choice by the clerk and not for setCurrentIndex, which is why
    // Select쿠폰 calls the handler itself.
    connect(cob쿠폰, qOverload<int>(&QComboBox::activated), this, [this](int) { cob쿠폰_Click(); });
    AddCmd(11, QStringLiteral("인 증\r\n번 호\r\n전 송"), 962, 265, 42, 65, 2, QStringLiteral("eCmd인증번호전송"));
    fra인증입력 = Frame(this, 738, 297, 222, 33);
    lbl인증 = label(QStringLiteral("입력"), 3, 9, 83, 17, 9.75, fra인증입력);
    txt입력[5] = AddTextBox(86, 2, 135, 27, 14.25, Qt::AlignCenter, fra인증입력);
    // A member barcode has 16 digits or more, all of which the staff must see.
    KeepBoxTextFitted(txt입력[5]);
    lbl인증메시지 = label(QStringLiteral("포인트/쿠폰 입력→인증번호 발송→고객인증번호 입력"), kMessageX, 336, kMessageW, 17, 9.75,
                          nullptr, QColor(128, 0, 0));
    lbl인증메시지->setContentsMargins(kMessageInset, 0, kMessageInset, 0);

    // the keypad: calculator order, fourth column for 010, backspace, next field, whole amount
    const int padAt[16][2] = {{0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0},
                              {1, 0}, {2, 0}, {1, 3}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    const char* padCaptions[16] = {"0", "1", "2",  "3",   "4",   "5", "6", "7",
                                   "8", "9", "00", "000", "010", "◀", "▼", "구매금액\r\n전     액"};
    for (int k = 0; k < 16; ++k) {
        auto* p = new CmdPanel(this);
        // padAt gives column and row: key 15 is {3, 3}, so it stands at 730 + 210 = 940 and 359 +
        // 150 = 509. The index k is also what PAD_Click acts on, so captions, places and actions
        // must keep one order.
        p->setGeometry(730 + 70 * padAt[k][0], 359 + 50 * padAt[k][1], padAt[k][0] == 3 ? 70 : 68, 47);
        p->SetCaption(QString::fromUtf8(padCaptions[k]));
        p->SetFontSize(k == 15 ? 12 : 15.75);
        p->SetForeColor(k >= 13 ? kCmdText : QColor(Qt::black));
        // Func_ReadSkin shows the keys with the same split, face 5 above key 12 and face 1 up to
        // it; the two places have to agree.
        p->SetReleasedFace(k > 12 ? 5 : 1);
        connect(p, &QAbstractButton::clicked, this, [this, k] { PAD_Click(k); });
        PAD[k] = p;
    }
    QFrame* result = Frame(this, 730, 559, 280, 41);
    lbl메시지 = label(QString(), 5, 5, 270, 34, 9.75, result, QColor(0, 0, 192));
    lbl메시지->setWordWrap(true);
    AddCmd(12, QStringLiteral("계산 완료"), 730, 603, 280, 44, 4, QStringLiteral("ecmd계산완료"))->SetFontSize(18);

    // the pop-up list of a search with several hits
    fr검색리스트 = Frame(this, 1030, 48, 435, 433);
    fr검색리스트->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #A0A0A0; }"));
    SPR[0] = new SpreadGrid(fr검색리스트);
    SPR[0]->setGeometry(1, 1, 433, 431);

    for (int i = 0; i < 3; ++i) {
        const int g = i;
        // The three grids share one handler, and the captured number tells it which was clicked.
        SPR[i]->Click = [this, g](int col, int row) { SPR_Click(g, col, row); };
    }
    for (int i = 0; i < 6; ++i) {
        const int idx = i;
        // Box 5 takes a code rather than an amount, so it gets no validator.
        if (i <= 4) txt입력[i]->setValidator(new AmountValidator(txt입력[i]));
        // textChanged is sent for setText and clear as well as for typing. Code that writes these
        // boxes therefore runs the handler unless m_EventPrevent is set.
        connect(txt입력[i], &QLineEdit::textChanged, this, [this, idx] { txt입력_Change(idx); });
    }

    // Retries a notice that came while the screen was busy, 100 ms later and once per start.
    m_scanNotice = new QTimer(this);
    m_scanNotice->setSingleShot(true);
    m_scanNotice->setInterval(100);
    connect(m_scanNotice, &QTimer::timeout, this, [this] { TellDroppedKeys(); });
    ::TellDroppedKeys(this, [this](const QString& notice) {
        // Stored before it is shown, since the screen may be busy; a newer notice replaces one
        // still waiting.
        m_droppedNotice = notice;
        TellDroppedKeys();
    });
    Loop_Timer = new QTimer(this);
    // The timer is only prepared here; OnFirstActivate starts it, and Form_Deactivate stops it.
    Loop_Timer->setInterval(5000);
    connect(Loop_Timer, &QTimer::timeout, this, [this] { Loop_Timer_Timer(); });

    // Tab order follows the input column.
    QWidget* order[] = {txt검색어, txt입력[0], txt입력[1], txt입력[2], txt입력[3], txt입력[4], cob쿠폰, txt입력[5]};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

bool frm적립사용::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        // The hit list was built at x 1030, beyond the default width of 1022. Here it gets its
        // working place over the card and the input column, hidden until a search has several
        // hits.
        fr검색리스트->setGeometry(580, 48, 435, 433);
        fr검색리스트->hide();
        fr검색리스트->raise();
        for (int k = 0; k < 16; ++k) PAD[k]->ShowFace(k > 12 ? 5 : 1);
        SetUpGrids();
    });
}

void frm적립사용::SetUpGrids() {
    GridLayout hits;
    hits.cols = 7;
    hits.mode = GridMode::SingleRow;
    hits.rowHeight = 30;
    hits.fontSize = 9;
    // The hidden column 1 holds the member number, which Cmd검색 and SPR_Click read back from the
    // chosen row.
    hits.hidden = {0, 1};
    // headers and widths begin at column 0, the row number, and so have one entry more than cols;
    // codes begins at column 1. Here that makes 8, 8 and 7 entries.
    hits.headers = {QStringLiteral("NO"),   QStringLiteral("AN"),   QStringLiteral("이름"), QStringLiteral("휴대폰"),
                    QStringLiteral("생일"), QStringLiteral("성별"), QStringLiteral("메모"), QStringLiteral("선택")};
    hits.widths = {35, 35, 70, 100, 70, 30, 105, 35};
    hits.codes = {4, 4, 4, 4, 4, 3, 4};
    SetUpGrid(*SPR[0], hits);

    GridLayout coupons;
    coupons.cols = 8;
    coupons.mode = GridMode::ReadOnly;
    coupons.rowHeight = 20;
    coupons.fontSize = 8;
    // Hidden columns can still carry data: column 1 holds the coupon number for the preview.
    // Column 8 is the tick that marks the coupon in use.
    coupons.hidden = {1, 7, 3};
    coupons.headers = {QStringLiteral("NO"),       QStringLiteral("AN"),       QStringLiteral("쿠폰명"),
                       QStringLiteral("진행여부"), QStringLiteral("할인"),     QStringLiteral("적립"),
                       QStringLiteral("상품"),     QStringLiteral("사용기간"), QStringLiteral("사용")};
    coupons.widths = {25, 50, 90, 50, 50, 50, 90, 200, 30};
    coupons.codes = {4, 4, 4, 4, 4, 4, 4, 14};
    SetUpGrid(*SPR[1], coupons);

    GridLayout journal;
    journal.cols = 19;
    journal.mode = GridMode::SingleRow;
    journal.rowHeight = 40;
    journal.fontSize = 9;
    journal.hidden = {1};
    // Of the hidden columns, SPR_Click reads 6 for the kind of transaction and 7 for the member
    // number. Moving a column means changing those reads too.
    for (int c = 6; c <= 19; ++c) journal.hidden << c;
    journal.headers = {QStringLiteral("NO"),        QStringLiteral("AN"),        QStringLiteral("일시"),
                       QStringLiteral("구분"),      QStringLiteral("휴대번호"),  QStringLiteral("선택"),
                       QStringLiteral("종류"),      QStringLiteral("NumT"),      QStringLiteral("총금액"),
                       QStringLiteral("현금"),      QStringLiteral("카드"),      QStringLiteral("현금영수증"),
                       QStringLiteral("포인트"),    QStringLiteral("캐쉬백"),    QStringLiteral("CopNumT"),
                       QStringLiteral("Cop이름"),   QStringLiteral("Cop캐쉬백"), QStringLiteral("rDate"),
                       QStringLiteral("rDateTime"), QStringLiteral("mDateTime")};
    journal.widths = {30, 50, 40, 125, 95, 30};
    for (int c = 6; c <= 19; ++c) journal.widths << 50;
    for (int c = 1; c <= 19; ++c) journal.codes << 4;
    SetUpGrid(*SPR[2], journal);
}

// ---- activation -------------------------------------------------------------------------------

void frm적립사용::OnFirstActivate() {
    // A booking cut off by the program's end (before its answer or while its rows were being
    // written): the text says which, and the clerk looks it up.
    const QString interrupted = JournalTakeInterruptedBookings();
    TellInterruptedBookings(interrupted);
    // Rows of a booking whose write was cut off are listed to be checked; a note left for want of
    // the journal has the list say that rows may be missing.
    if (!interrupted.isEmpty() || JournalBookingsLeft()) Load_MDB_적립_사용();
    // Nobody signed in: the poll would ask with an empty login.
    if (!gLoginID.isEmpty()) Loop_Timer->start();
    DoEvents();
    txt검색어->setFocus();
}

void frm적립사용::TellInterruptedBookings(const QString& text) {
    if (text.isEmpty()) return;
    // Logged before the message opens, so the record is there even if the program ends while the
    // message is on the screen.
    LogWriteLines(QStringLiteral("E)") + kScreen + QStringLiteral("->계산완료 중에 종료된 거래\r\n") + LogEscaped(text));
    ShowMessage(text, this);
}

void frm적립사용::TellDroppedKeys() {
    if (m_droppedNotice.isEmpty()) return;
    // A running command may still write the message line and would overwrite the notice, so the
    // timer tries again until the screen is free.
    if (IsBusy()) {
        m_scanNotice->start();
        return;
    }
    // Taking the text also empties the member, so a later timer tick finds nothing and doesn't
    // show the notice twice.
    lbl메시지->setText(std::exchange(m_droppedNotice, QString()));
    lbl메시지->setStyleSheet(QStringLiteral("color: %1;").arg(kPreviewMismatchColour.name()));
}

void frm적립사용::Form_Deactivate() {
    if (Loop_Timer) Loop_Timer->stop();
}

bool frm적립사용::OnEnterKey(QWidget* focus) {
    const BusyScope busy(*this);
    if (focus == txt검색어) {
        CMD_Click(10);
        return true;
    }
    const int f = FieldOf(focus);
    if (f >= 1) {
        // Field 6 is the confirmation box. Enter starts the check in barcode mode alone; an SMS
        // code is checked by txt입력_Change at its fifth character. In the other input boxes Enter
        // is swallowed without effect.
        if (f == 6 && m_ConfirmType == 1) 바코드_확인();
        return true;
    }
    return false;
}

// Numbers the boxes as m_InputIndex does: 0 for the search box, 1 to 6 for txt입력[0] to txt입력[5].
// Other objects give -1, which the callers drop with their tests for f >= 1.
int frm적립사용::FieldOf(QObject* o) const {
    if (o == txt검색어) return 0;
    for (int i = 0; i < 6; ++i)
        if (o == txt입력[i]) return i + 1;
    return -1;
}

bool frm적립사용::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const int f = FieldOf(o);
        // Keeps the keypad aimed at the box that has the focus, whether it came by mouse, Tab or
        // setFocus.
        if (f >= 1) txt입력_GotFocus(f - 1);
    } else if (e->type() == QEvent::MouseButtonPress && o == txt검색어) {
        txt검색어_Click();
    }
    // The branches above only take note of the event; it still goes on to the base class.
    return ScreenBase::eventFilter(o, e);
}

// ---- commands ---------------------------------------------------------------------------------

void frm적립사용::RunCommand(int i) {
    switch (i) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8: Cmd회원대화상자(i); break;
    case 9: Cmd회원탈퇴(); break;
    case 10: Cmd검색(); break;
    case 11: Cmd인증번호전송(); break;
    case 12: Cmd계산완료(); break;
    case 14: Cmd날짜검색(); break;
    case 15: Cmd사용취소(); break;
    case 16:
    case 17:
    // 16, 17 and 18 become the modes 0, 1 and 2, the index of kModes. 토글_인증버튼 uses the same offset
    // to mark the button.
    case 18: Cmd인증방식(i - 16); break;
    case 19:
    // 19 becomes kind 0, points, and 20 becomes kind 1, coupon.
    case 20: Cmd사용종류(i - 19); break;
    default: break;  // 6 and 13 have no action
    }
}

void frm적립사용::Cmd검색() {
    // A search that failed is not "no member": the card stays, no registration is offered.
    if (!Load_회원검색(false)) return;
    // The search has already emptied its box, so the text is taken from the copy it left in
    // txt검색어Tag.
    const QString searched = txt검색어Tag;
    // With an empty search box no request was sent and the grid still holds the previous hits: a
    // single member is loaded again, a longer list is opened again.
    const int hits = SPR[0]->MaxRows();
    if (hits == 1) {
        // Goes back to using points, which also drops a coupon chosen for the previous member.
        CMD_Click(19);
        // The input line is cleared first: emptying a filled box runs the preview, which writes
        // the message line, and Clear_회원정보 then wipes that line. In the other order the text would
        // remain.
        Clear_입력();
        Clear_회원정보();
        // Has to follow Clear_회원정보, which empties m_CheckNum.
        m_CheckNum = SPR[0]->Text(1, 1);
        const bool loaded = LoadMemberCard(m_CheckNum);
        fr검색리스트->hide();
        // A barcode of a member whose card could not be read is checked for nobody.
        if (loaded && LooksLikeMemberBarcode(searched)) {
            // The barcode that found the member also serves as the confirmation, so the mode
            // changes to barcode and the scan goes into the confirmation box. The stored setting
            // is not written.
            m_ConfirmType = 1;
            토글_인증버튼(true);
            txt입력[5]->setText(searched);
            // Checked directly, because setText brings no Enter key and the change handler checks
            // codes in SMS mode alone.
            if (MVK_인증확인(1, m_CheckNum, txt입력[5]->text())) {
                ShowConfirmMessage(lbl인증메시지, QStringLiteral("인증 되었습니다."));
            } else {
                ShowConfirmMessage(lbl인증메시지, QStringLiteral("인증에 실패했습니다."));
                ShowMessage(QStringLiteral("인증에 실패했습니다!"), this);
            }
            DoEvents();
            // Moves the focus on to the amount, as 토글_인증버튼(true) had put it on the points box.
            txt입력[0]->setFocus();
        }
    } else if (hits > 1) {
        // Nothing is loaded yet; the card stays as it is until a click in column 7 of a row
        // reaches SPR_Click.
        fr검색리스트->show();
        fr검색리스트->raise();
    } else if (searched.size() >= 10) {
        // A search for 01012345678 without a hit clears the screen and goes on to registration. A
        // short one such as 5678 does nothing more and leaves the card alone.
        Clear_입력();
        Clear_회원정보();
        회원등록_연결(searched);
    }
}

void frm적립사용::Cmd인증방식(int mode) {
    m_ConfirmType = mode;
    토글_인증버튼(true);
}

void frm적립사용::Cmd사용종류(int kind) {
    // Points and a coupon exclude each other: choosing points unticks the coupon here, and
    // choosing a coupon clears the points box in cob쿠폰_Click.
    if (kind == 0) Select쿠폰(0);
    m_UseKind = kind;
    토글_인증버튼(true);
}

// ---- resets -----------------------------------------------------------------------------------

void frm적립사용::Clear_회원정보() {
    // The member number goes together with the card, so callers that load a member set m_CheckNum
    // after this call.
    m_CheckNum.clear();
    ClearCounterValues();
    for (QLabel* l : {lbl이름, lbl성별, lbl생일, lbl전화, lbl총포인트, lblSNS적립, lbl추천적립, lbl소멸포인트, lbl구매포인트,
                      lbl최초방문, lbl최종방문, lbl총방문수, lbl보유쿠폰, lbl소멸쿠폰, lbl회원등급})
        l->clear();
    txt메모->clear();
    for (QCheckBox* c : {Check1, Check2, Check3, Check4}) c->setChecked(false);
    // Nothing of the previous member stays: coupons, the code's outcome, the preview, the pick.
    SPR[1]->SetMaxRows(0);
    // The coupon rows are removed beforehand, so Select쿠폰(0) finds no tick and starts no preview
    // from a half-cleared card.
    cob쿠폰->clear();
    cob쿠폰->addItem(QStringLiteral("사용 않음"));
    Select쿠폰(0);
    ShowConfirmMessage(lbl인증메시지, ConfirmInstruction());
    lbl메시지->clear();
    ForgetJournalPick();
}

QString frm적립사용::ConfirmInstruction() const {
    if (m_CardReadFailed) return QString::fromUtf8(kCodeNeedsMemberLine);
    // Anything but 1 or 2 counts as mode 0, which keeps the index within kModes.
    const int mode = (m_ConfirmType == 1 || m_ConfirmType == 2) ? int(m_ConfirmType) : 0;
    return QString::fromUtf8(kModes[mode].instruction);
}

void frm적립사용::KeepCodeOff(bool off) {
    // Set before the last line, where ConfirmInstruction reads it. txt입력_Change and 바코드_확인 test
    // the flag as well, so a code written by the program isn't checked either.
    m_CardReadFailed = off;
    KeepCommandOff(CMD(11), off, QString::fromUtf8(kCodeNeedsMember));
    txt입력[5]->setReadOnly(off);
    txt입력[5]->setStyleSheet(off ? QStringLiteral("background: rgb(224, 224, 224);") : QString());
    ShowConfirmMessage(lbl인증메시지, ConfirmInstruction());
}

void frm적립사용::ForgetJournalPick() {
    // Rows count from 1, so 0 means no pick; EnableAfterCommand then keeps the cancel button off.
    m_PickedJournalRow = 0;
    CMD(15)->SetCaption(QStringLiteral("취 소"));
    CMD(15)->setEnabled(false);
}

bool frm적립사용::EnableAfterCommand(int i) {
    // A cancellation reloads the day list, which forgets the pick it acted on.
    return i != 15 || m_PickedJournalRow > 0;
}

void frm적립사용::Clear_입력() {
    for (QLineEdit* t : txt입력) t->clear();
    for (QLabel* l : lbl입력) l->clear();
    m_NewInput = true;
    // Field 1 is the amount box. It is set here as well because no focus event comes when that box
    // already has the focus.
    m_InputIndex = 1;
    DoEvents();
    txt입력[0]->setFocus();
}

// ---- confirmation mode and input line ---------------------------------------------------------

bool frm적립사용::토글_인증버튼(bool focus) {
    return Trap(kScreen, QStringLiteral("토글_인증버튼"), [&] {
        // Face 4 marks the chosen button, face 1 the others.
        for (int i = 19; i <= 20; ++i) CMD(i)->ShowFace(i - 19 == m_UseKind ? 4 : 1);
        for (int i = 16; i <= 18; ++i) CMD(i)->ShowFace(i - 16 == m_ConfirmType ? 4 : 1);
        fra포인트입력->setVisible(m_UseKind == 0);
        fra쿠폰입력->setVisible(m_UseKind != 0);
        const int mode = (m_ConfirmType == 1 || m_ConfirmType == 2) ? int(m_ConfirmType) : 0;
        const ModeLook& look = kModes[mode];
        // Both frames are moved, the hidden one too, so a later change between points and coupon
        // finds it in place.
        fra포인트입력->move(look.frameX, look.frameY);
        fra쿠폰입력->move(look.frameX, look.frameY);
        if (mode == 2) {
            fra인증입력->hide();
        } else {
            fra인증입력->move(look.confirmX, look.confirmY);
            fra인증입력->show();
        }
        lbl인증메시지->move(kMessageX, look.messageY);
        ShowConfirmMessage(lbl인증메시지, ConfirmInstruction());
        lbl인증->setText(QString::fromUtf8(look.caption));
        // The send button belongs to the SMS mode; in the other modes there is no code to send.
        CMD(11)->setVisible(mode == 0);
        // The points box also becomes the keypad's target through txt입력_GotFocus. The coupon list
        // has no number in FieldOf, so there the keypad keeps its last field.
        if (focus) {
            DoEvents();
            if (m_UseKind != 0)
                cob쿠폰->setFocus();
            else
                txt입력[4]->setFocus();
        }
    });
}

void frm적립사용::txt입력_Change(int index) {
    // Writes made by this handler send textChanged again; without this test they would start the
    // split anew for each box.
    if (m_EventPrevent) return;
    const BusyScope busy(*this);
    if (index == 0) {
        m_EventPrevent = true;
        const QString amount = txt입력[0]->text();
        // A new amount replaces the earlier split: 30,000 with index 1 goes to the card box as
        // typed, while cash and cash receipt become empty.
        if (m_AutoInputIndex == 0) {
            txt입력[1]->setText(amount);
            txt입력[2]->clear();
        } else if (m_AutoInputIndex == 1) {
            txt입력[1]->clear();
            txt입력[2]->setText(amount);
        }
        txt입력[3]->clear();
        DoEvents();
        m_EventPrevent = false;
    } else if (index >= 1 && index <= 3) {
        m_EventPrevent = true;
        qint32 v[6];
        // v has the same positions as txt입력, and index tells SplitPayment which part was edited.
        // The results are written back as plain numbers, so a part of nothing reads 0.
        for (int i = 0; i < 6; ++i) v[i] = CounterLong(txt입력[i]->text());
        const PaymentParts p = SplitPayment(index, v);
        txt입력[1]->setText(QString::number(p.cash));
        txt입력[2]->setText(QString::number(p.card));
        txt입력[3]->setText(QString::number(p.cashReceipt));
        DoEvents();
        m_EventPrevent = false;
    } else if (index == 5 && m_ConfirmType == 0 && txt입력[5]->text().size() == 5 && !m_CardReadFailed) {
        // The check starts by itself when the fifth character arrives. The code is copied because
        // a failure clears the box.
        const QString code = txt입력[5]->text();
        if (MVK_인증확인(0, m_CheckNum, code)) {
            ShowConfirmMessage(lbl인증메시지, QStringLiteral("인증 되었습니다."));
            ShowMessage(QStringLiteral("인증 되었습니다."), this);
        } else {
            ShowConfirmMessage(lbl인증메시지, QStringLiteral("인증에 실패했습니다. (") + code + QStringLiteral(")"));
            // This clear runs the handler once more with an empty box, which skips the check and
            // just updates the preview.
            txt입력[5]->clear();
            ShowMessage(QStringLiteral("인증에 실패했습니다!"), this);
        }
    }
    // Reached for the points and code boxes too, so the preview follows whichever box changed.
    마일리지_계산();
    m_EventPrevent = false;
}

void frm적립사용::바코드_확인() {
    // Fewer than 16 characters are taken as an unfinished scan and ignored without a message.
    // After a failed check the barcode stays in the box, unlike an SMS code.
    if (txt입력[5]->text().size() < 16 || m_CardReadFailed) return;
    const BusyScope busy(*this);
    if (MVK_인증확인(1, m_CheckNum, txt입력[5]->text())) {
        ShowConfirmMessage(lbl인증메시지, QStringLiteral("인증 되었습니다."));
        ShowMessage(QStringLiteral("인증 되었습니다."), this);
    } else {
        ShowConfirmMessage(lbl인증메시지, QStringLiteral("인증에 실패했습니다."));
        ShowMessage(QStringLiteral("인증에 실패했습니다!"), this);
    }
}

void frm적립사용::txt입력_GotFocus(int index) {
    // Entering a box lifts m_EventPrevent. Code that moves the focus while it writes controls
    // loses its protection at that moment.
    m_EventPrevent = false;
    m_InputIndex = index + 1;
}

void frm적립사용::txt검색어_Click() {
    m_EventPrevent = false;
    // Field 0 sends the following keypad digits to the search box.
    m_InputIndex = 0;
}

void frm적립사용::chk기본입력_Click(int index) {
    if (m_EventPrevent) return;
    // The choice counts from the next change of the amount; what is already split stays as it is.
    m_AutoInputIndex = index;
    SaveSetting(QStringLiteral("Zorvel"), QStringLiteral("MVK_Input"), QStringLiteral("AutoInputIndex"), QString::number(index));
    EventPrevent guard(*this);
    // A click on the ticked box would untick it. Setting both again keeps exactly one ticked, as
    // radio buttons do.
    for (int i = 0; i < 2; ++i) chk기본입력[i]->setChecked(i == index);
}

// ---- coupons ----------------------------------------------------------------------------------

void frm적립사용::Select쿠폰(int index) {
    // The index has to be set first, because cob쿠폰_Click reads it from the list.
    cob쿠폰->setCurrentIndex(index);
    cob쿠폰_Click();
}

void frm적립사용::쿠폰_체크해제() {
    // Remembers whether a tick was really removed, so that a reset without a chosen coupon doesn't
    // run the preview.
    bool wasTicked = false;
    for (int r = 1; r <= SPR[1]->MaxRows(); ++r) {
        if (SPR[1]->Checked(8, r)) wasTicked = true;
        SPR[1]->SetChecked(8, r, false);
    }
    // The transaction values still name the coupon until the next calculation.
    if (wasTicked) 마일리지_계산();
}

void frm적립사용::cob쿠폰_Click() {
    // Entry k of the list belongs to grid row k, as entry 0 is "사용 않음". A value of 0, or -1 for an
    // empty list, means no coupon.
    const int k = cob쿠폰->currentIndex();
    if (k <= 0) {
        쿠폰_체크해제();
        return;
    }
    for (int r = 1; r <= SPR[1]->MaxRows(); ++r) SPR[1]->SetChecked(8, r, r == k);
    // Held while the boxes are written, so the preview runs once at the end instead of after each
    // write.
    m_EventPrevent = true;
    txt입력[4]->clear();
    // The sum is 64 bits wide because four 32-bit values may exceed 32 bits. If nothing has been
    // split yet, the amount counts as cash: 20,000 with empty parts puts 20,000 into the cash box,
    // while an entered card part is left alone.
    qint64 parts = 0;
    for (int i = 1; i <= 4; ++i) parts += CounterLong(txt입력[i]->text());
    if (parts == 0) txt입력[1]->setText(txt입력[0]->text());
    m_EventPrevent = false;
    마일리지_계산();
}

// ---- points preview ---------------------------------------------------------------------------

void frm적립사용::마일리지_계산() {
    PointsPreviewInputs in;
    in.amount = txt입력[0]->text();
    in.cash = txt입력[1]->text();
    in.card = txt입력[2]->text();
    in.cashReceipt = txt입력[3]->text();
    in.points = txt입력[4]->text();
    in.confirm = txt입력[5]->text();
    // The member's total comes from the label, so the card must be on the screen before the
    // preview can be right.
    in.totalPoints = lbl총포인트->text();
    in.rules = gMvkRules;
    const SpreadGrid& g = *SPR[1];
    in.coupons.reserve(g.MaxRows());
    for (int r = 1; r <= g.MaxRows(); ++r)
        in.coupons.push_back({g.Text(1, r), g.Text(2, r), g.Text(4, r), g.Text(5, r), g.Value(8, r)});
    // The leading :: calls the free function of the same name; without it the name would mean this
    // method. gMvkTx is passed along to take the transaction values.
    const PointsPreviewResult res = ::마일리지_계산(in, gMvkTx);
    lbl메시지->setText(res.line);
    // A result without a colour leaves the line in the colour it had.
    if (res.colour.isValid()) lbl메시지->setStyleSheet(QStringLiteral("color: %1;").arg(res.colour.name()));
    if (res.failed) LogError(kScreen, QStringLiteral("마일리지_계산"), res.failure, 6);
}

// ---- member card, coupons and search ----------------------------------------------------------

bool frm적립사용::Load_회원(const QString& memberNum) {
    const HttpReply reply = WithWait([&] {
        return PostLogged(QStringLiteral("Load_회원"), QString::fromLatin1(kMemberDetailPath), MemberDetailBody(memberNum));
    });
    const MemberRecord m = ReadMemberRecord(reply.text);
    // One of name and phone is enough to accept the record. If both are missing, the reply holds
    // no member, even when the exchange itself went well.
    if (!reply.ok() || (!m.name && !m.phone)) return CardLoadFailed(reply);
    ShowMemberCard(m, {lbl이름, lbl성별, lbl전화, lbl총포인트, lblSNS적립, lbl추천적립, lbl소멸포인트, lbl구매포인트, lbl최초방문,
                       lbl최종방문, lbl총방문수, lbl보유쿠폰, lbl소멸쿠폰, lbl회원등급, Check1, Check2, Check3, Check4});
    // A birthday or memo missing from the reply leaves the old text standing, so the callers empty
    // the card with Clear_회원정보 beforehand.
    if (m.birthday) lbl생일->setText(CounterBirthday(*m.birthday));
    if (m.memo) txt메모->setPlainText(MemoForDisplay(*m.memo));
    return true;
}

bool frm적립사용::Load_보유쿠폰(const QString& memberNum) {
    SpreadGrid& g = *SPR[1];
    cob쿠폰->clear();
    cob쿠폰->addItem(QStringLiteral("사용 않음"));
    // Drawing is off while the rows are filled; the failure exit below and the normal end both
    // have to turn it on again.
    g.SetReDraw(false);
    g.SetMaxRows(0);
    RequestBody body;
    // The field phonet carries the member number here.
    body.add(QStringLiteral("textType"), QStringLiteral("매장")).add(QStringLiteral("phonet"), memberNum);
    const HttpReply reply = WithWait(
        [&] { return PostLogged(QStringLiteral("Load_보유쿠폰"), QString::fromLatin1(kCouponRulesPath), body); });
    // Without the shop's rules the preview would work with another member's rates.
    if (!reply.ok() || !HasShopPointRules(reply.text)) {
        g.SetReDraw(true);
        return CardLoadFailed(reply);
    }
    const QVector<CounterCouponRow> rows = ReadCounterCoupons(reply.text);
    g.SetMaxRows(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const CounterCouponRow& c = rows[i];
        g.SetText(1, i + 1, c.num);
        g.SetText(2, i + 1, c.name);
        g.SetText(4, i + 1, c.discount);
        g.SetText(5, i + 1, c.saving);
        g.SetText(6, i + 1, c.gift);
        g.SetText(7, i + 1, c.period);
        // Added in the same order as the grid rows, after the entry "사용 않음", so list index and row
        // number stay equal; cob쿠폰_Click depends on it.
        cob쿠폰->addItem(c.name);
    }
    Select쿠폰(0);
    ComboDisplayNo2(this, cob쿠폰, 12);
    ReadShopPointRules(reply.text, gMvkRules);
    lbl입력[0]->setText(gMvk_PerCash + QStringLiteral("%"));
    lbl입력[1]->setText(gMvk_PerCard + QStringLiteral("%"));
    lbl입력[2]->setText(gMvk_PerCashCard + QStringLiteral("%"));
    // Uses the total that Load_회원 has just put on the card.
    const bool locked = PointsEntryLocked(gMvk_NeedPoint, lbl총포인트->text());
    txt입력[4]->setReadOnly(locked);
    txt입력[4]->setStyleSheet(locked ? QStringLiteral("background: rgb(224, 224, 224);") : QStringLiteral("background: white;"));
    // The member is read: codes are sent and checked again.
    if (m_CardReadFailed) KeepCodeOff(false);
    // Applied after KeepCodeOff(false), so for a member whose points are locked the send button
    // still ends up off.
    CMD(11)->setEnabled(!locked);
    txt입력[5]->setReadOnly(false);
    g.SetReDraw(true);
    if (g.MaxRows() > 0) g.SetActiveCell(2, 1);
    return true;
}

bool frm적립사용::CardLoadFailed(const HttpReply& reply) {
    // Comes before KeepCodeOff, which then writes the instruction line again for a card that
    // couldn't be read. It also empties m_CheckNum and drops a journal pick.
    Clear_회원정보();
    // The card is empty, not a member's: no code is sent for it, nor checked against it.
    KeepCodeOff(true);
    // An exchange that worked but brought no usable data gets a different message from one that
    // failed.
    ShowMessage(reply.ok() ? QStringLiteral("회원 정보를 받지 못했습니다!\r\n잠시후 다시 시도해주세요.")
                           : QStringLiteral("서버에 연결할 수 없습니다!"),
                this);
    // The fixed result lets the loaders return this call directly.
    return false;
}

// The order matters: the points lock in Load_보유쿠폰 needs the total shown by Load_회원. If the member
// can't be read, the coupons aren't requested.
bool frm적립사용::LoadMemberCard(const QString& memberNum) { return Load_회원(memberNum) && Load_보유쿠폰(memberNum); }

bool frm적립사용::Load_회원검색(bool searchWhenEmpty) {
    SpreadGrid& g = *SPR[0];
    bool answered = true;
    if (searchWhenEmpty || !txt검색어->text().isEmpty()) {
        // A single * passes the test for an empty box and is then sent as an empty search text.
        if (txt검색어->text() == QStringLiteral("*")) txt검색어->clear();
        // A scanned member barcode opens the member's points: no day log shows it.
        if (LooksLikeMemberBarcode(txt검색어->text())) AddLogSecret(txt검색어->text());
        g.SetMaxRows(0);
        g.SetReDraw(false);
        const HttpReply reply = WithWait([&] {
            return PostLogged(QStringLiteral("Load_회원검색"), QString::fromLatin1(kMemberSearchPath),
                              MemberSearchBody(txt검색어->text()));
        });
        answered = !MemberSearchFailed(reply);
        // A failed search gives no rows, so hits of the previous search don't remain in the list.
        const QVector<MemberListRow> rows = answered ? ReadMemberListRows(reply.text) : QVector<MemberListRow>();
        g.SetMaxRows(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const MemberListRow& m = rows[i];
            g.SetText(1, i + 1, m.num);
            g.SetText(2, i + 1, m.name);
            g.SetText(3, i + 1, m.phone);
            g.SetText(4, i + 1, m.birthday);
            g.SetText(5, i + 1, m.sex);
            g.SetText(6, i + 1, m.memo);
            // The arrow marks the column whose click picks the member in SPR_Click.
            g.SetText(7, i + 1, QStringLiteral("←"));
        }
        // Sorting moves the rows away from the order of the reply, so a member has to be taken
        // from column 1 of the row, not by its position in rows.
        g.SortRows(4, true);
    }
    g.SetReDraw(true);
    if (g.MaxRows() > 0) g.SetActiveCell(2, 1);
    // The text is kept before the box is emptied; Cmd검색 needs it for the barcode check and the
    // registration.
    txt검색어Tag = txt검색어->text();
    txt검색어->clear();
    if (!answered) ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
    return answered;
}

// ---- grid clicks ------------------------------------------------------------------------------

void frm적립사용::SPR_Click(int grid, int col, int row) {
    const BusyScope busy(*this);
    Trap(kScreen, QStringLiteral("SPR_Click"), [&] {
        SpreadGrid& g = *SPR[grid];
        // Clicks on the headers or outside the filled rows have no cell to work on.
        if (row < 1 || row > g.MaxRows() || col < 1 || col > g.MaxCols()) return;
        DoEvents();
        // Only the arrow column picks a member; a click elsewhere in the hit list just moves the
        // active cell.
        if (grid == 0 && col == 7) {
            g.SetActiveCell(col, row);
            Clear_입력();
            Clear_회원정보();
            m_CheckNum = g.Text(1, row);
            LoadMemberCard(m_CheckNum);
            fr검색리스트->hide();
        } else if (grid == 2 && col == 5) {
            g.SetActiveCell(col, row);
            const QString kind = g.Text(6, row);
            // Another member's phone must not stay on the card (code resend, SMS dialog).
            Clear_회원정보();
            // Set after Clear_회원정보, whose ForgetJournalPick puts it back to 0.
            m_PickedJournalRow = row;
            m_CheckNum = g.Text(7, row);
            QString caption = QStringLiteral("취 소");
            if (kind == QStringLiteral("0"))
                caption = QStringLiteral("적립 취소");
            else if (kind == QStringLiteral("1"))
                caption = QStringLiteral("사용 취소");
            else if (kind == QStringLiteral("2"))
                caption = QStringLiteral("쿠폰 취소");
            CMD(15)->SetCaption(caption);
            // Kinds 0, 1 and 2 can be cancelled; from 3 on the button stays off.
            CMD(15)->setEnabled(CounterLong(kind) < 3);
            // Loaded after the pick and the button are set: if the load fails, CardLoadFailed
            // clears the card and with it the pick, so no cancellation is offered for a member
            // that couldn't be read.
            LoadMemberCard(m_CheckNum);
            // The input line stays: its figures are worked out again for this member, so a
            // completion books what the preview shows.
            bool typed = false;
            // Looks at the amount, the parts and the points; a confirmation code alone is no
            // reason to recalculate.
            for (int i = 0; i <= 4; ++i) typed = typed || !txt입력[i]->text().isEmpty();
            if (typed) 마일리지_계산();
            fr검색리스트->hide();
        } else if (grid == 2) {
            // Keep the picked row current: the cancel command works on it with m_CheckNum.
            if (m_PickedJournalRow >= 1 && m_PickedJournalRow <= g.MaxRows())
                g.SetActiveCell(5, m_PickedJournalRow);
            else
                g.clearSelection();
        } else {
            g.SetActiveCell(col, row);
        }
    });
}

// ---- keypad -----------------------------------------------------------------------------------

void frm적립사용::PAD_Click(int k) {
    CmdPanel* key = PAD[k];
    LogWrite(QStringLiteral("PAD_Click Start PAD(") + QString::number(k) + QStringLiteral(").Enabled := ") +
             (key->isEnabled() ? QStringLiteral("True") : QStringLiteral("False")));
    // A key is disabled while its press is being handled, so a second press arriving meanwhile is
    // dropped here.
    if (!key->isEnabled()) return;
    const BusyScope busy(*this);
    key->setEnabled(false);
    LogWrite(QStringLiteral("PAD_Click NextStep"));
    Trap(kScreen, QStringLiteral("PAD_Click"), [&] {
        const int f = int(m_InputIndex);
        // An index outside 0 to 6 gives no box; the digit and backspace branches test for that
        // before they write.
        QLineEdit* F = f == 0 ? txt검색어 : (f >= 1 && f <= 6 ? txt입력[f - 1] : nullptr);
        auto focusEnd = [](QLineEdit* e) {
            e->setCursorPosition(e->text().size());
            e->setFocus();
        };
        if (k <= 11) {
            // setText writes into a read-only box too, so the lock on the points or code box has
            // to be tested here.
            if (F && !(f >= 1 && F->isReadOnly())) F->setText(KeypadDigitText(k, f, F->text(), m_NewInput));
            m_NewInput = false;
            if (F) focusEnd(F);
        } else if (k == 12) {
            // The key 010 goes to the search box whichever field was active, and replaces what
            // stood there.
            m_InputIndex = 0;
            txt검색어->setText(QStringLiteral("010"));
            m_NewInput = false;
            focusEnd(txt검색어);
        } else if (k == 13) {
            if (F) {
                F->setText(KeypadBackspaceText(f, F->text()));
                focusEnd(F);
            }
        } else if (k == 14) {
            m_InputIndex = KeypadNextField(f, !txt입력[5]->isHidden());
            const int n = int(m_InputIndex);
            focusEnd(n == 0 ? txt검색어 : txt입력[n - 1]);
        } else if (k == 15) {
            if (f >= 2 && f <= 5 && F && !F->isReadOnly()) {
                // Works in fields 2 to 5. In field 3 the card box gets the amount and boxes 1 and
                // 3 are cleared; for the points, field 5, the payment parts are not cleared. The
                // change handler isn't held off, so a changed box also goes through txt입력_Change.
                F->setText(txt입력[0]->text());
                if (f <= 4)
                    for (int i = 1; i <= 3; ++i)
                        if (i != f - 1) txt입력[i]->clear();
                focusEnd(F);
                마일리지_계산();
            }
        }
    });
    if (HasShadow()) picShadow()->hide();
    // Pairs with the disabling above; a new early return between the two would leave the key dead.
    key->setEnabled(true);
}
