/*
 * Builds a form of five tab panes for SNS events, SNS requests, referral settings, coupons and the
 * first sign-up event, and routes its buttons, grids and keys. The constructor builds every
 * control and then runs Form_Load; the first tab is opened later, on activation. A button number
 * reaches RunCommand, which either switches panes through ShowTab or starts a load or save, while
 * a click in a grid's last column loads that record. The panes share the current tab, the selected
 * record number and the flag that tells whether the coupon pick lists were filled. Controls must
 * exist before Form_Load, which moves some of them onto each other.
 */
#include "policy/ui/frm_point_coupon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "platform/ui/spread_grid.h"
#include "foundation/lib_winhttp.h"
#include "platform/utility_library.h"
#include "policy/ui/policy_lists.h"
#include "foundation/ui/main_window_link.h"

namespace {
// Names this form in its log and error lines as well as to the base class.
const QString kScreen = QStringLiteral("frm포인트쿠폰");
const QColor kCaption(80, 80, 80);
const QColor kTitle(23, 67, 155);
const QColor kAreaBorder(160, 160, 160);
const QColor kNoteRed(64, 0, 0);

struct TabInfo {
    const char* button;
    const char* title;
    const char* caption;
};
// The position in this table is also the tab number, the index of picFrame and the number of the
// tab's button, so a tab cannot be moved here alone.
const TabInfo kTabs[5] = {
    {"SNS 이벤트", "SNS 이벤트", "[ 포인트/쿠폰 - SNS 이벤트 ]"},
    {"SNS 신청관리", "SNS 신청관리", "[ 포인트/쿠폰 - SNS 신청관리 ]"},
    {"매장추천 설정", "매장추천 설정", "[ 포인트/쿠폰 - 매장추천 설정 ]"},
    {"쿠폰 설정", "쿠폰 설정", "[ 포인트/쿠폰 - 쿠폰 설정 ]"},
    {"첫 가입 이벤트", "첫 가입 이벤트 설정", "[ 포인트/쿠폰 - 첫 가입 이벤트 ]"},
};

const char* const kNote1 =
    "※. 매장추천은 고객이 지인에게 우리 매장을 추천하게 할 수 있으며, 추천받은 고객이 매장 방문 후 매출을 발생하는 조건으로";
const char* const kNote2 = "추천인과 추천 받은 고객에 대해 동시 또는 일부만 혜택을 설정할 수 있는 기능입니다.";

// The tables hold plain char literals with Korean text, which must be decoded as UTF-8. A Latin-1
// conversion would garble them.
QString U(const char* s) { return QString::fromUtf8(s); }

QFont Gulim() {
    // Called before the font is made, so the substitutions are in place when the face is looked
    // up.
    InstallFontSubstitutions();
    QFont f(QStringLiteral("굴림"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// Sets the widget's whole style sheet, so a later setStyleSheet on the same widget replaces this
// white instead of adding to it.
void WhiteBack(QWidget* w) { w->setStyleSheet(QStringLiteral("background: white;")); }
}  // namespace

// ---- building --------------------------------------------------------------------------------

namespace {
// Builders of the panes' rows: a framed box with its caption strip at the left.
class PaneBuilder {
public:
    // A builder lives only as long as the function that fills a pane. It owns none of the widgets;
    // they belong to their Qt parents and outlive it.
    PaneBuilder(ScreenBase& s, QWidget* pane) : m_s(s), m_pane(pane) {}

    QFrame* Area(int x, int y, int w, int h) {
        QFrame* f = m_s.AddFramePanel(x, y, w, h, Qt::white, kAreaBorder, m_pane);
        // Puts the area beneath its siblings, so it cannot cover controls of the pane that were
        // created before it.
        f->lower();
        return f;
    }
    QLabel* Title(const QString& text, int x, int y, int w, int h) {
        QFrame* f = m_s.AddFramePanel(x, y, w, h, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), m_pane);
        // The label's position is relative to its frame, so it starts at 0, 0 and fills the frame.
        QLabel* l = m_s.AddLabel(text, 0, 0, w, h, 12, kTitle, Qt::AlignCenter, f);
        l->setObjectName(QStringLiteral("lblTitle"));
        return l;
    }
    // The caption strip is as high as the row unless stripH says otherwise.
    QFrame* Row(const QString& caption, int x, int y, int w, int h, int labelW = 80, int stripH = 0) {
        QFrame* f = m_s.AddFramePanel(x, y, w, h, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), m_pane);
        // By default the strip leaves 4 pixels above and below: a row of 37 gets a strip of 29,
        // the height of a text box. A given stripH leaves room under the strip, for instance for
        // buttons.
        const int sh = stripH > 0 ? stripH : h - 8;
        QFrame* strip = m_s.AddFramePanel(4, 4, labelW, sh, QColor(0xEE, 0xF0, 0xF4), QColor(), f);
        // A copy, because replace changes its string. Captions such as "상 품\r\n지 급" bring CR LF,
        // and the label gets a plain line feed.
        QString t = caption;
        m_s.AddLabel(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 0, 0, labelW, sh, 11.25, kCaption, Qt::AlignCenter,
                     strip);
        return f;
    }
    QLabel* Label(QWidget* in, const QString& text, int x, int y, int w, int h, const QColor& c = kCaption,
                  Qt::Alignment a = Qt::AlignCenter) {
        return m_s.AddLabel(text, x, y, w, h, 11.25, c, a, in);
    }
    QLineEdit* Text(QWidget* in, const char* name, int x, int y, int w, int h = 29) {
        QLineEdit* e = m_s.AddTextBox(x, y, w, h, 12, Qt::AlignLeft | Qt::AlignVCenter, in);
        e->setObjectName(U(name));
        return e;
    }
    QPlainTextEdit* Memo(QWidget* in, const char* name, int x, int y, int w, int h, bool gulim = true) {
        auto* m = new QPlainTextEdit(in);
        m->setObjectName(U(name));
        m->setGeometry(x, y, w, h);
        m->setFont(gulim ? Gulim() : ScreenFont(12));
        m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // The bar is always shown, so the width for wrapping does not change when a text grows
        // beyond the box.
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets Tab leave the box. Otherwise a plain text edit would take it as a character and the
        // keyboard could not move on.
        m->setTabChangesFocus(true);
        return m;
    }
    // Without items the list stays empty here and has to be filled later, as Form_Load does for
    // the benefits and the request kinds.
    QComboBox* Combo(QWidget* in, const char* name, int x, int y, int w, int h, const QStringList& items = {}) {
        auto* c = new QComboBox(in);
        c->setObjectName(U(name));
        c->setGeometry(x, y, w, h);
        c->setFont(ScreenFont(12));
        c->addItems(items);
        return c;
    }
    // Radio buttons with the same parent exclude each other, so each pair needs a row of its own.
    // Two pairs in one row would switch each other off.
    QRadioButton* Option(QWidget* in, const char* caption, const char* name, int x, int y, int w) {
        QRadioButton* o = m_s.AddOption(U(caption), x, y, w, 22, 11.25, in);
        o->setObjectName(U(name));
        WhiteBack(o);
        return o;
    }
    QCheckBox* Check(QWidget* in, const char* caption, const char* name, int x, int y, int w, int h = 22) {
        QCheckBox* c = m_s.AddCheckBox(U(caption), x, y, w, h, 11.25, in);
        c->setObjectName(U(name));
        WhiteBack(c);
        return c;
    }
    QFrame* Frame(QWidget* in, const char* name, int x, int y, int w, int h) {
        return Named(m_s.AddFramePanel(x, y, w, h, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3), in), name);
    }
    // Gives a frame of AddFramePanel its own name, keeping its look.
    static QFrame* Named(QFrame* f, const char* name) {
        // The style sheet addresses the frame by its object name, so the old name is read first
        // and replaced in the sheet before the rename. Renaming alone would leave the rule
        // pointing at nothing and the frame without its look. The trailing blank in the pattern
        // keeps a name from matching the beginning of a longer one.
        const QString old = f->objectName();
        const QString now = U(name);
        f->setStyleSheet(
            f->styleSheet().replace(QLatin1Char('#') + old + QLatin1Char(' '), QLatin1Char('#') + now + QLatin1Char(' ')));
        f->setObjectName(now);
        return f;
    }

private:
    ScreenBase& m_s;
    QWidget* m_pane;
};
}  // namespace

frm포인트쿠폰::frm포인트쿠폰(QWidget* parent) : ScreenBase(kScreen, parent) {
    // The layout comes first because Form_Load moves, fills and clears the controls it creates.
    BuildLayout();
    Form_Load();
}

frm포인트쿠폰::~frm포인트쿠폰() = default;

// A number outside 0 to 4 gives an empty caption instead of reading past the table.
QString frm포인트쿠폰::TabCaption(int tab) { return tab >= 0 && tab < 5 ? U(kTabs[tab].caption) : QString(); }

// Creates a numbered button through the form's AddCmd, so CMD(i) finds it, and then moves it into
// its pane. A button inside a frame such as fr처리 is hidden and shown together with that frame.
CmdPanel* frm포인트쿠폰::AddPaneCmd(int i, const QString& caption, QWidget* container, int x, int y, int w, int h) {
    CmdPanel* p = AddCmd(i, caption, x, y, w, h, 5);
    p->setParent(container);
    // setParent hides a widget and moves it to the corner of its new parent, so position and
    // visibility must be set again after it.
    p->setGeometry(x, y, w, h);
    p->setVisible(true);
    p->SetFontSize(12);
    return p;
}

// The five panes are built before the loops at the end, because those loops need all three grids
// and all sixteen buttons to exist.
void frm포인트쿠폰::BuildLayout() {
    resize(1022, 654);
    SetBackColor(QColor(238, 240, 244));
    SetKeyPreview(true);
    // Enter in a field sends the Tab first, then lets events run.
    SetEnterSendsFirst(true);
    for (int t = 0; t < 5; ++t) {
        // Tab buttons stand 200 pixels apart and are 195 wide: the first starts at 10 and the last
        // at 810, ending at 1005 within the form's 1022.
        AddCmd(t, U(kTabs[t].button), 10 + t * 200, 5, 195, 34, 6)->SetFontSize(12);
        auto* pane = new QFrame(this);
        pane->setObjectName(QStringLiteral("picFrame(%1)").arg(t));
        pane->setGeometry(0, 55, 1024, 600);
        pane->setFrameStyle(QFrame::NoFrame);
        pane->hide();
        picFrame[t] = pane;
    }
    BuildSnsEventPane();
    BuildSnsRequestPane();
    BuildReferralPane();
    BuildCouponPane();
    BuildFirstSignupPane();
    for (int g = 0; g < 3; ++g) {
        // The grid number is captured by value, so each handler keeps its own after the loop has
        // moved on.
        SPR[g]->Click = [this, g](int col, int row) { SPR_Click(g, col, row); };
        // The border gets the grid's own parent, so the grid's coordinates can be used for it
        // directly and it hides with the pane.
        BD[g] = new QFrame(SPR[g]->parentWidget());
        BD[g]->setObjectName(QStringLiteral("BD(%1)").arg(g));
        // The object name holds parentheses, which have to be escaped in a style selector. Without
        // the backslashes the rule would not match and no border would be drawn.
        BD[g]->setStyleSheet(QStringLiteral("QFrame#BD\\(%1\\) { border: 1px solid #a0a0a0; }").arg(g));
    }
    // Every panel's mouse-up gives all sixteen their resting faces.
    for (int i = 0; i <= 15; ++i) {
        CmdPanel* p = CMD(i);
        // A disabled button is left out, so its mouse-up does not change any faces.
        QObject::connect(p, &QAbstractButton::released, this, [this, p] {
            if (p->isEnabled()) ShowRestingFaces();
        });
    }
}

void frm포인트쿠폰::BuildSnsEventPane() {
    QWidget* pane = picFrame[0];
    PaneBuilder b(*this, pane);
    AddPaneCmd(5, QStringLiteral("SNS 추가"), pane, 15, 0, 309, 34);
    b.Title(U(kTabs[0].title), 15, 38, 309, 28);
    SPR[0] = new SpreadGrid(pane);
    SPR[0]->setObjectName(QStringLiteral("SPR(0)"));
    SPR[0]->setGeometry(16, 70, 307, 515);
    b.Area(335, 0, 666, 586);

    QFrame* r = b.Row(QStringLiteral("SNS명"), 345, 10, 400, 37);
    txtSNS명 = b.Text(r, "txtSNS명", 88, 4, 305);
    r = b.Row(QStringLiteral("진행여부"), 750, 10, 241, 37, 70);
    opt진행중 = b.Option(r, "진행중", "opt진행중", 80, 8, 72);
    opt진행중지 = b.Option(r, "진행중지", "opt진행중지", 155, 8, 82);
    r = b.Row(QStringLiteral("이벤트명"), 345, 50, 646, 37);
    txt이벤트명 = b.Text(r, "txt이벤트명", 88, 4, 552);
    r = b.Row(QStringLiteral("혜    택"), 345, 90, 300, 37);
    cob혜택 = b.Combo(r, "cob혜택", 88, 4, 206, 29);
    fr쿠폰 = PaneBuilder::Named(b.Row(QStringLiteral("쿠 폰"), 650, 90, 341, 37, 60), "fr쿠폰");
    cob쿠폰 = b.Combo(fr쿠폰, "cob쿠폰", 68, 4, 268, 29);
    // Built one row below fr쿠폰, where it overlaps the first memo row. Form_Load moves it onto
    // fr쿠폰, so both take the same place.
    fr지급 = PaneBuilder::Named(b.Row(QStringLiteral("지 급"), 650, 130, 341, 37, 60), "fr지급");
    txt지급 = b.Text(fr지급, "txt지급", 68, 4, 268);
    // Each entry holds the address of a member pointer, so the loop can create the box and store
    // it in the form in one go. The rows are 87 high and start 92 apart: 130, 222, 314, 406.
    struct {
        const char* caption;
        QPlainTextEdit** box;
        const char* name;
        int y;
    } memos[] = {{"키워드", &txt키워드, "txt키워드", 130},
                 {"참여방법", &txt참여방법, "txt참여방법", 222},
                 {"기타사항", &txt기타사항, "txt기타사항", 314},
                 {"평가방법", &txt평가방법, "txt평가방법", 406}};
    for (const auto& m : memos) {
        r = b.Row(U(m.caption), 345, m.y, 646, 87);
        *m.box = b.Memo(r, m.name, 88, 4, 553, 79);
    }
    r = b.Row(QStringLiteral(" URL 사용"), 345, 520, 300, 37);
    opt사용 = b.Option(r, "사용", "opt사용", 92, 8, 70);
    opt미사용 = b.Option(r, "미사용", "opt미사용", 165, 8, 80);
    AddPaneCmd(6, QStringLiteral("등 록"), pane, 855, 515, 134, 59);
    // This position is temporary as well: Form_Load moves button 7 onto button 6, so adding and
    // changing share one spot.
    AddPaneCmd(7, QStringLiteral("수 정"), pane, 855, 455, 134, 59);
    // Reading order of the fields.
    setTabOrder(txtSNS명, opt진행중);
    // The calls form a chain in which the second widget of one call is the first of the next. A
    // new field has to be linked in at both sides, or it breaks the order.
    setTabOrder(opt진행중, txt이벤트명);
    setTabOrder(txt이벤트명, cob혜택);
    setTabOrder(cob혜택, cob쿠폰);
    setTabOrder(cob쿠폰, txt지급);
    setTabOrder(txt지급, txt키워드);
    setTabOrder(txt키워드, txt참여방법);
    setTabOrder(txt참여방법, txt기타사항);
    setTabOrder(txt기타사항, txt평가방법);
    setTabOrder(txt평가방법, opt사용);
    // Only registers the handler. It runs when the user picks an item or when Choose is called.
    OnClick(cob혜택, [this] { cob혜택_Click(); });
}

void frm포인트쿠폰::BuildSnsRequestPane() {
    QWidget* pane = picFrame[1];
    PaneBuilder b(*this, pane);
    QFrame* r = b.Row(QStringLiteral("종 류"), 15, 0, 260, 34, 58);
    cobKind = b.Combo(r, "cobKind", 66, 3, 189, 28);
    OnClick(cobKind, [this] { cobKind_Click(); });
    b.Title(U(kTabs[1].title), 15, 38, 534, 28);
    SPR[1] = new SpreadGrid(pane);
    SPR[1]->setObjectName(QStringLiteral("SPR(1)"));
    SPR[1]->setGeometry(16, 70, 532, 515);
    b.Area(560, 0, 446, 586);

    r = b.Row(QStringLiteral("고객명"), 570, 10, 210, 37, 70);
    lbl고객명 = b.Label(r, QString(), 78, 4, 127, 29, Qt::black);
    lbl고객명->setObjectName(QStringLiteral("lbl고객명"));
    r = b.Row(QStringLiteral("현재상태"), 785, 10, 210, 37, 70);
    lbl현재상태 = b.Label(r, QString(), 78, 4, 127, 29, QColor(0, 0, 192));
    lbl현재상태->setObjectName(QStringLiteral("lbl현재상태"));
    r = b.Row(QStringLiteral("휴대번호"), 570, 50, 425, 37, 70);
    lbl휴대번호 = b.Label(r, QString(), 78, 4, 342, 29, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    lbl휴대번호->setObjectName(QStringLiteral("lbl휴대번호"));
    r = b.Row(QStringLiteral("요청사항"), 570, 90, 425, 62, 70);
    txt요청사항 = b.Memo(r, "txt요청사항", 78, 4, 342, 54);
    r = b.Row(QStringLiteral("U R L"), 570, 156, 425, 50, 70);
    txtURL = b.Memo(r, "txtURL", 78, 4, 342, 42);
    r = b.Row(QStringLiteral("혜    택"), 570, 210, 425, 56, 70);
    txt혜택 = b.Memo(r, "txt혜택", 78, 4, 342, 48);

    // The strip is limited to 60 so that it ends at 64, above the two buttons that start at 70
    // inside the same frame.
    fr처리 = PaneBuilder::Named(b.Row(QStringLiteral("전달사항"), 570, 270, 425, 137, 70, 60), "fr처리");
    txt전달사항 = b.Memo(fr처리, "txt전달사항", 78, 4, 342, 60);
    AddPaneCmd(8, QStringLiteral("처리중 처리"), fr처리, 20, 70, 189, 49);
    AddPaneCmd(9, QStringLiteral("채택 거절"), fr처리, 215, 70, 189, 49);
    // Form_Load moves this frame up onto fr처리. FramesFor offers the result only in F and N and the
    // processing only in S and Y, so the two are not wanted at once.
    fr처리결과 = PaneBuilder::Named(b.Row(QStringLiteral("지급결과"), 570, 410, 425, 137, 70), "fr처리결과");
    lbl지급결과 = b.Label(fr처리결과, QString(), 80, 6, 338, 125, Qt::black, Qt::AlignLeft | Qt::AlignTop);
    lbl지급결과->setObjectName(QStringLiteral("lbl지급결과"));
    lbl지급결과->setWordWrap(true);

    // Keeps its place below fr처리, because state Y can offer processing and completion together.
    fr완료 = b.Frame(pane, "fr완료", 570, 410, 425, 167);
    lbl완료제목 = b.Label(fr완료, QStringLiteral("전달사항"), 4, 4, 417, 24, QColor(0, 0, 192));
    lbl완료제목->setObjectName(QStringLiteral("lbl완료제목"));
    txt완료_전달사항 = b.Memo(fr완료, "txt완료_전달사항", 4, 30, 300, 65);
    // The points have a frame of their own inside fr완료, so they can be hidden for the other
    // benefits while the message and the button stay.
    B_fr포인트 = b.Frame(fr완료, "B_fr포인트", 310, 30, 111, 65);
    b.Label(B_fr포인트, QStringLiteral("포인트"), 0, 2, 111, 26);
    txt포인트 = b.Text(B_fr포인트, "txt포인트", 4, 31, 103);
    txt포인트->setFont(Gulim());
    AddPaneCmd(10, QStringLiteral("완료 처리"), fr완료, 110, 100, 209, 49);
    AllowDigitsOnly(txt포인트);
}

void frm포인트쿠폰::BuildReferralPane() {
    QWidget* pane = picFrame[2];
    PaneBuilder b(*this, pane);
    b.Area(80, 0, 871, 586);
    b.Title(U(kTabs[2].title), 95, 15, 720, 30);
    AddPaneCmd(11, QStringLiteral("적 용"), pane, 820, 15, 114, 69);
    QFrame* r = b.Row(QStringLiteral("진행여부"), 95, 50, 720, 37);
    opt진행 = b.Option(r, "진행중", "opt진행", 85, 4, 68);
    opt중지 = b.Option(r, "진행중지", "opt중지", 156, 4, 82);
    r = b.Row(QStringLiteral("이벤트명"), 95, 90, 840, 37);
    txt추천이벤트명 = b.Text(r, "txt추천이벤트명", 85, 4, 554);

    // Describes one person's row of controls. The double pointers are addresses of the form's
    // members, so the loop below fills those members and the handlers can use them later.
    struct Member {
        const char* caption;
        int y;
        QCheckBox** save;
        const char* saveName;
        QComboBox** unit;
        const char* unitName;
        QLineEdit** cash;
        const char* cashName;
        QLabel** unitCash;
        const char* unitCashName;
        QLineEdit** card;
        const char* cardName;
        QLabel** unitCard;
        const char* unitCardName;
        QCheckBox** coupon;
        const char* couponName;
        QComboBox** pick;
        const char* pickName;
    };
    const Member members[2] = {
        {"추천인\n지   급", 130, &chk추천인_적립적용, "chk추천인_적립적용", &cob적립방법1, "cob적립방법1", &txt추천인_현금,
         "txt추천인_현금", &lbl단위1, "lbl단위1", &txt추천인_카드, "txt추천인_카드", &lbl단위2, "lbl단위2", &chk추천인_쿠폰증정,
         "chk추천인_쿠폰증정", &cob추천인_쿠폰, "cob추천인_쿠폰"},
        {"피추천인\n지      급", 230, &chk피추천인_적립적용, "chk피추천인_적립적용", &cob적립방법2, "cob적립방법2",
         &txt피추천인_현금, "txt피추천인_현금", &lbl단위3, "lbl단위3", &txt피추천인_카드, "txt피추천인_카드", &lbl단위4,
         "lbl단위4", &chk피추천인_쿠폰증정, "chk피추천인_쿠폰증정", &cob피추천인_쿠폰, "cob피추천인_쿠폰"},
    };
    // Both rows are laid out by the same numbers, 97 high at 130 and 230. A change to a position
    // here affects the referrer and the referred customer alike.
    for (const Member& m : members) {
        r = b.Row(U(m.caption), 95, m.y, 840, 97);
        *m.save = b.Check(r, "적립 적용", m.saveName, 95, 14, 90);
        *m.unit = b.Combo(r, m.unitName, 190, 13, 114, 29, {QStringLiteral("가격 적립"), QStringLiteral("% 적립")});
        b.Label(r, QStringLiteral("현 금"), 318, 13, 72, 29);
        *m.cash = b.Text(r, m.cashName, 395, 13, 124);
        *m.unitCash = b.Label(r, QStringLiteral("원"), 522, 13, 24, 29, Qt::black);
        (*m.unitCash)->setObjectName(U(m.unitCashName));
        b.Label(r, QStringLiteral("카드(현금영수증)"), 548, 13, 130, 29);
        *m.card = b.Text(r, m.cardName, 680, 13, 124);
        *m.unitCard = b.Label(r, QStringLiteral("원"), 807, 13, 24, 29, Qt::black);
        (*m.unitCard)->setObjectName(U(m.unitCardName));
        *m.coupon = b.Check(r, "쿠폰 증정", m.couponName, 95, 55, 90);
        *m.pick = b.Combo(r, m.pickName, 190, 54, 334, 29);
        b.Label(r, QStringLiteral("※. 증정할 쿠폰은 쿠폰설정에서 하세요"), 555, 60, 280, 22, kNoteRed,
                Qt::AlignLeft | Qt::AlignVCenter);
    }
    r = b.Row(QStringLiteral("증정기간"), 95, 330, 350, 37, 72);
    cob증정기간 = b.Combo(r, "cob증정기간", 80, 4, 119, 29, {QStringLiteral("한번만"), QStringLiteral("일자")});
    txt증정일 = b.Text(r, "txt증정일", 205, 4, 49);
    lbl증정일 = b.Label(r, QStringLiteral("일간 증정"), 260, 12, 85, 22, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    lbl증정일->setObjectName(QStringLiteral("lbl증정일"));
    r = b.Row(QStringLiteral("안내문구"), 95, 370, 840, 152, 75);
    b.Label(r, QStringLiteral("추천 한 분"), 85, 14, 364, 22);
    txt추천인_혜택 = b.Memo(r, "txt추천인_혜택", 85, 39, 364, 104, false);
    b.Label(r, QStringLiteral("추천 받은 분"), 465, 14, 364, 22);
    txt피추천인_혜택 = b.Memo(r, "txt피추천인_혜택", 465, 39, 364, 104, false);
    b.Label(pane, U(kNote1), 195, 535, 780, 20, kCaption, Qt::AlignLeft | Qt::AlignVCenter);
    b.Label(pane, U(kNote2), 215, 555, 760, 20, kCaption, Qt::AlignLeft | Qt::AlignVCenter);

    // One handler serves both rows: 0 stands for the referrer, 1 for the referred customer.
    OnClick(cob적립방법1, [this] { cob적립방법_Click(0); });
    OnClick(cob적립방법2, [this] { cob적립방법_Click(1); });
    OnClick(cob증정기간, [this] { cob증정기간_Click(); });
    // Run once by hand, because adding items does not run the handler. It comes after the box and
    // label of the row have been created.
    cob증정기간_Click();
    // The unit is asked at each key, not when the filter is set, so switching to "% 적립" (index 1)
    // takes effect at once. The cash and card boxes of one person follow the same list.
    AddKeyFilter(txt추천인_현금, [this] { return cob적립방법1->currentIndex() == 1; });
    AddKeyFilter(txt추천인_카드, [this] { return cob적립방법1->currentIndex() == 1; });
    AddKeyFilter(txt피추천인_현금, [this] { return cob적립방법2->currentIndex() == 1; });
    AddKeyFilter(txt피추천인_카드, [this] { return cob적립방법2->currentIndex() == 1; });
    AllowDigitsOnly(txt증정일);
}

void frm포인트쿠폰::BuildCouponPane() {
    QWidget* pane = picFrame[3];
    PaneBuilder b(*this, pane);
    b.Title(U(kTabs[3].title), 11, 0, 609, 26);
    SPR[2] = new SpreadGrid(pane);
    SPR[2]->setObjectName(QStringLiteral("SPR(2)"));
    SPR[2]->setGeometry(11, 30, 607, 555);
    AddPaneCmd(12, QStringLiteral("쿠폰 등록"), pane, 630, 0, 379, 34);

    QFrame* r = b.Row(QStringLiteral("진행여부"), 630, 45, 380, 37);
    optA진행중 = b.Option(r, "진행중", "optA진행중", 95, 8, 80);
    optA진행중지 = b.Option(r, "진행중지", "optA진행중지", 185, 8, 90);
    r = b.Row(QStringLiteral("쿠폰명"), 630, 90, 380, 67);
    txtA쿠폰명 = b.Memo(r, "txtA쿠폰명", 88, 4, 288, 59);
    r = b.Row(QStringLiteral("할 인"), 630, 165, 380, 87);
    chkA할인적용 = b.Check(r, "적용", "chkA할인적용", 90, 10, 58);
    cobA할인 = b.Combo(r, "cobA할인", 150, 6, 112, 29, {QStringLiteral("가격 할인"), QStringLiteral("% 할인")});
    txtA할인 = b.Text(r, "txtA할인", 266, 6, 82);
    txtA할인->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblA할인 = b.Label(r, QStringLiteral("원"), 350, 6, 26, 29, Qt::black);
    lblA할인->setObjectName(QStringLiteral("lblA할인"));
    b.Label(r, QStringLiteral("안내문구"), 88, 48, 70, 27);
    txtA할인메모 = b.Text(r, "txtA할인메모", 160, 46, 216);
    r = b.Row(QStringLiteral("적 립"), 630, 260, 380, 46);
    chkA적립적용 = b.Check(r, "적용", "chkA적립적용", 90, 12, 58);
    cobA적립 = b.Combo(r, "cobA적립", 150, 8, 112, 29, {QStringLiteral("가격 적립"), QStringLiteral("% 적립")});
    txtA적립 = b.Text(r, "txtA적립", 266, 8, 82);
    txtA적립->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblA적립 = b.Label(r, QStringLiteral("원"), 350, 8, 26, 29, Qt::black);
    lblA적립->setObjectName(QStringLiteral("lblA적립"));
    r = b.Row(QStringLiteral("상 품\r\n지 급"), 630, 315, 380, 77);
    chkA상품증정 = b.Check(r, "적용", "chkA상품증정", 90, 10, 58);
    b.Label(r, QStringLiteral("상품명"), 88, 42, 70, 27);
    txtA상품메모 = b.Text(r, "txtA상품메모", 160, 40, 216);
    r = b.Row(QStringLiteral("사 용\r\n기 한"), 630, 400, 380, 87);
    cobA사용기한 = b.Combo(r, "cobA사용기한", 88, 8, 130, 29);
    const QStringList periods = coupon_policy::PeriodItems();
    // Each item carries its period code as data beside the visible text, so the code can be read
    // from the item itself.
    for (int i = 0; i < periods.size(); ++i) cobA사용기한->addItem(periods[i], coupon_policy::PeriodCodeOfItem(i));
    // Captures r by reference and puts the date box into the row r points to at the time of the
    // call. Both calls must therefore stand before r is given another row.
    auto picker = [&](const char* name, int x) {
        auto* d = new QDateEdit(r);
        d->setObjectName(U(name));
        d->setGeometry(x, 46, 130, 29);
        d->setFont(ScreenFont(12));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    기간A1 = picker("기간A1", 88);
    b.Label(r, QStringLiteral("~"), 220, 46, 24, 29, Qt::black);
    기간A2 = picker("기간A2", 246);
    // This caption doubles as the pane's mode: RunCommand registers a new coupon while it reads
    // exactly "등 록", blank included, and otherwise changes an existing one.
    AddPaneCmd(13, QStringLiteral("등 록"), pane, 630, 500, 184, 49);
    AddPaneCmd(14, QStringLiteral("삭 제"), pane, 825, 500, 184, 49);

    OnClick(cobA할인, [this] { cobA할인_Click(); });
    OnClick(cobA적립, [this] { cobA적립_Click(); });
    OnClick(cobA사용기한, [this] { cobA사용기한_Click(); });
    // As in the referral pane, the choice between amount and percentage is read at each key.
    AddKeyFilter(txtA할인, [this] { return cobA할인->currentIndex() == 1; });
    AddKeyFilter(txtA적립, [this] { return cobA적립->currentIndex() == 1; });
}

void frm포인트쿠폰::BuildFirstSignupPane() {
    QWidget* pane = picFrame[4];
    PaneBuilder b(*this, pane);
    b.Area(80, 0, 871, 586);
    b.Title(U(kTabs[4].title), 95, 15, 720, 30);
    AddPaneCmd(15, QStringLiteral("적 용"), pane, 820, 15, 114, 69);
    QFrame* r = b.Row(QStringLiteral("진 행  여 부"), 95, 50, 720, 37, 122);
    optE진행 = b.Option(r, "진행중", "optE진행", 130, 4, 68);
    optE중지 = b.Option(r, "진행중지", "optE중지", 201, 4, 82);
    r = b.Frame(pane, "frE포인트", 95, 90, 840, 37);
    chkE포인트지급 = b.Check(r, "포인트 지급", "chkE포인트지급", 15, 5, 110, 27);
    // Replaces the white background that Check has just set, so it has to come after that call.
    chkE포인트지급->setStyleSheet(QStringLiteral("background: rgb(247, 247, 247);"));
    txtE포인트 = b.Text(r, "txtE포인트", 130, 4, 89);
    AllowDigitsOnly(txtE포인트);
    b.Label(r, QStringLiteral("P"), 225, 8, 20, 22, Qt::black);
    r = b.Frame(pane, "frE쿠폰", 95, 130, 840, 37);
    chkE쿠폰지급 = b.Check(r, "쿠폰 지급", "chkE쿠폰지급", 15, 5, 110, 27);
    chkE쿠폰지급->setStyleSheet(QStringLiteral("background: rgb(247, 247, 247);"));
    cobE쿠폰 = b.Combo(r, "cobE쿠폰", 130, 4, 334, 29);
    b.Label(pane, U(kNote1), 195, 535, 780, 20, kCaption, Qt::AlignLeft | Qt::AlignVCenter);
    b.Label(pane, U(kNote2), 215, 555, 760, 20, kCaption, Qt::AlignLeft | Qt::AlignVCenter);
}

// ---- load and skin ---------------------------------------------------------------------------

void frm포인트쿠폰::Form_Load() {
    // Raised before the first Choose, because Choose runs the click handlers while the form is
    // still being filled. It is lowered after the trap and not inside it, so a step that fails in
    // between does not leave it raised.
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        TakeMainWindowIcon(this);
        // The client area is kept in twips and has to be divided into pixels for setGeometry.
        const int w = gMdiClientWidth / gTwipsPerPixelX, h = gMdiClientHeight / gTwipsPerPixelY;
        setGeometry(0, 0, w, h);
        // Must be set before the skin is read, since ShowRestingFaces takes the highlighted tab
        // from it.
        m_CurrentTab = QStringLiteral("0");
        Func_ReadSkin();
        for (QFrame* pane : picFrame) {
            pane->setGeometry(0, 55, 1024, 600);
            pane->hide();
        }
        // Draws the border one pixel outside the grid on every side: a grid at 16, 70 of 307 by
        // 515 gets a frame at 15, 69 of 309 by 517. It is lowered so that it does not cover the
        // grid.
        auto frame = [this](int g) {
            const QRect r = SPR[g]->geometry();
            BD[g]->setGeometry(r.x() - 1, r.y() - 1, r.width() + 2, r.height() + 2);
            BD[g]->lower();
        };
        frame(0);
        fr지급->move(fr쿠폰->pos());
        cob혜택->clear();
        cob혜택->addItems(sns_policy::BenefitItems());
        // Uses Choose so that the benefit's handler runs too; setting the index alone would not
        // call it.
        Choose(cob혜택, 0);
        CMD(7)->move(CMD(6)->pos());
        Clear_SNS이벤트();
        frame(1);
        fr처리->move(570, 270);
        // Depends on the line before, which puts fr처리 in its final place.
        fr처리결과->move(fr처리->pos());
        cobKind->clear();
        cobKind->addItems({QStringLiteral("대기+처리중"), QStringLiteral("대기"), QStringLiteral("처리중"),
                           QStringLiteral("처리완료"), QStringLiteral("채택불가"), QStringLiteral("전체")});
        Choose(cobKind, 0);
        Clear_SNS신청관리();
        frame(2);
        Clear_쿠폰설정();
        // Fills the coupon pick lists. If that does not succeed, ShowTab tries again when a pane
        // that sends a pick is opened.
        쿠폰_채우기();
    });
    m_EventPrevent = false;
}

void frm포인트쿠폰::SetUpGrids() {
    // Widths and headers must have the same number of entries for each grid: 4, 8 and 9. The first
    // entry belongs to the row header.
    const QList<int> widths[3] = {{35, 35, 215, 35}, {35, 35, 165, 60, 60, 80, 70, 35}, {35, 35, 140, 50, 60, 60, 120, 80, 35}};
    const QStringList headers[3] = {
        {QStringLiteral("NO"), QStringLiteral("AN"), QStringLiteral("SNS 이름"), QStringLiteral("수정")},
        {QStringLiteral("NO"), QStringLiteral("AN"), QStringLiteral("이벤트"), QStringLiteral("고객명"), QStringLiteral("상태"),
         QStringLiteral("접수일자"), QStringLiteral("지급"), QStringLiteral("수정")},
        {QStringLiteral("NO"), QStringLiteral("AN"), QStringLiteral("쿠폰명"), QStringLiteral("진행"), QStringLiteral("할인"),
         QStringLiteral("적립"), QStringLiteral("상품"), QStringLiteral("사용기간"), QStringLiteral("수정")}};
    for (int g = 0; g < 3; ++g) {
        GridLayout l;
        // The row header is not a data column, which leaves 3, 7 and 8. For the two SNS grids
        // these are the numbers of cells that EventListRows and RequestListCells deliver.
        l.cols = int(headers[g].size()) - 1;
        l.mode = GridMode::SingleRow;
        l.rowHeight = 40;
        l.headerHeight = 25;
        l.fontSize = 9;
        // Column 1 holds the record number. It is hidden from the user but still read by SPR_Click
        // to know which record to load.
        l.hidden = {1};
        l.headers = headers[g];
        l.widths = widths[g];
        // One code for each data column; the row header gets none.
        for (int c = 1; c <= l.cols; ++c) l.codes << 4;
        l.scheme = GridScheme::List41F;
        SetUpGrid(*SPR[g], l);
    }
}

// The grids are set up as part of the skin, so every reading of the skin also applies their layout
// again.
bool frm포인트쿠폰::Func_ReadSkin() {
    return SkinTrap([&] {
        ShowRestingFaces();
        ReadSkinCommon();
        SetUpGrids();
    });
}

void frm포인트쿠폰::ShowRestingFaces() {
    // The tab is kept as text. A text that is no number would give 0 and highlight the first tab.
    const int current = m_CurrentTab.toInt();
    for (int i = 0; i <= 15; ++i) {
        CmdPanel* p = CMD(i);
        if (!p) continue;
        // Buttons above 4 get face 5. Among the tabs, the current one gets 4 and the others 6, the
        // same values RunCommand uses when it switches.
        p->SetReleasedFace(i > 4 ? 5 : (i == current ? 4 : 6));
    }
    ShowReleasedFaces();
}

// ---- activation, tabs and the dispatcher ------------------------------------------------------

void frm포인트쿠폰::OnFirstActivate() {
    try {
        // Opens the first tab the same way a click on its button would, so the faces, the caption
        // and the load all follow the usual path.
        CMD_Click(0);
    } catch (const RaisedError& e) {
        gUtility().ReportError(FormatErrorLine(kScreen, QStringLiteral("Form_Activate"), 0, int(e.number), e.description), 3, 2);
    } catch (const std::exception& e) {
        gUtility().ReportError(FormatErrorLine(kScreen, QStringLiteral("Form_Activate"), 0, 0, QString::fromUtf8(e.what())), 3, 2);
    }
}

void frm포인트쿠폰::ShowTab(int tab) {
    // Stored before anything is loaded, so the button faces agree with the new tab even if its
    // load fails.
    m_CurrentTab = QString::number(tab);
    SetMainCurrentWork(TabCaption(tab));
    // At most one pane is visible. A number outside 0 to 4 hides them all, and the switch below
    // then loads nothing.
    for (int t = 0; t < 5; ++t) picFrame[t]->setVisible(t == tab);
    // A pane that sends a pick reads the pick lists again while they could not be filled, so
    // its stored coupon can be chosen.
    if ((tab == 0 || tab == 2 || tab == 4) && !mCouponPicksFilled) 쿠폰_채우기();
    WithWait([&] {
        switch (tab) {
        case 0: Load_SNS이벤트(); break;
        case 1: Load_SNS신청관리(); break;
        case 2: Load_매장추천설정(); break;
        case 3: Load_쿠폰설정(); break;
        case 4: Load_첫가입이벤트설정(); break;
        default: break;
        }
    });
}

// Carries out a button by its number: 0 to 4 switch tabs, the higher ones act inside a pane. The
// numbers are those given to AddCmd and AddPaneCmd.
void frm포인트쿠폰::RunCommand(int i) {
    if (i >= 0 && i <= 4) {
        for (int t = 0; t <= 4; ++t) {
            // Sets both the face to return to after a mouse-up and the one shown now. With only
            // the second, the next mouse-up would bring back the old highlight.
            CMD(t)->SetReleasedFace(t == i ? 4 : 6);
            CMD(t)->ShowFace(t == i ? 4 : 6);
        }
        // Lets the new faces be painted before the load, which has to wait for the service.
        DoEvents();
        ShowTab(i);
        return;
    }
    switch (i) {
    case 5:
        Clear_SNS이벤트();
        // Pending events are handled first, so none of them takes the focus away from the name box
        // afterwards.
        DoEvents();
        txtSNS명->setFocus();
        break;
    case 6: Insert_SNS이벤트(); break;
    case 7: Update_SNS이벤트(); break;
    case 8: Update_SNS신청관리(QStringLiteral("처리")); break;
    case 9: Update_SNS신청관리(QStringLiteral("거절")); break;
    // The action word is cut out of the title built by FramesFor: "[쿠폰 지급] 전달사항" gives "쿠폰". A
    // change to that title's form would change what is sent.
    case 10: Update_SNS신청관리(lbl완료제목->text().mid(1, 2)); break;
    case 11: Save_매장추천설정(); break;
    case 12:
        Clear_쿠폰설정();
        // Puts the pane into the mode for a new coupon, which the next press of button 13 reads
        // from this caption. The delete button is disabled because no record is selected.
        CMD(13)->SetCaption(QStringLiteral("등 록"));
        CMD(14)->setEnabled(false);
        DoEvents();
        txtA쿠폰명->setFocus();
        break;
    case 13: {
        // The value that remains if the save ends in an error before it returns an outcome.
        SaveOutcome outcome = SaveOutcome::Sent;
        // Read before anything is sent and kept, because the clearing and loading that follow may
        // change the caption while the mode is still needed.
        const bool isNew = CMD(13)->Caption() == QStringLiteral("등 록");
        Trap(kScreen, isNew ? QStringLiteral("Insert_쿠폰설정") : QStringLiteral("Update_쿠폰설정"),
             [&] { outcome = isNew ? Insert_쿠폰설정() : Update_쿠폰설정(); });
        // Nothing was saved: the pane, its mode and the lists stay for another try.
        if (outcome == SaveOutcome::Kept) break;
        // A change without an answer stays in the pane (sending it again changes nothing); a new
        // coupon that may have been registered starts over, so it is never sent twice.
        if (outcome != SaveOutcome::Unknown || isNew) Clear_쿠폰설정();
        Load_쿠폰설정();
        // The coupons offered in the other panes come from the same stock, so their pick lists are
        // read again after a save.
        쿠폰_채우기();
        break;
    }
    case 15: Update_첫가입이벤트설정(); break;
    default: break;  // 14 has no action
    }
}

// ---- the lists -----------------------------------------------------------------------------

void frm포인트쿠폰::SPR_Click(int grid, int col, int row) {
    try {
        DoEvents();
        SpreadGrid* g = SPR[grid];
        // A function and not a stored result, because it is asked again after DoEvents. Events
        // handled there may have given the grid fewer rows, and the clicked row may be gone.
        const auto outside = [&] { return row < 1 || col < 1 || row > g->MaxRows() || col > g->MaxCols(); };
        if (outside()) return;
        DoEvents();
        // Only the last column, the one with the arrow, opens a record. In the event grid that is
        // column 3.
        if (col != g->MaxCols() || outside()) return;
        // The pane is cleared before the record is read, so values the reply does not carry are
        // not left over from the record shown before.
        switch (grid) {
        case 0: Clear_SNS이벤트(); break;
        case 1: Clear_SNS신청관리(); break;
        default: Clear_쿠폰설정(); break;
        }
        // Taken after the clearing, so the number set here is the one that stays for a later save.
        m_SelectedNum = g->Text(1, row);
        switch (grid) {
        case 0: Load_SNS이벤트_A(m_SelectedNum); break;
        case 1: Load_SNS신청관리_A(m_SelectedNum); break;
        default: Load_쿠폰설정_A(m_SelectedNum); break;
        }
    } catch (const RaisedError& e) {
        // A failed click is only written to the log; the user gets no message from here.
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)") + QString::fromUtf8(e.what()));
    }
}

// ---- exchanges ---------------------------------------------------------------------------

bool frm포인트쿠폰::Exchange(const QString& proc, const char* path, const QString& body, QString& reply, const char* failText) {
    const HttpReply r = PostLogged(proc, QString::fromLatin1(path), body);
    reply = r.text;
    if (r.ok()) return true;
    ShowMessage(QString::fromUtf8(failText), this);
    return false;
}

// Shared loader of the grids. The caller supplies the function that turns a reply into rows, which
// must be a plain function such as sns_policy::EventListRows, since the parameter is a function
// pointer.
bool frm포인트쿠폰::LoadListInto(int g, const QString& proc, const char* path, const QString& body,
                                 QVector<QStringList> (*rowsOf)(const QString&)) {
    SpreadGrid& grid = *SPR[g];
    // Drawing is switched off while rows are replaced and switched on again after the trap, so a
    // failed read does not leave the grid frozen.
    grid.SetReDraw(false);
    // The result is that of the trap. Leaving early because no answer came is an ordinary return
    // and not an error of the body.
    const bool ok = Trap(kScreen, proc, [&] {
        QString reply;
        // Without an answer the rows last shown stay: nothing on the service is gone.
        if (!Exchange(proc, path, body, reply, policy_lists::kNoConnection)) return;
        TryStep([&] { policy_lists::ShowListRows(grid, rowsOf(reply)); });
    });
    grid.SetReDraw(true);
    return ok;
}

// Sends a change once, without repeating it. OutcomeOf judges the answer by the signs in call, and
// TellOutcome informs the user and passes the outcome on, so callers need no message of their own.
ChangeOutcome frm포인트쿠폰::SendChange(const QString& proc, const char* path, const QString& body, const CallSigns& call,
                                        const ChangeTexts& texts) {
    const HttpReply reply = PostLogged(proc, QString::fromLatin1(path), body);
    return TellOutcome(this, OutcomeOf(reply, call), texts, reply);
}

ChangeOutcome frm포인트쿠폰::SendChange(const QString& proc, const char* path, const QString& body, const QString& successWord,
                                        const ChangeTexts& texts) {
    // For answers recognised by a single word. The other signs keep their defaults.
    return SendChange(proc, path, body, CallSigns{.word = successWord}, texts);
}

// Stops a save whose pane was never filled from the service, since sending it would replace stored
// values with the blank ones on screen. The pick lists matter only when the save sends a pick.
// True means refused and already explained, so the caller has to return.
bool frm포인트쿠폰::RefusedUnread(bool paneRead, bool sendsPick) {
    // An unread pane is reported first, even if the pick lists are missing as well, so only one
    // message appears.
    const char* refusal = !paneRead                            ? policy_lists::kPaneUnread
                          : (sendsPick && !mCouponPicksFilled) ? policy_lists::kPicksUnread
                                                               : nullptr;
    if (refusal) ShowMessage(QString::fromUtf8(refusal), this);
    return refusal != nullptr;
}

// ---- keys and lists' click handlers ---------------------------------------------------------

bool frm포인트쿠폰::OnEnterKey(QWidget* focus) {
    // The nine boxes where Enter makes a line break; everywhere else it moves on.
    const QPlainTextEdit* breaks[] = {txt키워드, txt참여방법, txt기타사항,    txt평가방법,     txt요청사항,
                                      txt혜택,   txt전달사항, txt추천인_혜택, txt피추천인_혜택};
    for (const QPlainTextEdit* box : breaks) {
        if (focus != box) continue;
        // The cast is sound because focus was just found equal to one of the boxes above. True
        // tells the caller that the key is used up. The three remaining memo boxes are not listed,
        // so Enter moves on from them.
        static_cast<QPlainTextEdit*>(focus)->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    return false;
}

// True means the key is swallowed, hence the negation. A focused widget without a filter lets
// everything through, and so does having no focus at all.
bool frm포인트쿠폰::OnKeyPreview(QKeyEvent* k) {
    QWidget* focus = QApplication::focusWidget();
    const auto it = mKeyFilters.find(focus);
    if (it == mKeyFilters.end()) return false;
    // The cast holds because AddKeyFilter accepts only line edits as keys of the map.
    return !coupon_policy::AmountKeyPasses(k->text(), it->second(), static_cast<QLineEdit*>(focus)->text());
}

void frm포인트쿠폰::AddKeyFilter(QLineEdit* box, std::function<bool()> rate) {
    // Copied and not moved, because the lambda below needs the same function. Calling this again
    // for a box replaces its key rule.
    mKeyFilters[box] = rate;
    // An input method's text is typed as the keys it stands for would be.
    FilterInputMethodText(box, [box, rate](const QString& commit) {
        // A local copy that grows with each accepted character, so every character is judged with
        // those before it. For a commit of "12", the 2 is judged against the box's text plus "1".
        // A single refused character rejects the whole commit.
        QString text = box->text();
        for (const QChar c : commit) {
            if (!coupon_policy::AmountKeyPasses(QString(c), rate(), text)) return false;
            text += c;
        }
        return true;
    });
}

// Meant to be called once for each box. A second call would replace the handler but add another
// connection, and a pick would then run the new handler twice.
void frm포인트쿠폰::OnClick(QComboBox* box, std::function<void()> handler) {
    mClick[box] = std::move(handler);
    // A pick by the user, also of the item already chosen.
    QObject::connect(box, &QComboBox::activated, this, [this, box] { RunClick(box); });
}

void frm포인트쿠폰::RunClick(QComboBox* box) {
    const auto it = mClick.find(box);
    // A box without a handler is passed over, so Choose can be used on it too.
    if (it != mClick.end() && it->second) it->second();
}

// Selects an item from code as if the user had picked it. setCurrentIndex does not emit activated,
// so the handler is run by hand, and it runs even when the index was already the current one.
void frm포인트쿠폰::Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    RunClick(box);
}
