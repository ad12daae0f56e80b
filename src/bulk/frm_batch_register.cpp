/*
 * The constructor leaves the whole dialog set-up to one helper call.
 */
#include "bulk/frm_batch_register.h"

#include "foundation/dialog_setup.h"

frm회원_일괄등록::frm회원_일괄등록(QWidget* opener) : ScreenBase(QStringLiteral("frm회원_일괄등록"), opener) {
    SetUpDialog(*this, opener, 800, 640, 20, QStringLiteral("0417.gif"));
}
