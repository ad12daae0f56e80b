/*
 * Fills each of two shared picture lists once, on its first request, from the functions registered
 * by then. A registration that comes later does not change a list already built.
 */
#include "platform/image_list.h"

#include "platform/raised_error.h"

namespace {
ListPictures gButtonFaces, gCheckPictures;

ImageList* Filled(const ListPictures& pictures) {
    auto* l = new ImageList;
    // With either function unset the list starts empty, so ListImage raises for each number.
    if (pictures.numbers && pictures.draw)
        for (int n : pictures.numbers()) l->Set(n, QPixmap::fromImage(pictures.draw(n)));
    return l;
}
}  // namespace

void SetListPictures(ListPictures buttonFaces, ListPictures checkPictures) {
    gButtonFaces = buttonFaces;
    gCheckPictures = checkPictures;
}

QPixmap ImageList::ListImage(int n) const {
    if (!Has(n)) throw RaisedError(35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds"));
    return m_images.value(n);
}

ImageList& ImgBtn3() {
    static ImageList* list = Filled(gButtonFaces);
    return *list;
}

ImageList& imgGlobal() {
    static ImageList* list = Filled(gCheckPictures);
    return *list;
}
