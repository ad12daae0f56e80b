/*
 * Sets the global picture paths, prunes logs and shows a login window that deletes itself on
 * close.
 */
#include "startup/startup.h"

#include "startup/frm_login.h"

#include "foundation/app_globals.h"
#include "foundation/lib_log.h"

namespace StartUp {
bool Main() {
    gSkinPath = ProgramPath(QStringLiteral("skin"));
    gMenuImagePath = ProgramPath(QStringLiteral("menu_img"));
    LogWrite(QString(40, QLatin1Char('=')));
    PruneDayLogs();
    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->m_ReLogin = false;
    login->m_FirstActivated = true;
    // Showing runs Form_Load, which reads m_ReLogin, so the flags come first.
    login->show();
    return true;
}
}  // namespace StartUp
