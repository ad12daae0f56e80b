/*
 * Builds the window for texting a freely typed number. The first activation reads the templates
 * and order link, then puts the cursor in the number box.
 */
#include "messaging/frm_instant_sms.h"

#include <QLineEdit>

#include "foundation/app_globals.h"
#include "platform/utility_library.h"

frm즉시문자::frm즉시문자(QWidget* opener) : MemberDialogFrame("frm즉시문자", opener) {
    txt보낼번호 = AddTextBox(575, 112, 299, 27, 12, Qt::AlignCenter);
    txt보낼번호->setObjectName(QStringLiteral("txt보낼번호"));
    Form_Load();
}

bool frm즉시문자::Load_설정() {
    // Cleared first so that a second call leaves four templates, not eight; 문자1 lands at index 0.
    m_Templates.clear();
    UtilityLibrary cfg;
    cfg.SetFileName(ProgramPath(QStringLiteral("Plaxon.cfg")));
    for (int i = 1; i <= 4; ++i) m_Templates << cfg.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자%1").arg(i));
    m_OrderLink = gStoreQrUrl;
    return true;
}

void frm즉시문자::OnFirstActivate() {
    Load_설정();
    txt보낼번호->setFocus();
}
