#pragma once
// 보유 포인트: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/ledger_dialog_shell.h"

class frmMvk보유포인트 : public LedgerDialogShell {
public:
    frmMvk보유포인트() : LedgerDialogShell(QStringLiteral("frmMvk보유포인트"), QStringLiteral("보유 포인트")) {}
};
