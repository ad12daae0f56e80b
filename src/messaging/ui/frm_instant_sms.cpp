/*
 * Lets the user key in a number, compose a message by hand or from a template, and send it as an
 * SMS. The constructor builds the boxes and keypad and fills the templates from the settings file;
 * the first activation then fetches the order link that the template buttons append. Frame buttons
 * arrive in RunCommand by index, keypad presses in CMD2_Click. Send_문자 trims, checks and sends,
 * and keeps the key of an unanswered send in m_unanswered, which the next check compares against.
 */
#include "messaging/ui/frm_instant_sms.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/sign_in_signs.h"
#include "messaging/sms_rules.h"
#include "messaging/sms_sender.h"
#include "platform/utility_library.h"

namespace {
const QString kName = QStringLiteral("frm즉시문자");
const QString kSection = QStringLiteral("즉시문자");

// Index 0 to 3 becomes key 문자1 to 문자4. Templates already saved are found by these names, so
// changing them would leave the boxes without their stored text.
QString TemplateKey(int i) { return QStringLiteral("문자%1").arg(i + 1); }

// The templates live in Plaxon.cfg through gUtility, which the start binds to it.
UtilityLibrary& Templates() {
    // The file name is set only while it is still empty, so a binding made earlier is kept.
    UtilityLibrary& u = gUtility();
    if (u.FileName().isEmpty()) u.SetFileName(ProgramPath(QStringLiteral("Plaxon.cfg")));
    return u;
}

QPlainTextEdit* TextArea(QWidget* parent, const char* name, int x, int y, int w, int h, double points) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, w, h);
    box->setFont(ScreenFont(points));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of putting a tab character into the text.
    box->setTabChangesFocus(true);
    return box;
}
}  // namespace

frm즉시문자::frm즉시문자(QWidget* opener) : MemberDialogFrame("frm즉시문자", opener) {
    lblTitle = AddTitle(24);

    AddLabel(QStringLiteral("주문코드"), 20, 72, 75, 27);
    txt주문코드 = AddTextBox(100, 72, 299, 27, 12);
    txt주문코드->setObjectName(QStringLiteral("txt주문코드"));
    for (int i = 0; i < 4; ++i) {
        const int y = 107 + i * 110;
        AddLabel(QStringLiteral("문자 %1").arg(i + 1), 20, y, 75, 27);
        const QByteArray name = QStringLiteral("txt문자%1").arg(i + 1).toUtf8();
        txt문자n << TextArea(this, name.constData(), 100, y, 299, 102, i < 2 ? 9.75 : 11.25);
        // Indexes 2 to 5 belong to the four templates; RunCommand subtracts 2 to find the box
        // again, so both places must change together.
        AddFrameCmd(2 + i, QStringLiteral("▶"), 410, 120 + i * 110, 57, 77, 14);
    }
    AddFrameCmd(0, QStringLiteral("저 장"), 20, 550, 382, 50, 15.75);

    QFrame* side = AddFramePanel(475, 70, 426, 531, QColor(), QColor(160, 160, 160));
    // The labels and keys placed over this panel are its siblings, not its children, so it goes to
    // the bottom of the stack.
    side->lower();
    AddLabel(QStringLiteral("문자 보내기"), 540, 75, 297, 26, 14.25);
    AddLabel(QStringLiteral("보낼 번호"), 495, 112, 75, 27);
    txt보낼번호 = AddTextBox(575, 112, 299, 27, 12, Qt::AlignCenter);
    txt보낼번호->setObjectName(QStringLiteral("txt보낼번호"));
    const int xs[] = {495, 559, 623, 687, 751};
    for (int k = 0; k <= 11; ++k) {
        auto* key = new CmdPanel(this);
        key->setObjectName(QStringLiteral("CMD2(%1)").arg(k));
        const QString caption = k <= 9 ? QString::number(k) : k == 10 ? QStringLiteral("010") : QStringLiteral("←");
        key->SetCaption(caption);
        key->setFont(ScreenFont(14.25));
        // Keys 0 to 4 form the upper row and 5 to 9 the lower one, with "←" and "010" at the right
        // end of each. Key 7, for example, takes xs[2] and lands at 623, 195.
        const int x = k <= 4 ? xs[k] : k <= 9 ? xs[k - 5] : 815;
        const int y = k <= 4 || k == 11 ? 145 : 195;
        key->setGeometry(x, y, 62, 47);
        key->SetReleasedFace(k == 11 ? 1 : 5);
        // A double click reaches the key as a second press, as a second click would.
        connect(key, &QAbstractButton::clicked, this, [this, k] { CMD2_Click(k); });
        // A press on a disabled key takes the same path, so CMD2_Click can log it before dropping
        // it.
        key->DisabledClick = [this, k] { CMD2_Click(k); };
        CMD2 << key;
    }
    txt문자 = TextArea(this, "txt문자", 495, 250, 382, 287, 9.75);
    AddFrameCmd(1, QStringLiteral("보 내 기"), 495, 540, 382, 50, 15.75);
    Form_Load();
    // The keypad's faces belong to the skin routine; a missing picture only leaves a key bare.
    Trap(kName, QStringLiteral("Func_ReadSkin"), [&] {
        for (CmdPanel* key : CMD2) key->ShowFace(key->ReleasedFace());
    });
    lblTitle->setText(QStringLiteral("즉시 문자 보내기"));
    LoadTemplates();
}

void frm즉시문자::LoadTemplates() {
    Trap(kName, QStringLiteral("Form_Load"), [&] {
        for (int i = 0; i < 4; ++i)
            txt문자n[i]->setPlainText(sms::TemplateFromStored(Templates().ReadKey(kSection, TemplateKey(i), QString())));
    });
}

// Stops at the first write that fails; the templates after it keep what the file held before.
void frm즉시문자::SaveTemplates() {
    for (int i = 0; i < 4; ++i)
        if (!Templates().WriteKey(kSection, TemplateKey(i), sms::TemplateToStored(txt문자n[i]->toPlainText()))) return;
}

// The focus is set last, because the wait and the queued events before it could move it elsewhere.
void frm즉시문자::OnFirstActivate() {
    Load_설정();
    DoEvents();
    txt보낼번호->setFocus();
}

// The lambda gives nothing back, so the result is Trap's own and does not tell whether a link code
// arrived.
bool frm즉시문자::Load_설정() {
    return Trap(kName, QStringLiteral("Load_설정"), [&] {
        const HttpReply reply = WithWait(
            [&] { return PostLogged(QStringLiteral("Load_설정(1)"), QStringLiteral("/program/logins.php"), RequestBody()); });
        // Without an answer the link is unknown, not missing: say so rather than leave an
        // empty link to be sent.
        if (!reply.ok()) {
            ShowMessage(NoServerText(), this);
            return;
        }
        // The sign-in's own test: "성공" denied ("성공하지 못했습니다") is no sign-in.
        if (!sign_in::Succeeded(reply.text)) return;
        QString code;
        GetTagValue(reply.text, QString::fromLatin1(sign_in::kQrCodeTag), code);
        txt주문코드->setText(gServerBaseUrl + QLatin1Char('/') + code);
    });
}

void frm즉시문자::RunCommand(int i) {
    if (i == 0) {
        SaveTemplates();
    } else if (i == 1) {
        Send_문자();
    } else if (i >= 2 && i <= 5) {
        // Replaces the whole message rather than adding to it. Button 3, for example, takes the
        // second template, as it stands in its box and not as last saved.
        txt문자->setPlainText(sms::MessageWithLink(txt문자n[i - 2]->toPlainText(), txt주문코드->text()));
    }
}

void frm즉시문자::CMD2_Click(int i) {
    if (i < 0 || i >= CMD2.size()) return;
    CmdPanel* key = CMD2[i];
    LogWrite(QStringLiteral("CMD2_Click Start CMD2(") + QString::number(i) + QStringLiteral(").Enabled := ") +
             (key->isEnabled() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!key->isEnabled()) return;
    // The guard turns null if the key is destroyed while the press is handled, so enabling it
    // again cannot touch a deleted widget.
    QPointer<CmdPanel> guard(key);
    // Disabled for the length of the step, so a press that comes in meanwhile is turned away
    // above.
    key->setEnabled(false);
    LogWrite(QStringLiteral("CMD2_Click NextStep"));
    Trap(kName, QStringLiteral("CMD2_Click"), [&] {
        txt보낼번호->setText(sms::PressKey(txt보낼번호->text(), i));
        txt보낼번호->setFocus();
        // With no selection and the cursor at the end, typing continues the number instead of
        // overwriting it.
        txt보낼번호->deselect();
        txt보낼번호->setCursorPosition(int(txt보낼번호->text().size()));
    });
    if (guard) guard->setEnabled(true);
}

bool frm즉시문자::OnEnterKey(QWidget* focus) {
    // A message or template box takes Enter as a new line; elsewhere it moves on.
    auto* box = qobject_cast<QPlainTextEdit*>(focus);
    // The prefix matches the message box as well as txt문자1 to txt문자4. Returning false leaves Enter
    // to the caller.
    if (!box || !box->objectName().startsWith(QStringLiteral("txt문자"))) return false;
    DoEvents();
    box->insertPlainText(QStringLiteral("\n"));
    return true;
}

bool frm즉시문자::Send_문자() {
    bool sent = false;
    Trap(kName, QStringLiteral("Send_문자"), [&] {
        txt보낼번호->setText(TrimBlanks(txt보낼번호->text()));
        const QString message = TrimBlanks(txt문자->toPlainText());
        // Set only when trimming changed something, because setPlainText also resets the cursor
        // and the undo history.
        if (message != txt문자->toPlainText()) txt문자->setPlainText(message);
        const QString number = txt보낼번호->text();
        // The check gets the same trimmed number and message that are sent and later turned into
        // the key; otherwise a repeat would not be recognised.
        const QString refusal = sms::SendRefusal(QStringLiteral("보낼 번호"), number, message, m_unanswered);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        const RequestBody body = sms::InstantSmsBody(number, message);
        const HttpReply reply = WithWait([&] { return SendSms(QString::fromUtf8(sms::kInstantSmsPath), body); });
        // Both texts stay after a send without an answer (the message may go to another
        // number), but the same send is not made again.
        HideWait();
        const ChangeOutcome outcome = TellOutcome(this, OutcomeOf(reply, QStringLiteral("성공")),
                                                  {.done = QStringLiteral("성공!"), .whereToLook = sms::WhereToLookAfterASend()},
                                                  reply);
        // Only an unknown outcome writes the key, and nothing clears it. After an unanswered send
        // to A and a successful one to B, the same text to A is still refused.
        if (outcome == ChangeOutcome::Unknown) m_unanswered = sms::KeyOf(number, message);
        sent = outcome == ChangeOutcome::Done;
    });
    // Repeated outside the trapped step, for the ways out that never reach the call above.
    HideWait();
    return sent;
}
