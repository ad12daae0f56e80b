#pragma once
// 포인트 구매: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/ledger_dialog_shell.h"

class frmMvk포인트구매 : public LedgerDialogShell {
public:
    frmMvk포인트구매() : LedgerDialogShell(QStringLiteral("frmMvk포인트구매"), QStringLiteral("포인트 구매")) {}
};
