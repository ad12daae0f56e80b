#pragma once
// The upgrade check run after every successful sign-in (patch server).
class QWidget;

// Returns true when the download window was opened (the login window must close); false when
// the sign-in goes on as usual.
bool MVK_자동_업그레이드(QWidget* loginWindow);
