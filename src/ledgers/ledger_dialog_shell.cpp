#include "ledgers/ledger_dialog_shell.h"

LedgerDialogShell::LedgerDialogShell(const QString& screenName, const QString& title) : ScreenBase(screenName) {
    setWindowTitle(title);
    resize(450, 300);
    SetBackColor(QColor(238, 240, 244));
    lblTitle = AddLabel(title, 20, 10, 380, 36, 14);
    lblBody = AddLabel(QString(), 20, 80, 410, 120, 11.25);
    lblBody->setWordWrap(true);
    pht = AddLabel(QString(), 0, 0, 10, 10);
    pht->setObjectName(QStringLiteral("pht"));
    pht->hide();
    AddTerminateLabel(410, 5, 35, 30);
}

void LedgerDialogShell::OnFirstActivate() {
    lblBody->setText(QStringLiteral("회원번호 ") + pht->text());
}
