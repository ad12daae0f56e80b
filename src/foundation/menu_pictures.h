#pragma once
// The menu-picture cache (menu_img/ in the program folder) and the pictures the project draws
// for it: the placeholder "NoImage.gif" and the sample dishes of the demo shop.
#include <QImage>
#include <QString>

// gMenuImagePath + "/" + name (the program folder's menu_img/ when gMenuImagePath is empty).
QString MenuImageFile(const QString& name);

// The placeholder shown for an item without a cached picture (200 x 134, like the skin).
QImage DrawNoImage();
// Writes "NoImage.gif" into the folder (made when missing); false on failure.
bool WriteNoImage(const QString& folder, QString* error = nullptr);
// A sample dish of 400 x 267 pixels, its colours chosen by seed (no text: drawable anywhere).
QImage DrawMenuPicture(int seed);

// The cache name of a downloaded picture: the URL's last piece with every "?" removed.
QString PictureCacheName(const QString& url);
// GETs the picture and writes it over target only when the reply is a 200 whose body's header
// tells a picture (IsPicture; through a temporary file, so a failed download never leaves half a file or an error
// page in place of a good picture). False with the reason otherwise.
bool DownloadMenuPicture(const QString& url, const QString& target, QString* error);
