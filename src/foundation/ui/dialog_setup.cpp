/*
 * Gives the dialog its frame flags and place before its contents; at w = 400 the close label
 * starts at x = 355.
 */
#include "foundation/ui/dialog_setup.h"

#include "foundation/ui/screen_base.h"
#include "foundation/ui/window_effects.h"

void SetUpDialog(ScreenBase& dialog, QWidget* opener, int w, int h, int shift, const QString& background) {
    dialog.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    PlaceDialog(&dialog, opener, w, h, shift);
    dialog.AddTerminateLabel(w - 45, 5, 40, 35);
    dialog.SkinTrap([&] { dialog.ReadSkinCommon(background); });
    FormRound(&dialog, 11);
}
