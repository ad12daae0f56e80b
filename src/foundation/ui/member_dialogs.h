#pragma once
// Opening a member dialog from a screen that shows one member: the grey shadow goes over the
// screen, the dialog is made, its m_FirstActivated and then the members `setUp` lists are set
// in their order, it is shown modally, and the shadow goes when it has closed.
#include "foundation/ui/screen_base.h"
#include "foundation/ui/window_effects.h"

template <class Dialog, class SetUp>
void OpenMemberDialog(ScreenBase& opener, SetUp setUp) {
    ShowDimmedModal(opener.picShadow(), [&] {
        Dialog dlg;
        dlg.m_FirstActivated = true;
        setUp(dlg);
        dlg.ShowModal();
    });
}
