/*
 * Reads a picture at the control's current size and sets it as its pixmap, so the control needs
 * its geometry first.
 */
#include "foundation/ui/picture_box.h"

#include <QLabel>
#include <QPixmap>

#include "foundation/lib_picture.h"

void LoadPngToImage(const QString& path, QLabel* control) {
    const int token = GdiPlusStart();
    int w = control->width(), h = control->height();
    const QImage img = LoadPictureGDIPlus(path, w, h, 0xFFFFFF, false);
    GdiPlusStop(token);
    control->setPixmap(QPixmap::fromImage(img));
}
