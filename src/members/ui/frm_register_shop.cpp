/*
 * Runs the shop's registration dialog, including an amount booked along with the new member. The
 * first activation asks the server about the phone number; the answer closes the dialog, opens the
 * password pane or locks the personal boxes. A timer loads the grades, whose rates feed the point
 * preview together with the amount and the payment kind. Creating a member gathers the boxes into
 * one MemberInput, lets FirstStep choose the route and reads the reply by its markers. The flags
 * mRegistered and mUnanswered then tell RunCommand whether the dialog closes.
 */
#include "members/ui/frm_register_shop.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "foundation/ui/window_effects.h"
#include "foundation/member_record.h"
#include "members/ui/register_common.h"
#include "platform/settings_store.h"
#include "platform/ui/text_label.h"

using namespace member_forms;

namespace {
const QString kName = QStringLiteral("frmMvk회원등록_매장");
const QString kLog = QStringLiteral("_WinHttp_4");
const QString kFailed = QStringLiteral("실패! 다시 시도해주세요.");
// The amount booked with the registration.
const NumberRule kAmountRule{QStringLiteral("계산금액"), 0, 2147483647, true};

// The requests of this dialog all pass through here, so they share one log name and differ there
// by their step.
HttpReply Exchange(const QString& step, const QString& path, const QString& body) { return PostLogged(step, path, body, kLog); }

QLineEdit* Box(QWidget* parent, int x, int y, int w, int h, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, h);
    e->setFont(ScreenFont(12));
    e->setObjectName(QString::fromUtf8(name));
    return e;
}

QLabel* Text(QWidget* parent, const QString& text, int x, int y, int w, int h, double size = 11.25,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new TextLabel(text, parent);
    l->setGeometry(x, y, w, h);
    l->setFont(ScreenFont(size));
    l->setAlignment(align);
    return l;
}
}  // namespace

frmMvk회원등록_매장::frmMvk회원등록_매장() : ScreenBase(kName) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // not in the task bar
    setFixedSize(1024, 708);
    AddMaskedField(QStringLiteral("loginpw"));

    // Each row is the parent of its boxes, so places inside it are relative: txt번호 at 105, 4 in
    // the row at 30, 70 stands at 135, 74 of the dialog.
    QFrame* r = FieldRow(this, 30, 70, 405, 36, QStringLiteral("전화번호"));
    txt번호 = Box(r, 105, 4, 291, 29, "txt번호");
    r = FieldRow(this, 30, 108, 405, 36, QStringLiteral("고 객 명"));
    txt고객명 = Box(r, 105, 4, 291, 29, "txt고객명");
    r = FieldRow(this, 30, 146, 405, 47, QStringLiteral("생년월일"));
    txt생년월일 = Box(r, 105, 4, 121, 25, "txt생년월일");
    auto* calendar = new QWidget(r);  // its own group, apart from the sex options
    calendar->setGeometry(232, 4, 170, 24);
    Option3 = AddOption(QStringLiteral("양력"), 0, 0, 70, 24, 11.25, calendar);
    Option4 = AddOption(QStringLiteral("음력"), 75, 0, 70, 24, 11.25, calendar);
    Option3->setChecked(true);
    Text(r, QStringLiteral("예시: 19901231 (정확하게 입력)"), 105, 30, 290, 16, 9);
    r = FieldRow(this, 30, 195, 405, 36, QStringLiteral("성      별"));
    Option1 = AddOption(QStringLiteral("남성"), 110, 6, 65, 24, 11.25, r);
    Option2 = AddOption(QStringLiteral("여성"), 180, 6, 65, 24, 11.25, r);
    Check6 = AddCheckBox(QStringLiteral("포인트선물가능"), 254, 6, 140, 24, 11.25, r);
    r = FieldRow(this, 30, 233, 405, 36, QStringLiteral("회원등급"));
    Combo1 = new QComboBox(r);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(105, 4, 193, 29);
    Combo1->setFont(ScreenFont(12));
    Check5 = AddCheckBox(QStringLiteral("등급유지"), 305, 6, 95, 24, 11.25, r);
    // Holds the levelnum of each grade at the same row as its name in Combo1. It is never read by
    // the user, only by Input through the index of the combo box.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    r = FieldRow(this, 30, 271, 405, 77, QStringLiteral("메      모"));
    Text8 = new QPlainTextEdit(r);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setGeometry(105, 4, 296, 69);
    Text8->setFont(ScreenFont(9.75));
    Text8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text8->setTabChangesFocus(true);
    r = FieldRow(this, 30, 350, 405, 34, QString());
    Check1 = AddCheckBox(QStringLiteral("인스타"), 20, 5, 83, 24, 11.25, r);
    Check2 = AddCheckBox(QStringLiteral("페이스북"), 108, 5, 99, 24, 11.25, r);
    Check3 = AddCheckBox(QStringLiteral("블로그"), 212, 5, 83, 24, 11.25, r);
    Check4 = AddCheckBox(QStringLiteral("기타"), 300, 5, 74, 24, 11.25, r);
    r = FieldRow(this, 30, 386, 405, 70, QStringLiteral("바로적립"));
    // The caption ends in a line feed: its first line stands at the top.
    Label9 = Text(r, QStringLiteral("적립예정 : 0P"), 110, 8, 285, 29, 14.25, Qt::AlignLeft | Qt::AlignTop);
    Label9->setObjectName(QStringLiteral("Label9"));
    Text(r, QStringLiteral("계산금액"), 20, 40, 80, 25, 12, Qt::AlignCenter);
    Text5 = Box(r, 110, 38, 113, 27, "Text5");
    Text5->setAlignment(Qt::AlignCenter);
    Text5->setText(QStringLiteral("0"));
    Text(r, QStringLiteral("원"), 228, 40, 20, 25);
    Combo2 = new QComboBox(r);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(260, 38, 129, 27);
    Combo2->addItems({QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("현금영수증")});
    // Qt selects the first item when an empty combo box is filled. Going back to -1 makes the
    // later step to 0 in the load a real change, which emits the signal.
    Combo2->setCurrentIndex(-1);
    // Visible or not, the index matters: it picks the rate in UpdateAccrualPreview and goes into
    // the registration as payKind.
    Combo2->hide();
    fr비밀번호 = FieldRow(this, 30, 458, 405, 48, QStringLiteral("비밀번호"));
    fr비밀번호->setObjectName(QStringLiteral("fr비밀번호"));
    txt비밀번호 = Box(fr비밀번호, 105, 4, 121, 27, "txt비밀번호");
    chk비밀번호_문자보내기 = AddCheckBox(QStringLiteral("비밀번호 문자보내기"), 232, 5, 170, 24, 11.25, fr비밀번호);
    Text(fr비밀번호, QStringLiteral("4글자 이상"), 105, 31, 120, 16, 9);
    // Stays hidden until the phone check reports a new person; 번호_조회 shows it and sets
    // mPasswordPane along with it.
    fr비밀번호->hide();

    CmdPanel* withCode = AddCmd(3, QStringLiteral("문자 인증"), 45, 513, 111, 37, 0);
    CmdPanel* noCode = AddCmd(4, QStringLiteral("무인증"), 160, 513, 111, 37, 0);
    Q_UNUSED(withCode);
    Q_UNUSED(noCode);
    auto* codeBox = new QFrame(this);
    codeBox->setGeometry(30, 549, 405, 79);
    codeBox->setFrameShape(QFrame::Box);
    // The buttons above end at y 550 (513 + 37) and this frame starts at 549, so it goes to the
    // back to leave their lower edge uncovered.
    codeBox->lower();
    fr문자인증 = new QFrame(this);
    fr문자인증->setObjectName(QStringLiteral("fr문자인증"));
    fr문자인증->setGeometry(35, 554, 395, 68);
    CmdPanel* send = AddCmd(1, QStringLiteral("인증번호 발송"), 0, 0, 121, 40, 6);
    // Inside the frame the button disappears with it when no code is wanted. setParent moves a
    // widget to 0, 0 of its new parent, so the geometry has to be set after it.
    send->setParent(fr문자인증);
    send->setGeometry(5, 4, 121, 40);
    Text(fr문자인증, QStringLiteral("인증번호 입력"), 135, 4, 100, 40, 11.25, Qt::AlignCenter);
    txt인증번호 = Box(fr문자인증, 240, 8, 145, 32, "txt인증번호");
    Text(fr문자인증, QStringLiteral("인증번호 발송 → 고객인증번호 입력 → 회원 생성"), 5, 46, 385, 20, 9, Qt::AlignCenter);
    AddCmd(2, QStringLiteral("회원 생성"), 30, 637, 406, 42, 6);

    L1 = new QTreeWidget(this);
    L1->setObjectName(QStringLiteral("L1"));
    L1->setGeometry(461, 71, 533, 185);
    L1->setRootIsDecorated(false);
    L1->setColumnCount(7);
    L1->setHeaderLabels({QString(), QString(), QStringLiteral("등급"), QStringLiteral("현금"), QStringLiteral("카드"),
                         QStringLiteral("현/영"), QStringLiteral("기준")});
    const int widths[] = {0, 0, 133, 96, 96, 96, 96};
    for (int c = 0; c < 7; ++c) L1->setColumnWidth(c, widths[c]);
    // The two hidden columns carry the grade's num and levelnum. They still count, so the rates
    // are columns 3 to 5 wherever the rows are filled or read.
    L1->setColumnHidden(0, true);
    L1->setColumnHidden(1, true);
    QFrame* past = FieldRow(this, 461, 265, 533, 257, QStringLiteral("과거적립"));
    L2 = new QTreeWidget(past);
    L2->setObjectName(QStringLiteral("L2"));
    L2->setGeometry(100, 6, 431, 209);
    L2->setRootIsDecorated(false);
    L2->setHeaderLabels({QStringLiteral("날짜"), QStringLiteral("포인트적립")});
    L2->setColumnWidth(0, 189);
    L2->setColumnWidth(1, 216);
    Label11 = Text(past, QStringLiteral("총 : 0P"), 100, 220, 431, 30, 12, Qt::AlignRight | Qt::AlignVCenter);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label12 = Text(this, QStringLiteral("과거 적립건과 함께 0P 가 적립됩니다."), 446, 535, 553, 49, 14.25, Qt::AlignCenter);
    Label12->setObjectName(QStringLiteral("Label12"));
    AddCmd(0, QStringLiteral("닫 기"), 880, 620, 121, 62, 6);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Connected after the controls got their first values, so the "0" in Text5 starts no preview,
    // and after Label9 and Label12 exist, which the preview writes to.
    QObject::connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int) { Combo1_Click(); });
    QObject::connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int) { UpdateAccrualPreview(); });
    QObject::connect(Text5, &QLineEdit::textChanged, this, [this](const QString&) { Text5_Change(); });
    AllowDigitsOnly(Text5);
    // The number, birthday and code boxes take digit keys only (eventFilter); an input
    // method's text alike.
    for (QLineEdit* box : {txt번호, txt생년월일, txt인증번호}) FilterInputMethodText(box, AllDigits);
    SetKeyPreview(true);

    // Load.
    Trap(kName, QStringLiteral("Form_Load"), [&] {
        PlaceOnMain(this, 1024, 708, 10, true);
        FormRound(this, 11);
        Func_ReadSkin();
        // txt번호 is left out of the clearing. The phone check waits for the first activation, so an
        // opener can put the number in between construction and showing.
        txt고객명->clear();
        txt생년월일->clear();
        txt인증번호->clear();
        // Moves the index from -1 to 0 and so computes the preview once, before a grade has
        // supplied its rates.
        Combo2->setCurrentIndex(0);
        Option1->setChecked(true);
        const QString stored = GetSetting(QStringLiteral("Orvane"), QStringLiteral("MVK_Confirm"), QStringLiteral("Type2"),
                                          QStringLiteral("0"));
        mConfirmMode = ToLongValue(stored);
        // Only 0 (with a code) and 1 (without) have a button of their own. A stored 7, for
        // example, becomes 0, the mode that asks for the code.
        if (mConfirmMode != 0 && mConfirmMode != 1) mConfirmMode = 0;
        토글_인증버튼(false);
    });
}

bool frmMvk회원등록_매장::Func_ReadSkin() {
    return SkinTrap([&] {
        SetBackgroundPicture(QStringLiteral("F0004.gif"));
        ReadSkinCommon();
        // Buttons 3 and 4 are passed over because their faces show the chosen mode; 토글_인증버튼 sets
        // them.
        for (int i : CmdIndexes())
            if (i != 3 && i != 4) CMD(i)->ShowFace(6);
    });
}

void frmMvk회원등록_매장::showEvent(QShowEvent* e) {
    ScreenBase::showEvent(e);
    // The grade list loads once the dialog stands on the screen.
    if (!mTimerStarted && !e->spontaneous()) {
        // The flag outlasts the timer's stop, so hiding and showing the dialog again does not
        // append the grades a second time.
        mTimerStarted = true;
        Timer1->start();
    }
}

void frmMvk회원등록_매장::OnFirstActivate() {
    번호_조회();
    DoEvents();
    // The check may have unloaded the dialog, and DoEvents may have let it be closed; neither case
    // may go on to set the focus.
    if (mClosedByCheck || !isVisible()) return;
    // With a number present the name comes next. For an existing account that box is disabled, and
    // the focus stays where it is.
    QWidget* target = txt번호->text().isEmpty() ? static_cast<QWidget*>(txt번호) : txt고객명;
    if (target->isEnabled()) target->setFocus();
}

void frmMvk회원등록_매장::번호_조회() {
    Trap(kName, QStringLiteral("번호_조회"), [&] {
        // Without a number there is nothing to ask: the boxes stay open and the password pane
        // stays hidden.
        if (txt번호->text().isEmpty()) return;
        const HttpReply reply = Exchange(QStringLiteral("번호_조회"), QStringLiteral("/program/CheckPhone.php"),
                                         RequestBody().add(QStringLiteral("phonet"), PhoneDigits(txt번호->text())).text());
        // Without an answer nothing is known about the number: it must not pass for an account
        // that exists (that would lock the boxes and leave only the associate registration).
        if (!reply.ok() || reply.text.isEmpty()) {
            ShowMessage(kFailed, this);
            return;
        }
        const store_reg::PhoneCheckReply check = store_reg::ReadPhoneCheck(reply.text);
        for (const QStringList& s : check.savings) {
            auto* item = new QTreeWidgetItem(L2);
            // value() gives an empty text for a missing part, so a short record shows an empty
            // cell instead of reading past its end.
            item->setText(0, s.value(0));
            item->setText(1, s.value(1));
        }
        if (check.hasPointz) Label11->setText(QStringLiteral("총 : ") + check.pointz + QStringLiteral("P"));
        if (check.hasPointz) mPastSaving = check.pointz;
        // An empty pointz counts as "0", so the caption here and the later call of ComputePreview
        // both get a number. The value is kept as text because ComputePreview takes it that way.
        if (mPastSaving.isEmpty()) mPastSaving = QStringLiteral("0");
        const QString past = store_reg::ThresholdText(mPastSaving);  // as sent when it has no exact whole number
        Label12->setText(QStringLiteral("과거 적립건과 함께 ") + (past.isEmpty() ? QStringLiteral("0") : past) +
                         QStringLiteral("P 가 적립예정."));
        switch (check.kind) {
        case store_reg::PhoneCheck::InShop:
            ShowMessage(QStringLiteral("플락슨계정이 이미 매장에 가입되어있습니다!"), this);
            // Set before Unload, since OnFirstActivate goes on after this method returns and reads
            // it to leave the focus alone.
            mClosedByCheck = true;
            Unload();
            return;
        case store_reg::PhoneCheck::NewPerson:
            fr비밀번호->show();
            // Input passes this on as passwordShown, which lets FirstStep tell an open password
            // box from one that was never offered.
            mPasswordPane = true;
            return;
        case store_reg::PhoneCheck::AccountExists:
            ShowMessage(QStringLiteral("플락슨계정은 존재하지만,\r\n매장에 가입되어있지않습니다.\r\n\r\n매장가입을 진행합니다."),
                        this);
            if (check.hasName) txt고객명->setText(check.name);
            if (check.hasBirthday) txt생년월일->setText(check.birthday);
            // Every text other than "남성", an empty one included, selects Option2. When the reply
            // has no sex at all, the option set during the load stays.
            if (check.hasSex) (check.sex == QStringLiteral("남성") ? Option1 : Option2)->setChecked(true);
            // These boxes now describe the existing account and may not be edited. Disabled boxes
            // keep their contents, so Input still reads the number and the name from them; grade,
            // memo and amount stay open.
            for (QWidget* w : {static_cast<QWidget*>(txt고객명), static_cast<QWidget*>(txt생년월일),
                               static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(txt번호)})
                w->setEnabled(false);
            return;
        }
    });
}

// Draws the state of mConfirmMode, so the mode has to be set before the call. Button 3 stands for
// mode 0 and button 4 for mode 1: with mode 1, CMD(4) gets face 4 and CMD(3) face 1. In mode 0 the
// create button stays disabled until 인증번호_전송 enables it.
void frmMvk회원등록_매장::토글_인증버튼(bool) {
    Trap(kName, QStringLiteral("토글_인증버튼"), [&] {
        for (int i = 3; i <= 4; ++i) CMD(i)->ShowFace(i == mConfirmMode + 3 ? 4 : 1);
        if (mConfirmMode == 1) {
            fr문자인증->hide();
            CMD(2)->setEnabled(true);
        } else {
            fr문자인증->show();
            CMD(2)->setEnabled(false);
        }
    });
}

void frmMvk회원등록_매장::인증번호_전송() {
    Trap(kName, QStringLiteral("인증번호_전송"), [&] {
        if (!AskYesNo(QStringLiteral("인증번호를 전송하시겠습니까?"), this)) return;
        const QString body = RequestBody()
                                 .add(QStringLiteral("checks"), QStringLiteral("관리회원추가"))
                                 .add(QStringLiteral("phonet"), PhoneDigits(txt번호->text()))
                                 .text();
        const auto outcome = [this](const HttpReply& reply, const CallSigns& call) {
            // Without an answer the code may have gone out: the person may have it, and a second
            // one is not sent blindly.
            const ChangeOutcome o = TellOutcome(this, OutcomeOf(reply, call),
                                                {.whereToLook = QStringLiteral(
                                                     "고객의 휴대폰에 인증번호가 왔는지 확인한 뒤 다시 시도해주세요."),
                                                 .refused = kFailed,
                                                 .notReached = kFailed},
                                                reply);
            // Only a confirmed sending hides the send button. An unknown outcome keeps it and
            // still enables the creation, because the person may already hold a code; with any
            // other outcome the creation is disabled.
            CMD(1)->setVisible(o != ChangeOutcome::Done);
            CMD(2)->setEnabled(o == ChangeOutcome::Done || o == ChangeOutcome::Unknown);
        };
        const HttpReply first = Exchange(QStringLiteral("인증번호_전송(1)"),
                                         QStringLiteral("/program/SendComfirmNumberSignUp.php"), body);
        // Marker 0 says that a code went out earlier. That is not yet an outcome but leads to a
        // second question, and declining it leaves the buttons as they were. Everything else, a
        // missing answer included, is judged by the lambda above.
        if (ReadChange(first, store_reg::CodeSendSigns()).marker != 0) {
            outcome(first, store_reg::CodeSendSigns());
            return;
        }
        if (!AskYesNo(QStringLiteral("이미 전송내역이 있습니다.\r\n재전송하시겠습니까?"), this)) return;
        // The resend goes to a different address with the same body, and its reply is judged by a
        // single success word instead of the signs of the first call.
        outcome(Exchange(QStringLiteral("인증번호_전송(2)"), QStringLiteral("/program/SendComfirmNumberRefresh.php"), body),
                {.word = QStringLiteral("성공")});
    });
}

void frmMvk회원등록_매장::RunCommand(int i) {
    switch (i) {
    case 0: Unload(); break;
    case 1: 인증번호_전송(); break;
    case 2: {
        // Saved as soon as the create button is pressed, whatever becomes of the registration; the
        // next opening starts in this mode.
        SaveSetting(QStringLiteral("Orvane"), QStringLiteral("MVK_Confirm"), QStringLiteral("Type2"),
                    QString::number(mConfirmMode));
        // Both flags belong to one press: cleared here, set on the way through 회원_생성 and read
        // after it. A refused input or a declined question leaves them false, and the dialog stays
        // open with its contents.
        mRegistered = false;
        mUnanswered = false;
        회원_생성();
        // After a registration whose answer never came the dialog goes too: the same person
        // is not one press away from a second registration.
        if (mRegistered || mUnanswered) Unload();
        break;
    }
    case 3:
        mConfirmMode = 0;
        토글_인증버튼(true);
        break;
    case 4:
        mConfirmMode = 1;
        토글_인증버튼(true);
        break;
    default: break;
    }
}

// Copies the boxes into one record that does not change while questions are open. The values are
// taken as they stand; the checks follow in 회원_생성.
store_reg::MemberInput frmMvk회원등록_매장::Input() const {
    store_reg::MemberInput in;
    in.name = txt고객명->text();
    in.birthday = txt생년월일->text();
    in.phone = txt번호->text();
    in.male = Option1->isChecked();
    in.levelname = Combo1->currentText();
    // The combo box's index is used as the row of List1: index 2 reads row 2. Before the grades
    // arrive, or with nothing chosen (-1), the number stays empty.
    in.levelnum = Combo1->currentIndex() >= 0 && Combo1->currentIndex() < List1->count()
                      ? List1->item(Combo1->currentIndex())->text()
                      : QString();
    in.levelFrozen = Check5->isChecked();
    in.insta = Check1->isChecked();
    in.facebook = Check2->isChecked();
    in.blog = Check3->isChecked();
    in.other = Check4->isChecked();
    in.solar = Option3->isChecked();
    in.passwordShown = mPasswordPane;
    in.password = txt비밀번호->text();
    in.passwordSms = chk비밀번호_문자보내기->isChecked();
    in.confirmMode = mConfirmMode;
    in.code = txt인증번호->text();
    in.totalPrice = Text5->text();
    in.pointGift = Check6->isChecked();
    in.payKind = Combo2->currentIndex();
    in.memo = Text8->toPlainText();
    return in;
}

// Goes from the cheapest check to the request: the route, the amount, the texts, the question, and
// only then the server. Each refusal shows its own message and returns, so nothing has been sent
// by then.
void frmMvk회원등록_매장::회원_생성() {
    Trap(kName, QStringLiteral("회원_생성"), [&] {
        const store_reg::MemberInput in = Input();
        switch (store_reg::FirstStep(in)) {
        case store_reg::CreateStep::ShortPassword:
            ShowMessage(QStringLiteral("비밀번호는 4자리 이상이어야 합니다!"), this);
            return;
        case store_reg::CreateStep::NotMobile: ShowMessage(QStringLiteral("휴대전화번호 오류입니다!"), this); return;
        // This route sends only the number and the memo, so it branches off before the amount is
        // checked and asks its own question.
        case store_reg::CreateStep::Associate: 준회원_등록(in.phone); return;
        case store_reg::CreateStep::Member: break;
        }
        if (const TypedNumber amount = ReadTypedNumber(in.totalPrice, kAmountRule); !amount.ok()) {
            ShowMessage(amount.refusal, this);
            return;
        }
        if (const QString refusal = MemberTextRefusal(in.name, in.memo); !refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("회원을 생성하시겠습니까?"), this)) return;
        // The mode chooses the address, while the body comes from the record read at the start,
        // the same values the checks have passed.
        const HttpReply reply = Exchange(QStringLiteral("회원_생성"), store_reg::MemberAddPath(mConfirmMode),
                                         store_reg::MemberAddBody(in));
        // Has to come before the markers: a lost answer carries none and would fall into the plain
        // failure box, although the member may have been registered.
        if (SaidNoAnswer(reply, store_reg::MemberAddSigns())) return;
        switch (ReadChange(reply, store_reg::MemberAddSigns()).marker) {
        // A wrong code sets no flag, so the dialog stays and the code can be corrected.
        case 0: ShowMessage(QStringLiteral("인증번호를 확인해주세요!"), this); break;
        // An account that already exists counts as registered too: there is nothing left to
        // create, and RunCommand closes the dialog.
        case 1:
            ShowMessage(QStringLiteral("이미 계정이 존재합니다!"), this);
            mRegistered = true;
            break;
        case 2:
            ShowMessage(QStringLiteral("등록 완료!"), this);
            mRegistered = true;
            break;
        default: ShowMsgBox(MsgBoxKind::Ok, kFailed, QStringLiteral("회원 등록"), this);
        }
    });
}

// Joins the shared check with this dialog's advice, its failure box and mUnanswered. True means
// the user has been told and the caller must stop; the flag goes along so that RunCommand can
// close the dialog after a lost answer.
bool frmMvk회원등록_매장::SaidNoAnswer(const HttpReply& reply, const CallSigns& call) {
    return member_forms::SaidNoAnswer(
        reply, call, QStringLiteral("회원을 조회하여 등록되었는지 확인한 뒤 다시 시도해주세요."),
        [this] { ShowMsgBox(MsgBoxKind::Ok, kFailed, QStringLiteral("회원 등록"), this); }, this, mUnanswered);
}

// Runs inside the Trap of 회원_생성 and sets the same flags. The name is passed as empty to the text
// check because only the memo is sent.
void frmMvk회원등록_매장::준회원_등록(const QString& phone) {
    if (const QString refusal = MemberTextRefusal(QString(), Text8->toPlainText()); !refusal.isEmpty()) {
        ShowMessage(refusal, this);
        return;
    }
    if (!AskYesNo(QStringLiteral("준회원으로 등록하시겠습니까?"), this)) return;
    const HttpReply reply = Exchange(QStringLiteral("준회원_등록"), QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"),
                                     store_reg::AssociateBody(phone, Text8->toPlainText()));
    if (SaidNoAnswer(reply, store_reg::AssociateAddSigns())) return;
    // "이미가입" is the service's refusal there: the failure box, the dialog kept.
    switch (ReadChange(reply, store_reg::AssociateAddSigns()).marker) {
    // The markers are numbered differently from the member route: here 0 is an existing account
    // and 1 is success, while there 0 is a wrong code, 1 an existing account and 2 success. The
    // two switches cannot be merged as they stand.
    case 0:
        ShowMessage(QStringLiteral("이미 계정이 존재합니다!"), this);
        mRegistered = true;
        break;
    case 1:
        ShowMessage(QStringLiteral("등록 완료!"), this);
        mRegistered = true;
        break;
    default: ShowMsgBox(MsgBoxKind::Ok, kFailed, QStringLiteral("회원 등록"), this);
    }
}

// A tick that comes during another wait returns with the timer still running, so the next one
// tries again 100 ms later.
void frmMvk회원등록_매장::Timer1_Timer() {
    // Another request waits (the phone check): the list is read after it, not inside its wait.
    if (WaitDepth() > 0) return;
    Timer1->stop();  // once per opening
    Trap(kName, QStringLiteral("Timer1_Timer"), [&] {
        {
            const QSignalBlocker block(Combo1);
            Combo1->clear();
            List1->clear();
        }
        const HttpReply answer = Exchange(QStringLiteral("Timer1_Timer"), QStringLiteral("/program/MemberLevelLoading.php"),
                                          RequestBody().text());
        if (!answer.ok()) {
            // No answer is no shop without grades.
            ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!\r\n회원등급 목록을 받지 못했습니다."), this);
            return;
        }
        const QString& reply = answer.text;
        const QVector<store_reg::GradeRecord> grades = store_reg::ReadGrades(reply);
        {
            // The first addItem selects row 0 before L1 has that row, so the signals are held back
            // until the lists are complete. The index then goes to -1, which makes the choice of
            // row 0 further down a change that emits.
            const QSignalBlocker block(Combo1);
            for (const store_reg::GradeRecord& g : grades) {
                // A grade takes the same row in Combo1, List1 and L1, and the combo's index is
                // used for all three. Adding, sorting or leaving out a grade in just one of them
                // would register the wrong levelnum or preview the wrong rates.
                Combo1->addItem(g.levelname);
                List1->addItem(g.levelnum);
                auto* item = new QTreeWidgetItem(L1);
                item->setText(0, g.num);
                item->setText(1, g.levelnum);
                item->setText(2, g.levelname);
                item->setText(3, g.cash + QStringLiteral("%"));
                item->setText(4, g.card + QStringLiteral("%"));
                item->setText(5, g.cashcard + QStringLiteral("%"));
                item->setText(6, store_reg::ThresholdText(g.point));
            }
            Combo1->setCurrentIndex(-1);
        }
        QString pointz;
        // Replaces the total only when the tag is there; otherwise the one from the phone check
        // stays.
        if (GetTagValue(reply, QStringLiteral("pointz"), pointz))
            Label11->setText(QStringLiteral("총 : ") + pointz + QStringLiteral("P"));
        if (Combo1->count() > 0) Combo1->setCurrentIndex(0);  // runs Combo1_Click
    });
}

void frmMvk회원등록_매장::Combo1_Click() {
    const int k = Combo1->currentIndex();
    // An index of -1 or one beyond the rows of L1 leaves the rates of the last valid choice.
    if (L1->topLevelItemCount() == 0 || k < 0 || k >= L1->topLevelItemCount()) return;
    QTreeWidgetItem* row = L1->topLevelItem(k);
    // text() returns a copy, so removing the sign turns "5%" into "5" for the calculation while
    // the list keeps showing "5%".
    mRateCash = row->text(3).remove(QLatin1Char('%'));
    mRateCard = row->text(4).remove(QLatin1Char('%'));
    mRateCashReceipt = row->text(5).remove(QLatin1Char('%'));
    UpdateAccrualPreview();
}

// Called for a change of grade, payment kind or amount. The payment index selects one of the three
// rates of the chosen grade, 1 for instance mRateCard; without a payment kind both captions stay
// as they are.
void frmMvk회원등록_매장::UpdateAccrualPreview() {
    QString rate;
    switch (Combo2->currentIndex()) {
    case 0: rate = mRateCash; break;
    case 1: rate = mRateCard; break;
    case 2: rate = mRateCashReceipt; break;
    default: return;
    }
    const store_reg::Preview p = store_reg::ComputePreview(Text5->text(), rate, mPastSaving);
    Label9->setText(store_reg::AccrualCaption(p.accrual));
    Label12->setText(store_reg::TotalCaption(p.total));
}

void frmMvk회원등록_매장::Text5_Change() {
    const QString plain = PlainNumber(FieldNumber(Text5->text()));
    if (Text5->text() != plain) {
        // setText emits textChanged and so enters this method again; that inner call finds the
        // plain text and updates the preview, which is why the outer one returns. This ends only
        // as long as the plain form of a plain number is that same text.
        Text5->setText(plain);
        Text5->setCursorPosition(int(plain.size()));
        return;
    }
    UpdateAccrualPreview();
}

bool frmMvk회원등록_매장::eventFilter(QObject* o, QEvent* e) {
    // Unhandled keys travel up to the parent widgets. Looking only at the focused one keeps a key
    // from being judged twice.
    if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Ctrl+Enter breaks the memo's line; Enter alone moves on, as everywhere.
        if (o == Text8 && enter && (k->modifiers() & Qt::ControlModifier)) {
            Text8->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        const QString t = k->text();
        // Backspace, Tab and the arrows have no printable text and pass through. In the three
        // boxes "5" passes, while "a" and "-" are swallowed; the comparison with '0' to '9' also
        // keeps out digits of other scripts.
        const bool printable = !t.isEmpty() && t[0].isPrint();
        const bool digit = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        if ((o == txt번호 || o == txt생년월일 || o == txt인증번호) && printable && !digit) return true;
    }
    return ScreenBase::eventFilter(o, e);
}
