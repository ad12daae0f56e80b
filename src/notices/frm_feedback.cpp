#include "notices/frm_feedback.h"

#include "foundation/dialog_setup.h"

frm고객의소리::frm고객의소리(QWidget* opener) : ScreenBase(QStringLiteral("frm고객의소리"), opener) {
    setWindowTitle(QStringLiteral("고객의 소리"));
    SetUpDialog(*this, opener, 920, 620, 10, QStringLiteral("0414.gif"));
}

// The list and its filters come with the feedback screens; the window counts its loads.
bool frm고객의소리::Load_고객의소리() {
    ++m_Loads;
    return true;
}

void frm고객의소리::OnFirstActivate() { Load_고객의소리(); }
