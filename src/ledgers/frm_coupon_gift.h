#pragma once
// 쿠폰 증정: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/ledger_dialog_shell.h"

class frmMvk쿠폰증정 : public LedgerDialogShell {
public:
    frmMvk쿠폰증정() : LedgerDialogShell(QStringLiteral("frmMvk쿠폰증정"), QStringLiteral("쿠폰 증정")) {}
};
