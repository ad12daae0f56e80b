#pragma once
// The common set-up of a modal dialog: borderless, w x h px centred over the opener's window
// (shift px lower), background from the skin, wait picture, rounded corners of size 11 and
// the close label in the top right corner.
#include <QString>

class QWidget;
class ScreenBase;

void SetUpDialog(ScreenBase& dialog, QWidget* opener, int w, int h, int shift, const QString& background);
