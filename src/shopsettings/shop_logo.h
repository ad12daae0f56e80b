#pragma once
// The business-type picker's selection rule and the shop logo: the thumbnail made from a chosen
// picture, its upload to /logoimag/index.php and its cache files in the menu-picture folder
// (MenuImageFile "logo.png", "logo_s.png").
#include <QByteArray>
#include <QImage>
#include <QString>

#include "foundation/change_outcome.h"

namespace shop_logo {
extern const QString kUploadPath;  // /logoimag/index.php
extern const QString kDeletePath;  // /logoimag/deletefile.php
// The delete's answer names no word; 삭제 is its own verb ("로고가 삭제되었습니다.").
CallSigns DeleteSigns();

// A picker caption clicked: appended after a blank when the selection lacks it, else every
// occurrence removed; then one pass that makes double blanks single, and the ends trimmed.
QString ToggleBusinessType(const QString& selection, const QString& caption);

// "logo" + shop number + "_1.png"; empty when the shop number is not all digits (it names a
// file on the service).
QString UploadName(const QString& storeNumber);

// The logo box's picture (146 x 146, the file stretched on white), and the thumbnail drawn from
// it stretched over 192 x 192. Loading raises like LoadPngToImage for a file that is no picture.
QImage LogoPicture(const QString& path);
QImage Thumbnail(const QImage& logoPicture);
// The thumbnail written as PNG to logo_s.png and read back: the bytes the upload sends. Raises
// when the file cannot be written or read.
QByteArray WriteThumbnail(const QImage& thumbnail);
}  // namespace shop_logo
