#pragma once
// The project's own default pictures: button faces of ImgBtn3, check pictures of imgGlobal
// and the skin folder's files (backgrounds, the wait picture). Drawn in code, so the program
// and the build's skin generator make the same pictures.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

QList<int> ButtonFaceNumbers();
QImage DrawButtonFace(int n);
QList<int> CheckPictureNumbers();
QImage DrawCheckPicture(int n);

// The skin file names the program uses ("0106.gif", "0001.gif", "F0003.gif", ...).
QStringList DefaultSkinFiles();
// The size a skin file is drawn at (its window's size).
QSize DefaultSkinSize(const QString& name);
QImage DrawSkinPicture(const QString& name);
// Writes every default skin file into folder (made when missing); false on the first failure.
bool WriteDefaultSkin(const QString& folder, QString* error = nullptr);
