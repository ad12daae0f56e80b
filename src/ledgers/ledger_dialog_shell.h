#pragma once
// The common frame of the member dialogs the counter and the member list open before their
// own screens are built: a titled modal dialog that takes the member number in its hidden
// label pht and closes with its close label.
#include <QLabel>
#include <QString>

#include "foundation/screen_base.h"

// The frame every dialog shell shares: borderless 450 x h dialog, the title on top, the close
// label in the top right corner. Returns the title label.
QLabel* SetUpDialogShell(ScreenBase& dialog, const QString& title, int h = 300);

class LedgerDialogShell : public ScreenBase {
public:
    LedgerDialogShell(const QString& screenName, const QString& title);

    // Hidden label holding the member number the dialog loads and saves with.
    QLabel* pht = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblBody = nullptr;

protected:
    void OnFirstActivate() override;
};
