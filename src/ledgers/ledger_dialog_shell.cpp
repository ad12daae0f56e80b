#include "ledgers/ledger_dialog_shell.h"

QLabel* SetUpDialogShell(ScreenBase& dialog, const QString& title, int h) {
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setWindowTitle(title);
    dialog.resize(450, h);
    dialog.SetBackColor(QColor(238, 240, 244));
    dialog.AddTerminateLabel(410, 5, 35, 30);
    return dialog.AddLabel(title, 20, 10, 380, 36, 14);
}

LedgerDialogShell::LedgerDialogShell(const QString& screenName, const QString& title) : ScreenBase(screenName) {
    lblTitle = SetUpDialogShell(*this, title);
    lblBody = AddLabel(QString(), 20, 80, 410, 120, 11.25);
    lblBody->setWordWrap(true);
    pht = AddLabel(QString(), 0, 0, 10, 10);
    pht->setObjectName(QStringLiteral("pht"));
    pht->hide();
}

void LedgerDialogShell::OnFirstActivate() {
    lblBody->setText(QStringLiteral("회원번호 ") + pht->text());
}
