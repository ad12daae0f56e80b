/*
 * Runs a small dialog that previews the points of a purchase and asks the service to send the
 * person a join code for the shop. After construction the opener writes the phone number, three
 * rates and the past points into labels; the change handlers of the rate and past-points labels
 * copy the text into members and redraw the previews. The typed amount and the payment kind feed
 * the same previews, with the hidden Combo2 holding the chosen kind. The send button posts the
 * invitation and, when the service reports an earlier code, offers a resend. Two flags set on the
 * way decide whether the dialog then closes.
 */
#include "members/ui/frm_register_sms.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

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
#include "members/ui/register_common.h"

using member_forms::FieldNumber;
using member_forms::PlainNumber;

// QLabel::setText is not virtual, so onChange runs only for calls made through a CaptionLabel. It
// runs after the new text is in place, because the handlers read it back with text(), and it runs
// even when the text is the same as before.
void CaptionLabel::setText(const QString& text) {
    QLabel::setText(text);
    if (onChange) onChange();
}

namespace sms_join {

// The points are floored, so 10000 at 5 gives 500. The order of the arithmetic matters:
// multiplying first would turn the 28 of the example below into 29.
double PreviewPoints(const QString& amount, const QString& rate) {
    // The division first: 1000 at 2.9 % gives 28.
    return std::floor(FieldNumber(amount) * (FieldNumber(rate) / 100.0));
}

QString PointsCaption(double points) { return QStringLiteral("적립예정 : ") + PlainNumber(points) + QStringLiteral("P"); }

// The past points are printed as they came in as text; only the sum is calculated from their
// numeric value.
QString TotalCaption(double points, const QString& past) {
    return QStringLiteral("과거 적립예정 : ") + past + QStringLiteral("P , 도합적립예정 : ") +
           PlainFigure(points + FigureValue(past)) + QStringLiteral("P");  // "1e300" is no 1
}

// Translates the index of Combo2 into the word sent to the service. The default covers cash at
// index 0 as well as -1, when nothing is selected.
QString PayWord(int index) {
    switch (index) {
    case 1: return QStringLiteral("카드");
    case 2: return QStringLiteral("현금영수증");
    default: return QStringLiteral("현금");
    }
}

// The amount goes out exactly as passed in, while the phone number is reduced by PhoneDigits
// first, so a caption with separators can be handed over.
QString InviteBody(const QString& amount, const QString& payWord, const QString& phone) {
    return RequestBody()
        .add(QStringLiteral("totalPrice"), amount)
        .add(QStringLiteral("paytype"), payWord)
        .add(QStringLiteral("phonet"), PhoneDigits(phone))
        .text();
}

// Same fields as the invitation, plus the earlier code as rid, taken from the service's first
// answer.
QString ResendBody(const QString& code, const QString& amount, const QString& payWord, const QString& phone) {
    return RequestBody()
        .add(QStringLiteral("rid"), code)
        .add(QStringLiteral("totalPrice"), amount)
        .add(QStringLiteral("paytype"), payWord)
        .add(QStringLiteral("phonet"), PhoneDigits(phone))
        .text();
}

CallSigns InviteSigns() {
    // A "코드있어" answer carries the join code sent before.
    return {.word = QStringLiteral("성공"),
            .refusals = {QStringLiteral("이미가입"), QStringLiteral("코드있어")},
            .data = {QStringLiteral("code")}};
}

// Unlike the first call, a resend does not count "코드있어" as an answer, since the resend already
// starts from a known code.
CallSigns ResendSigns() { return {.word = QStringLiteral("성공"), .refusals = {QStringLiteral("이미가입")}}; }

}  // namespace sms_join

namespace {
const QString kName = QStringLiteral("frmMvk회원등록_문자");
const QString kLog = QStringLiteral("_WinHttp_4");
const QString kInvitePath = QStringLiteral("/program/RecommendPhoneShop.php");
const QString kResendPath = QStringLiteral("/program/RecommendPhoneShopRefresh.php");

// One exchange with the dialog's own log lines.
HttpReply Exchange(const QString& step, const QString& path, const QString& body) { return PostLogged(step, path, body, kLog); }
// The amount the invitation keeps for the person until they join.
const NumberRule kAmountRule{QStringLiteral("계산금액"), 0, 2147483647, true};

}  // namespace

// Builds the controls first, then connects the handlers, and runs the load step last. Setting the
// initial texts and indexes before connecting keeps half-built state from reaching the handlers,
// which use Label9, Label2, Text5 and Combo2 together.
frmMvk회원등록_문자::frmMvk회원등록_문자() : ScreenBase(kName) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // not in the task bar
    setWindowTitle(QStringLiteral("가입을 진행합니다."));
    SetBackColor(VbColor(0x00C0C0FF));
    setFixedSize(520, 420);
    SetCmdEnabledText(QStringLiteral(") Enabled := "));

    PhoneT = new CaptionLabel(this);
    PhoneT->setObjectName(QStringLiteral("PhoneT"));
    PhoneT->setGeometry(30, 5, 331, 35);
    PhoneT->setFont(ScreenFont(24, true));
    PhoneT->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The opener's hidden values lie outside the visible area.
    int hy = 500;
    // The "0" comes from the label's constructor, not from setText, so it does not reach the rate
    // members. A rate counts only once the opener calls setText on the finished dialog.
    for (CaptionLabel** l : {&PerCashT, &percardt, &percashcardt, &pastsavingt}) {
        *l = new CaptionLabel(QStringLiteral("0"), this);
        (*l)->setGeometry(600, hy, 60, 20);
        hy += 25;
    }
    PerCashT->setObjectName(QStringLiteral("PerCashT"));
    percardt->setObjectName(QStringLiteral("percardt"));
    percashcardt->setObjectName(QStringLiteral("percashcardt"));
    pastsavingt->setObjectName(QStringLiteral("pastsavingt"));
    AddTerminateLabel(450, 0, 60, 55);

    QLabel* quick = AddLabel(QStringLiteral("바로적립"), 50, 90, 92, 37, 15.75, VbColor(0x00C00000));
    quick->setFrameShape(QFrame::Box);
    Label9 = AddLabel(QStringLiteral("적립예정 : 0P"), 151, 95, 257, 25, 15.75, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    Label9->setObjectName(QStringLiteral("Label9"));
    AddLabel(QStringLiteral("계산금액"), 69, 152, 63, 25, 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    Text5 = AddTextBox(149, 149, 113, 25, 11.25, Qt::AlignCenter);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setText(QStringLiteral("0"));
    AddLabel(QStringLiteral("원"), 264, 155, 18, 17, 11.25, VbColor(0x00808080));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(293, 149, 129, 29);
    Combo2->addItems({QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("현금영수증")});
    // Adding items to an empty combo box selects the first one. Going back to -1 makes the later
    // setCurrentIndex(0) a real change, which is what fires the handler and draws the first
    // previews.
    Combo2->setCurrentIndex(-1);
    Combo2->hide();
    AddLabel(QStringLiteral("계산방법"), 69, 188, 68, 25, 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    Option1 = AddOption(QStringLiteral("현금"), 149, 186, 49, 24);
    Option2 = AddOption(QStringLiteral("카드"), 205, 186, 49, 24);
    Option3 = AddOption(QStringLiteral("현금영수증"), 261, 186, 89, 24);
    // Checking the button from code does not emit clicked, so this leaves Combo2 alone; the load
    // step below brings it to the matching index 0.
    Option1->setChecked(true);
    auto* line = new QFrame(this);
    line->setGeometry(69, 220, 381, 1);
    line->setFrameShape(QFrame::HLine);
    Label2 = AddLabel(QStringLiteral("과거 적립예정 : 0P , 도합적립예정 : 0P"), 69, 230, 409, 42, 11.25, VbColor(0x00808080),
                      Qt::AlignLeft | Qt::AlignVCenter);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Index 0 ties this button to RunCommand and to the CMD(0) lookup in Func_ReadSkin, so the
    // three must agree.
    CmdPanel* send = AddCmd(0, QStringLiteral("초청장 발송"), 30, 295, 456, 67, 1);
    send->SetFontSize(15.75);
    AddLabel(QStringLiteral("적립된 포인트는 가입후 사용가능합니다."), 30, 374, 441, 22, 12, VbColor(0x00000040));

    // Change handlers of the opener's values.
    PerCashT->onChange = [this] {
        mRateCash = PerCashT->text();
        RefreshPoints();
    };
    percardt->onChange = [this] {
        mRateCard = percardt->text();
        RefreshPoints();
    };
    percashcardt->onChange = [this] {
        mRateCashReceipt = percashcardt->text();
        RefreshPoints();
    };
    pastsavingt->onChange = [this] {
        mPastSaving = pastsavingt->text();
        // An empty text would leave a gap in the caption, so it is stored as "0".
        if (mPastSaving.isEmpty()) mPastSaving = QStringLiteral("0");
        Label2->setText(QStringLiteral("과거 적립예정 : ") + mPastSaving + QStringLiteral("P , 도합적립예정 : ") + mPastSaving +
                        QStringLiteral("P"));
    };
    QObject::connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int) { Combo2_Click(); });
    // The three buttons act only through Combo2: its index picks both the rate and the payment
    // word, so it has to follow every click.
    QObject::connect(Option1, &QRadioButton::clicked, this, [this] { Combo2->setCurrentIndex(0); });
    QObject::connect(Option2, &QRadioButton::clicked, this, [this] { Combo2->setCurrentIndex(1); });
    QObject::connect(Option3, &QRadioButton::clicked, this, [this] { Combo2->setCurrentIndex(2); });
    QObject::connect(Text5, &QLineEdit::textChanged, this, [this](const QString&) { Text5_Change(); });
    // Pastes and input-method text bring only digits, as keys do.
    AllowDigitsOnly(Text5);
    Text5->installEventFilter(this);

    // Form_Load: the first touch of a label by the opener comes after this.
    Trap(kName, QStringLiteral("Form_Load"), [&] {
        member_forms::PlaceOnMain(this, 520, 420, 20);
        FormRound(this, 11);
        Func_ReadSkin();
        // Moves the index from -1 to 0 and so runs Combo2_Click, which sets the past points to "0"
        // if empty and fills both captions.
        Combo2->setCurrentIndex(0);
    });
}

// Needs the button made by AddCmd, so it may run only after the controls exist.
bool frmMvk회원등록_문자::Func_ReadSkin() {
    return SkinTrap([&] {
        SetBackgroundPicture(QStringLiteral("F0003.gif"));
        ReadSkinCommon();
        CMD(0)->ShowFace(1);
    });
}

// Selecting the whole text lets the first typed digit replace the initial "0".
void frmMvk회원등록_문자::OnFirstActivate() {
    DoEvents();
    Text5->selectAll();
    Text5->setFocus();
}

// The index order must match the items of Combo2; with no selection the rate is an empty string.
QString frmMvk회원등록_문자::RateFor(int index) const {
    switch (index) {
    case 0: return mRateCash;
    case 1: return mRateCard;
    case 2: return mRateCashReceipt;
    default: return QString();
    }
}

void frmMvk회원등록_문자::RefreshPoints() {
    Label9->setText(sms_join::PointsCaption(sms_join::PreviewPoints(Text5->text(), RateFor(Combo2->currentIndex()))));
}

void frmMvk회원등록_문자::RefreshTotal() {
    Label2->setText(sms_join::TotalCaption(sms_join::PreviewPoints(Text5->text(), RateFor(Combo2->currentIndex())), mPastSaving));
}

void frmMvk회원등록_문자::Combo2_Click() {
    if (mPastSaving.isEmpty()) mPastSaving = QStringLiteral("0");
    RefreshPoints();
    RefreshTotal();
}

// Rewrites the typed text into its plain form before any preview is drawn. The nested call made by
// setText finds the text already plain and does the refresh, so the outer call returns without
// repeating it. This ends only because plain text converts to itself; a conversion without that
// property would recurse.
void frmMvk회원등록_문자::Text5_Change() {
    const QString plain = PlainNumber(FieldNumber(Text5->text()));
    if (Text5->text() != plain) {
        Text5->setText(plain);  // runs this handler again with the plain text
        Text5->setCursorPosition(int(plain.size()));
        return;
    }
    if (mPastSaving.isEmpty()) mPastSaving = QStringLiteral("0");
    RefreshPoints();
    RefreshTotal();
}

bool frmMvk회원등록_문자::eventFilter(QObject* o, QEvent* e) {
    if (o == Text5 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Backspace carries a control character as its text, so it must pass before the test below
        // that drops every key with text.
        if (k->key() == Qt::Key_Backspace) return false;
        // isDigit also accepts digits of other scripts; the limit of 128 narrows it to 0 to 9.
        if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) return false;
        // Enter and every other character key are dropped; moving the caret still works.
        if (!t.isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
        return false;
    }
    return ScreenBase::eventFilter(o, e);
}

void frmMvk회원등록_문자::RunCommand(int i) {
    if (i != 0) return;
    // Both flags are cleared for each press, so that the result of an earlier attempt cannot close
    // the dialog. A refused amount or a "no" to the question leaves them false, and the dialog
    // stays open for another try.
    mJoinCodeSent = false;
    mUnanswered = false;
    초청장_발송();
    // After an invitation whose answer never came the dialog goes too: a press again would
    // send the person a second message.
    if (mJoinCodeSent || mUnanswered) Unload();
}

// True means the user has been told and the caller must stop working on this reply. The helper
// gets mUnanswered to mark an unknown outcome, which RunCommand reads afterwards.
bool frmMvk회원등록_문자::SaidNoAnswer(const HttpReply& reply, const CallSigns& call) {
    // "코드있어" is a verdict too: a code went out before, and a resend is offered.
    return member_forms::SaidNoAnswer(
        reply, call, QStringLiteral("문자 내역에서 초청장이 발송되었는지 확인한 뒤 다시 시도해주세요."),
        [this] { ShowMessage(QStringLiteral("실패! 다시 시도해주세요."), this); }, this, mUnanswered);
}

// The result tells only whether the outer trap ran through, not whether a message went out;
// RunCommand goes by the flags instead.
bool frmMvk회원등록_문자::초청장_발송() {
    const bool ok = Trap(kName, QStringLiteral("초청장_발송"), [&] {
        const QString pay = sms_join::PayWord(Combo2->currentIndex());
        if (const TypedNumber amount = ReadTypedNumber(Text5->text(), kAmountRule); !amount.ok()) {
            ShowMessage(amount.refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("매장 가입 코드를 전송하시겠습니까?"), this)) return;
        // Amount, phone and payment word are taken once, so that a resend carries the same values
        // as the first call even if the controls change in between.
        const QString amount = Text5->text();
        const QString phone = PhoneT->text();
        ShowWait();
        const HttpReply first = Exchange(QStringLiteral("매장가입코드 전송(1)"), kInvitePath,
                                         sms_join::InviteBody(amount, pay, phone));
        HideWait();
        if (SaidNoAnswer(first, sms_join::InviteSigns())) return;
        const QString& reply = first.text;
        // Sent only on a yes; each verdict is tested on its own, a failing test does not stop the next.
        const bool sent = OutcomeOf(first, sms_join::InviteSigns()) == ChangeOutcome::Done;
        Trap(kName, QStringLiteral("초청장_발송"), [&] {
            if (sent) {
                ShowMessage(QStringLiteral("보내기 성공"), this);
                mJoinCodeSent = true;
            }
        });
        Trap(kName, QStringLiteral("초청장_발송"), [&] {
            if (!ServiceSays(reply, QStringLiteral("코드있어"))) return;
            // The earlier code serves twice: in the question, appended to the server's base
            // address, and as the rid of the resend.
            const QString code = GetTagValue(reply, QStringLiteral("code"));
            const QString question = gServerBaseUrl + QLatin1Char('/') + code + QStringLiteral("\r\n") +
                                     QStringLiteral("매장 가입 코드를 전송한 적 있습니다.") + QStringLiteral("\r\n") +
                                     QStringLiteral("재전송 하시겠습니까?");
            if (!AskYesNo(question, this)) return;
            ShowWait();
            const HttpReply resent = Exchange(QStringLiteral("매장가입코드 전송(2)"), kResendPath,
                                              sms_join::ResendBody(code, amount, pay, phone));
            HideWait();
            // This return leaves only the inner trap; the two tests further down still run on the
            // first reply.
            if (SaidNoAnswer(resent, sms_join::ResendSigns())) return;
            const QString& again = resent.text;
            if (OutcomeOf(resent, sms_join::ResendSigns()) == ChangeOutcome::Done) {
                ShowMessage(QStringLiteral("보내기 성공"), this);
                mJoinCodeSent = true;
            }
            if (ServiceSays(again, QStringLiteral("실패"))) ShowMessage(QStringLiteral("실패! 다시 시도해주세요."), this);
            if (ServiceSays(again, QStringLiteral("이미가입"))) {
                ShowMessage(QStringLiteral("이미 가입된 회원입니다!"), this);
                // No code was sent here, yet the flag is set: for someone who is already a member
                // there is nothing left to do, and the flag makes RunCommand close the dialog.
                mJoinCodeSent = true;
            }
        });
        Trap(kName, QStringLiteral("초청장_발송"), [&] {
            if (ServiceSays(reply, QStringLiteral("실패"))) ShowMessage(QStringLiteral("실패! 다시 시도해주세요."), this);
        });
        Trap(kName, QStringLiteral("초청장_발송"), [&] {
            if (ServiceSays(reply, QStringLiteral("이미가입"))) {
                ShowMessage(QStringLiteral("이미 가입된 회원입니다!"), this);
                mJoinCodeSent = true;
            }
        });
    });
    // Takes the wait display down also when the trap was left between ShowWait and its HideWait.
    HideWait();
    return ok;
}
