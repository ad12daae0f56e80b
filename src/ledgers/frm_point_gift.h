#pragma once
// 포인트 증정: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/ledger_dialog_shell.h"

class frmMvk포인트증정 : public LedgerDialogShell {
public:
    frmMvk포인트증정() : LedgerDialogShell(QStringLiteral("frmMvk포인트증정"), QStringLiteral("포인트 증정")) {}
};
