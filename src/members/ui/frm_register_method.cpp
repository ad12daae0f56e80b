/*
 * Asks how a phone number without a member should join and hands the answer back as 0 to 3. The
 * caller sets the number and the target pointer before showing the window, since the first show
 * loads it. The buttons and the close label lead to Choose, which records the choice, writes it
 * through the pointer and unloads; a window hidden before any choice reports 0.
 */
#include "members/ui/frm_register_method.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>

#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "members/ui/register_common.h"
#include "platform/image_list.h"

namespace {
const QString kName = QStringLiteral("frm회원등록_방법선택");
}

frm회원등록_방법선택::frm회원등록_방법선택() : ScreenBase(kName) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // not in the task bar
    setFixedSize(600, 400);
    SetBackColor(VbColor(0x00F4F0EE));

    lblTitle = AddLabel(QStringLiteral("회원등록 방법 선택"), 13, 10, 316, 36, 20.25, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    AddTerminateLabel(535, 0, 60, 55);
    auto* l1 = AddLabel(QStringLiteral("회원이 존재하지않습니다."), 45, 120, 501, 36, 15.75, Qt::black);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = AddLabel(QStringLiteral("해당번호로 가입하시곘습니까?"), 45, 170, 501, 36, 15.75, Qt::black);
    l2->setObjectName(QStringLiteral("Label2"));

    const struct {
        int x;
        const char* caption;
    } buttons[] = {{50, "가입문자\r\n보 내 기"}, {224, "매장에서\r\n가입하기"}, {399, "휴대번호\r\n가입하기"}};
    for (int i = 0; i < 3; ++i) {
        CmdPanel* p = AddCmd(i, QString::fromUtf8(buttons[i].caption), buttons[i].x, 260, 152, 84, 2);
        p->SetFontSize(15.75);
        // This dialog's buttons choose at once: no dispatcher lines, no disabling.
        QObject::disconnect(p, &QAbstractButton::clicked, this, nullptr);
        QObject::connect(p, &QAbstractButton::clicked, this, [this, i] { CMD_Click(i); });
    }
}

// The separators go in by position alone: "01012345" splits into "010", "1234" and "5" and becomes
// "010-1234-5". An empty number comes back empty.
QString frm회원등록_방법선택::TitleNumber(const QString& phone) {
    if (phone.contains(QLatin1Char('-')) || phone.size() < 8) return phone;
    return phone.left(3) + QLatin1Char('-') + phone.mid(3, 4) + QLatin1Char('-') + phone.mid(7, 4);
}

void frm회원등록_방법선택::showEvent(QShowEvent* e) {
    // Setting the public members does not load the dialog; showing it does, so the load sees
    // the number.
    if (!m_loaded && !e->spontaneous()) {
        // Set before Form_Load, so a further show event finds the dialog loaded and does not place
        // or skin it again.
        m_loaded = true;
        Form_Load();
    }
    ScreenBase::showEvent(e);
}

void frm회원등록_방법선택::Form_Load() {
    Trap(kName, QStringLiteral("Form_Load"), [&] {
        LogEnter(kName, QStringLiteral("Form_Load"));
        setWindowIcon(QApplication::windowIcon());
        member_forms::PlaceOnMain(this, 600, 400, 0);
        Func_ReadSkin();
        lblTitle->setText(TitleNumber(m_PhoneNum));
    });
}

bool frm회원등록_방법선택::Func_ReadSkin() {
    return SkinTrap([&] {
        SetBackgroundPicture(QStringLiteral("0415.gif"));
        ReadSkinCommon();
        for (int i : CmdIndexes()) CMD(i)->ShowFace(2);
    });
}

void frm회원등록_방법선택::CMD_Click(int index) {
    Trap(kName, QStringLiteral("CMD_Click"), [&] {
        CmdPanel* p = CMD(index);
        if (p && !p->isEnabled()) {
            LogWrite(kName + QStringLiteral("→CMD_Click Disabled ... Quit"));
            return;
        }
        // Leaves on a foreign index, so the line below can only hand Choose 1, 2 or 3.
        if (index < 0 || index > 2) return;
        Choose(index + 1);
        DoEvents();
    });
}

void frm회원등록_방법선택::lblTerminate_Click() { Choose(0); }

void frm회원등록_방법선택::Choose(long kind) {
    // Must come before Unload: hideEvent takes a negative m_choice for a closing without a choice
    // and would write 0 over the kind just stored. The target may be null; Choice() then still
    // holds the answer.
    m_choice = kind;
    if (m_RegKindTarget) *m_RegKindTarget = kind;
    Unload();
}

void frm회원등록_방법선택::hideEvent(QHideEvent* e) {
    // Closed without a button or the close label (Escape, the window's close): no choice, so
    // the opener never acts on a kind left over from an earlier opening.
    if (!e->spontaneous() && m_choice < 0) {
        m_choice = 0;
        if (m_RegKindTarget) *m_RegKindTarget = 0;
    }
    ScreenBase::hideEvent(e);
}
