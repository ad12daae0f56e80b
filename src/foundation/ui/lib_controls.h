#pragma once
// Small routines on the screens' controls: a control's displayed text read as a value (line
// edit, label, combo box, button, text edit), drop-down sizing and keystrokes.
#include <QString>

#include "foundation/lib_misc.h"

class QComboBox;
class QWidget;

// The conversions of lib_misc.h on the text a control shows.
double ToDoubleValue(const QWidget* control);
qint32 ToLongValue(const QWidget* control);
bool IsTrueValue(const QWidget* control);
// The text a control shows (empty for null or an unknown kind of control).
QString ControlText(const QWidget* control);

// ---- Screen ------------------------------------------------------------------------------
// The drop-down list of the combo box shows rows + 2 items; the box keeps its place and width.
void ComboDisplayNo2(QWidget* window, QComboBox* combo, int rows);

// ---- Keystrokes --------------------------------------------------------------------------
// Sends keystrokes in send-keys notation ("{TAB}", "^{ENTER}", "abc", "+{TAB}") to the control
// with the focus. Without wait they are queued and run with the next events.
void SendKeysWsh(const QString& keys, bool wait = false);
