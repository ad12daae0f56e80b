#pragma once
// Colours as the original platform writes them.
#include <QColor>

// &HBBGGRR (red in the low byte) -> QColor; -1 gives an invalid colour (the control's default).
QColor VbColor(qint64 bgr);
