#include "messaging/ui/frm_member_sms.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <functional>

#include "foundation/ui/outcome_teller.h"
#include "messaging/sms_rules.h"
#include "messaging/sms_sender.h"

namespace {
const QString kName = QStringLiteral("frmMvk문자전송");

// The message box: a paste that would take the text above the limit is refused before it
// enters the box (the counter would refuse it and put the last accepted text back anyway), so
// a huge paste is never laid out.
class MessageEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> refused;

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText() && refused) {
            const QTextCursor c = textCursor();
            const QString now = toPlainText();
            const QString after = now.left(c.selectionStart()) + source->text() + now.mid(c.selectionEnd());
            if (!sms::Measure(after).accepted) {
                refused();
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }
};
}  // namespace

frmMvk문자전송::frmMvk문자전송() : MemberDialogFrame("frmMvk문자전송") {
    lbl받는번호 = AddLabel(QString(), 135, 63, 226, 31, 14.25, QColor(0x40, 0x40, 0x40), Qt::AlignLeft | Qt::AlignVCenter);
    lbl받는번호->setObjectName(QStringLiteral("lbl받는번호"));
    lblSMS_Kind = AddLabel(QString(), 480, 63, 131, 31, 14.25, QColor(0x24, 0x53, 0xB3));
    lblSMS_Kind->setObjectName(QStringLiteral("lblSMS_Kind"));
    auto* box = new MessageEdit(this);
    box->refused = [this] {
        lblSMS_Kind->setText(QStringLiteral("LMS"));
        ShowMessage(sms::LimitMessage(), this);
        // What the counter shows for the text that stays.
        Text1_Change();
    };
    Text1 = box;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(35, 140, 580, 285);
    Text1->setFont(ScreenFont(12));
    lblByteSize = AddLabel(QStringLiteral("0 Byte"), 479, 428, 129, 22, 11.25, QColor(0x80, 0, 0),
                           Qt::AlignRight | Qt::AlignVCenter);
    lblByteSize->setObjectName(QStringLiteral("lblByteSize"));
    AddFrameCmd(0, QStringLiteral("보 내 기"), 130, 467, 405, 58, 18);
    Label4 = AddHiddenLabel("Label4");
    phonet = AddHiddenLabel("phonet");
    numt = AddHiddenLabel("numt");
    // Enter makes a new line in the message.
    SetKeyPreview(false);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    Form_Load();
}

void frmMvk문자전송::OnFirstActivate() {
    lbl받는번호->setText(m_CalleeNO);
    HideWait();
    Text1->setFocus();
}

void frmMvk문자전송::Text1_Change() {
    const QString text = Text1->toPlainText();
    const sms::Size size = sms::Measure(text);
    lblSMS_Kind->setText(size.kind);
    if (!size.accepted) {
        // The box first, then the text put back. One box: what goes over the limit while it
        // stands (the next syllable, composed already, committed as the box takes the focus) is
        // put back without another.
        if (!m_refusing) {
            const QScopedValueRollback<bool> standing(m_refusing, true);
            ShowMessage(sms::LimitMessage(), this);
        }
        // Putting it back runs this counter once more, on the text put back.
        Text1->setPlainText(Label4->text());
        Text1->moveCursor(QTextCursor::End);
        return;
    }
    lblByteSize->setText(QString::number(size.figure) + QStringLiteral(" Byte"));
    Label4->setText(text);
}

void frmMvk문자전송::RunCommand(int i) {
    if (i == 0 && Send_문자()) Unload();
}

bool frmMvk문자전송::Send_문자() {
    bool sent = false;
    Trap(kName, QStringLiteral("Send_문자"), [&] {
        const QString phone = phonet->text(), text = Text1->toPlainText();
        const QString refusal = sms::SendRefusal(QStringLiteral("받는 번호"), phone, text, m_unanswered);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        const RequestBody body = sms::MemberSmsBody(numt->text(), phone, text, SmsCode());
        const HttpReply reply = WithWait([&] { return SendSms(QString::fromUtf8(sms::kMemberSmsPath), body); });
        // The text stays after a send without an answer, but the same send is not made again.
        HideWait();
        const ChangeOutcome outcome = TellOutcome(this, OutcomeOf(reply, QStringLiteral("성공")),
                                                  {.done = QStringLiteral("성공!"), .whereToLook = sms::WhereToLookAfterASend()},
                                                  reply);
        if (outcome == ChangeOutcome::Unknown) m_unanswered = sms::KeyOf(phone, text);
        sent = outcome == ChangeOutcome::Done;
    });
    HideWait();
    return sent;
}
