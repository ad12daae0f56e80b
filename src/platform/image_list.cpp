#include "platform/image_list.h"

#include "foundation/lib_error.h"
#include "foundation/skin_art.h"

QPixmap ImageList::ListImage(int n) const {
    if (!Has(n)) Raise(35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds"));
    return m_images.value(n);
}

ImageList& ImgBtn3() {
    static ImageList* list = [] {
        auto* l = new ImageList;
        for (int n : ButtonFaceNumbers()) l->Set(n, QPixmap::fromImage(DrawButtonFace(n)));
        return l;
    }();
    return *list;
}

ImageList& imgGlobal() {
    static ImageList* list = [] {
        auto* l = new ImageList;
        for (int n : CheckPictureNumbers()) l->Set(n, QPixmap::fromImage(DrawCheckPicture(n)));
        return l;
    }();
    return *list;
}
