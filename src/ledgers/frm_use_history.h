#pragma once
// 사용 내역: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/ledger_dialog_shell.h"

class frmMvk사용내역 : public LedgerDialogShell {
public:
    frmMvk사용내역() : LedgerDialogShell(QStringLiteral("frmMvk사용내역"), QStringLiteral("사용 내역")) {}
};
