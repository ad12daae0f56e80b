/*
 * Shows one admin-app user's phone, name and approval choice, and posts the changed entry. The
 * opener fills the public m_ fields before the dialog is shown, and OnFirstActivate copies them
 * into the controls. A press of the apply panel runs Apply_Click, which leaves the refusals, the
 * question, the request and its outcome to Save_승인 and closes the window only when mSaved came
 * back true.
 */
#include "shopsettings/ui/frm_admin_app_approval.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/ui/window_effects.h"
#include "shopsettings/admin_app.h"
#include "foundation/ui/settings_saves.h"

namespace {
const QString kName = QStringLiteral("frm관리자용앱_승인");
const QColor kText(80, 80, 80);
}  // namespace

frm관리자용앱_승인::frm관리자용앱_승인() : ScreenBase(kName) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // not in the task bar
    setFixedSize(400, 340);
    SetBackColor(QColor(238, 240, 244));

    lblTitle = AddLabel(QStringLiteral("관리자용 앱 승인"), 13, 10, 241, 36, 20.25, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    auto row = [&](int y, const QString& caption) {
        QFrame* f = AddFramePanel(45, y, 312, 37);
        AddLabel(caption, 4, 4, 80, 29, 12, kText, Qt::AlignCenter, f);
        return f;
    };
    QFrame* r = row(95, QStringLiteral("휴대번호"));
    lbl휴대번호 = AddLabel(QString(), 95, 4, 210, 29, 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, r);
    lbl휴대번호->setObjectName(QStringLiteral("lbl휴대번호"));
    r = row(140, QStringLiteral("이  름"));
    txt이름 = AddTextBox(95, 4, 210, 29, 12, Qt::AlignLeft | Qt::AlignVCenter, r);
    txt이름->setObjectName(QStringLiteral("txt이름"));
    r = row(185, QStringLiteral("승  인"));
    opt승인 = AddOption(QStringLiteral("승인"), 95, 4, 90, 29, 12, r);
    opt거부 = AddOption(QStringLiteral("거부"), 190, 4, 90, 29, 12, r);
    auto* group = new QButtonGroup(this);
    group->addButton(opt승인);
    group->addButton(opt거부);

    CmdPanel* apply = AddCmd(0, QStringLiteral("적  용"), 45, 240, 312, 49);
    apply->SetFontSize(14.25);
    // This dialog's own dispatcher: the panel stays enabled while it runs.
    QObject::disconnect(apply, &QAbstractButton::clicked, this, nullptr);
    QObject::connect(apply, &QAbstractButton::clicked, this, [this] { Apply_Click(); });
    // A press on the disabled panel reaches the same handler, which logs it and quits.
    apply->DisabledClick = [this] { Apply_Click(); };
    AddTerminateLabel(335, 0, 60, 55);

    Trap(kName, QStringLiteral("Form_Load"), [&] {
        // Without a main window the dialog gets no icon and no placing, but the skin is still
        // read.
        if (QWidget* main = MainWindowWidget()) {
            setWindowIcon(main->windowIcon());
            PlaceDialog(this, main, 400, 340);
        }
        Func_ReadSkin();
    });
}

bool frm관리자용앱_승인::Func_ReadSkin() {
    return SkinTrap([&] { ReadSkinCommon(QStringLiteral("0409.gif")); });
}

// The list's name goes both into the box and into m_read; Save_승인 later hands m_read to
// RefuseUndecoded together with the text then in the box.
void frm관리자용앱_승인::OnFirstActivate() {
    lbl휴대번호->setText(m_휴대번호);
    txt이름->setText(m_이름);
    m_read.Read(QStringLiteral("이름"), m_이름);
    WatchBox(m_read, txt이름, QStringLiteral("이름"));
    (m_승인 == QStringLiteral("승인") ? opt승인 : opt거부)->setChecked(true);
    DoEvents();
    txt이름->setFocus();
}

void frm관리자용앱_승인::Apply_Click() {
    Trap(kName, QStringLiteral("CMD_Click"), [&] {
        if (!CMD(0)->isEnabled()) {
            LogWrite(kName + QStringLiteral("→CMD_Click Disabled ... Quit"));
            return;
        }
        // Cleared before each attempt, so a refusal, a "no" or an error leaves the window open.
        // Save_승인 returns what Trap returns, which does not tell whether the service took the
        // approval; mSaved carries that.
        mSaved = false;
        Save_승인();
        if (mSaved) {
            Unload();
            DoEvents();
        }
    });
}

bool frm관리자용앱_승인::Save_승인() {
    return Trap(kName, QStringLiteral("Save_승인"), [&] {
        const QString name = txt이름->text();
        // The name is stored in the entry's tagged run: its marks would shift every entry after it.
        // The program's own refusals come before the question.
        if (settings_saves::RefuseRecordMarks(this, QStringLiteral("이름"), name, {admin_app::EntryTags()})) return;
        if (settings_saves::RefuseUndecoded(this, m_read, {{QStringLiteral("이름"), name}})) return;
        if (!AskYesNo(QStringLiteral("해당내용을 저장하시겠습니까?"), this)) return;
        // m_AN goes out as the entry's number, so the opener must have set it to the record of the
        // row it opened.
        const HttpReply r = PostLogged(QStringLiteral("Save_승인"), admin_app::kSavePath,
                                       admin_app::ApprovalBody(name, opt승인->isChecked(), m_AN));
        // An answer that did not come leaves the dialog open: sending the same approval again
        // changes nothing, and the list is read again once it is closed.
        mSaved = settings_saves::TellSaveOutcome(
                     this, r, admin_app::ApprovalSigns(), QStringLiteral("실패!"),
                     QStringLiteral("창을 닫으면 목록을 다시 불러옵니다. 목록에서 확인한 뒤 다시 시도해주세요.")) ==
                 ChangeOutcome::Done;
    });
}
