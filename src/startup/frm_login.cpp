/*
 * Creates the sign-in widget and sets only its window title.
 */
#include "startup/frm_login.h"

frmLogin::frmLogin(QWidget* parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Qenta")); }
