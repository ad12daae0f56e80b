#include "ledgers/ledger_dialog_shell.h"

#include "foundation/window_effects.h"
#include "startup/frm_main_mdi.h"

QLabel* SetUpDialogShell(ScreenBase& dialog, const QString& title, int h) {
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setWindowTitle(title);
    // Centred on the main window like the other dialogs, not left at the screen's corner.
    PlaceDialog(&dialog, MainWindowIfExists(), 450, h);
    dialog.SetBackColor(QColor(238, 240, 244));
    // The frame of the other dialogs: a blue title band with the white close label on it.
    dialog.AddFramePanel(0, 0, 450, h, QColor(), QColor(120, 136, 160))->lower();
    QLabel* band = dialog.AddLabel(title, 0, 0, 450, 44, 14, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    band->setStyleSheet(QStringLiteral("color: white; padding-left: 18px; border-bottom: 2px solid rgb(28, 52, 98);"
                                       "background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                       " stop:0 rgb(58, 100, 170), stop:1 rgb(36, 70, 132));"));
    dialog.AddTerminateLabel(405, 4, 40, 36)->raise();
    return band;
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
