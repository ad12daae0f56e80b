#pragma once
// Image lists of the main window: numbered pictures counted from 1.
//   ImgBtn3()   button faces (1 choice, 2 action, 4 chosen/selected tab, 5 secondary action,
//               6 other tab, 10 switch ON, 11 switch OFF; 3, 7-9, 12-16 further faces)
//   imgGlobal() grid check-box pictures (1 unchecked, 2 checked, 3 unchecked grey,
//               4 checked grey, 14 checked alternative)
// Both are filled on first use with the pictures SetListPictures names (the skin's own, set by
// the layer above); the main window owns them for the program, tests may replace or clear entries.
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>

class ImageList {
public:
    // Picture n; a missing entry raises RaisedError 35600 ("Index out of bounds"), which the
    // caller's trap catches (as a failing skin routine does).
    QPixmap ListImage(int n) const;
    bool Has(int n) const { return m_images.contains(n) && !m_images.value(n).isNull(); }
    void Set(int n, const QPixmap& picture) { m_images.insert(n, picture); }
    void Remove(int n) { m_images.remove(n); }
    void Clear() { m_images.clear(); }
    int Count() const { return m_images.size(); }

private:
    QMap<int, QPixmap> m_images;
};

ImageList& ImgBtn3();
ImageList& imgGlobal();

// Where a list's pictures come from: their numbers and a drawing of each.
struct ListPictures {
    QList<int> (*numbers)() = nullptr;
    QImage (*draw)(int n) = nullptr;
};
void SetListPictures(ListPictures buttonFaces, ListPictures checkPictures);
