/*
 * Splits a packed colour number into QColor channels.
 */
#include "platform/vb_color.h"

QColor VbColor(qint64 bgr) {
    if (bgr < 0) return QColor();
    // Bits above the low 24 are dropped: 0x1FF8000 gives (0, 128, 255).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
