#pragma once
// 보유 쿠폰: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/ledger_dialog_shell.h"

class frmMvk보유쿠폰 : public LedgerDialogShell {
public:
    frmMvk보유쿠폰() : LedgerDialogShell(QStringLiteral("frmMvk보유쿠폰"), QStringLiteral("보유 쿠폰")) {}
};
