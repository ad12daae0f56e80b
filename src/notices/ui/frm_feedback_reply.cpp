#include "notices/ui/frm_feedback_reply.h"

#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>

#include "foundation/change_outcome.h"
#include "foundation/ui/dialog_setup.h"
#include "foundation/lib_log.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/run_memory.h"
#include "foundation/ui/typed_boxes.h"
#include "notices/feedback_rules.h"
#include "foundation/ui/main_window_link.h"

using namespace feedback;

namespace {
const QString kScreen = QStringLiteral("frm고객의소리_답변");
const QColor kCaption(0x50, 0x50, 0x50);

// A reply whose store got no answer, with the reply the entry held when it was typed.
struct KeptReply {
    QString before;
    QString typed;
};
// By entry: the dialog closes then (the list read again shows whether it was stored), and the
// next opening of that entry brings the typed reply back while the entry still holds the reply
// it was typed over (stored meanwhile, or replaced by someone else, it is dropped). Kept for
// the run (RunMemory).
struct KeptReplies {
    QHash<QString, KeptReply> byEntry;
};
QHash<QString, KeptReply>& RepliesNotTold() { return RunKept<KeptReplies>().byEntry; }

QPlainTextEdit* TextBox(QWidget* parent, int x, int y, int w, int h, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, w, h);
    box->setFont(ScreenFont(11.25));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}
}  // namespace

frm고객의소리_답변::frm고객의소리_답변(QWidget* opener) : ScreenBase(kScreen, opener) {
    resize(920, 620);
    lblTitle = AddLabel(QStringLiteral("???"), 20, 2, 820, 40, 15, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setFont(ScreenFont(15, true));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));

    // The four label pairs in two columns of 390 x 32.
    auto pair = [&](const char* caption, int x, int y, const char* name) {
        AddFramePanel(x, y, 390, 32);
        AddLabel(QString::fromUtf8(caption), x + 1, y + 1, 100, 30, 11.25, kCaption);
        QLabel* value = AddLabel(QString(), x + 110, y + 1, 275, 30, 11.25, QColor(Qt::black), Qt::AlignLeft | Qt::AlignVCenter);
        value->setObjectName(QString::fromUtf8(name));
        return value;
    };
    lbl접수일시 = pair("접수일시", 65, 65, "lbl접수일시");
    lbl익명여부 = pair("익명여부", 465, 65, "lbl익명여부");
    lbl고객정보 = pair("고객정보", 65, 105, "lbl고객정보");
    lbl전화번호 = pair("전화번호", 465, 105, "lbl전화번호");

    AddLabel(QStringLiteral("내     용"), 0, 150, 65, 222, 11.25, kCaption);
    txt내용 = TextBox(this, 65, 150, 790, 222, "txt내용");
    txt내용->setReadOnly(true);
    AddLabel(QStringLiteral("답     변"), 0, 382, 65, 172, 11.25, kCaption);
    txt답변 = TextBox(this, 65, 382, 790, 172, "txt답변");
    AddCmd(0, QStringLiteral("답변 작성"), 720, 566, 135, 39, 2);

    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        // Centred on the main window (the list it opens over lies there too), 10 px lower.
        QWidget* mainWindow = MainWindowWidget();
        SetUpDialog(*this, mainWindow ? mainWindow : opener, 920, 620, 10, QStringLiteral("0414.gif"));
        lblTerminate()->setGeometry(860, 0, 60, 55);
        Func_ReadSkin();
    });
    SetKeyPreview(true);
}

bool frm고객의소리_답변::Func_ReadSkin() {
    // The background, wait picture and faces came with the dialog's set-up.
    return SkinTrap([&] { ShowReleasedFaces(); });
}

void frm고객의소리_답변::OnFirstActivate() {
    lblTitle->setText(m_Title);
    Load_고객의소리();
}

bool frm고객의소리_답변::OnEnterKey(QWidget* focus) {
    if (focus != txt답변) return false;
    txt답변->insertPlainText(QStringLiteral("\n"));
    return true;
}

void frm고객의소리_답변::RunCommand(int i) {
    if (i == 0 && Update_답변()) Unload();
}

bool frm고객의소리_답변::Load_고객의소리() {
    return Trap(kScreen, QStringLiteral("Load_고객의소리"), [&] {
        const QString url = ServiceUrl(QString::fromUtf8(kOnePath));
        const QString body = LoadBody(m_MemberID).text();
        const HttpReply reply = WithWait([&] {
            LogRequestBefore(QStringLiteral("Load_고객의소리"), url, body);
            const HttpReply r = GetWinHttpEx(url, body);
            // What the dialog hides of an anonymous sender stays out of the log too.
            LogRequestAfter(QStringLiteral("Load_고객의소리"), LoggedRecordReply(r.text));
            return r;
        });
        if (!reply.ok()) {
            // Without the entry its stored reply is unknown: nothing may be written over it.
            CMD(0)->setEnabled(false);
            ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
            return;
        }
        const FeedbackView v = ViewOf(ReadFeedbackRecord(reply.text));
        if (v.received) lbl접수일시->setText(*v.received);
        if (v.anonymous) lbl익명여부->setText(*v.anonymous);
        if (v.member) lbl고객정보->setText(*v.member);
        if (v.phone) lbl전화번호->setText(*v.phone);
        if (v.content) SetBoxText(txt내용, *v.content);
        m_read.Clear();
        if (v.comment) {
            SetBoxText(txt답변, *v.comment);
            m_read.Read(QStringLiteral("답변"), *v.comment);
            WatchBox(m_read, txt답변, QStringLiteral("답변"));
        }
        m_heldReply = BoxText(txt답변);
        const KeptReply kept = RepliesNotTold().take(m_MemberID);
        if (!kept.typed.isEmpty() && kept.before == m_heldReply) SetBoxText(txt답변, kept.typed);
    });
}

bool frm고객의소리_답변::Update_답변() {
    bool done = false;
    Trap(kScreen, QStringLiteral("Update_답변"), [&] {
        const QString text = BoxText(txt답변);
        if (text.isEmpty()) {
            ShowMessage(QStringLiteral("빈 칸 없이 작성해주세요!"), this);
            done = true;
            return;
        }
        if (const QString refusal = ReplyRefusal(text); !refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (const QString refusal = m_read.Refusal({{QStringLiteral("답변"), text}}); !refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("답변을 저장하시겠습니까?"), this)) {
            done = true;
            return;
        }
        const HttpReply reply = WithWait([&] {
            return PostLogged(QStringLiteral("Update_답변"), QString::fromUtf8(kReplyPath), ReplyBody(m_MemberID, text));
        });
        // Refused or not reached, the typed reply stays for another try. Without an answer the
        // dialog closes, since where to look is the list, read again then; the typed reply is
        // kept for the next opening of this entry, should it not have been stored.
        const QString failed = QStringLiteral("저장 실패!\r\n잠시 후 다시 이용해주세요.");
        const ChangeOutcome outcome = TellOutcome(
            this, OutcomeOf(reply, QStringLiteral("성공")),
            {QString(),
             QStringLiteral("고객의 소리 목록에서 답변이 저장되었는지 확인해주세요.\r\n"
                            "저장되지 않았으면 이 글을 다시 여세요. 작성한 답변이 그대로 남아 있습니다."),
             failed, failed},
            reply);
        if (outcome == ChangeOutcome::Unknown) RepliesNotTold().insert(m_MemberID, {m_heldReply, text});
        if (outcome == ChangeOutcome::Done) RepliesNotTold().remove(m_MemberID);
        done = outcome == ChangeOutcome::Done || outcome == ChangeOutcome::Unknown;
    });
    return done;
}
