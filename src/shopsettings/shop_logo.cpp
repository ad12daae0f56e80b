/*
 * Makes the shop logo's pictures and upload bytes, and holds the toggle rule of the business-type
 * picker. A chosen file goes through LogoPicture to a 146-pixel square, through Thumbnail to a
 * 192-pixel square, and through WriteThumbnail to a PNG on disk whose bytes are returned. Files
 * that cannot be read raise, so callers need a handler around these calls.
 */
#include "shopsettings/shop_logo.h"

#include <QFile>
#include <QPainter>

#include "foundation/lib_error.h"
#include "foundation/lib_picture.h"
#include "foundation/menu_pictures.h"
#include "platform/own_file.h"

namespace shop_logo {
const QString kUploadPath = QStringLiteral("/logoimag/index.php");
const QString kDeletePath = QStringLiteral("/logoimag/deletefile.php");

CallSigns DeleteSigns() { return {.verbs = {QStringLiteral("삭제")}}; }

// From "한식 피자", clicking "한식" leaves " 피자", trimmed to "피자"; clicking "치킨" then gives "피자 치킨". A
// blank caption changes nothing.
QString ToggleBusinessType(const QString& selection, const QString& caption) {
    QString s = selection;
    if (caption.trimmed().isEmpty()) return s;
    if (!s.contains(caption))
        s += QLatin1Char(' ') + caption;
    else
        s.remove(caption);
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s.trimmed();
}

QString UploadName(const QString& storeNumber) {
    if (storeNumber.isEmpty()) return {};
    for (const QChar c : storeNumber)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    return QStringLiteral("logo") + storeNumber + QStringLiteral("_1.png");
}

namespace {
// Stretched over the whole square, on white so that a transparent PNG shows white.
QImage StretchedOnWhite(const QImage& src, int side) {
    // This format keeps no transparency, so the white fill has to come before the draw.
    // Proportions are not kept: a 300 x 100 picture is stretched to the full square.
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, side, side), src);
    return out;
}
}  // namespace

QImage LogoPicture(const QString& path) {
    // A phone photo has twelve million pixels: the reader scales while it decodes (JPEG), so
    // only the box's size is drawn.
    const QImage src = ReadPicture(path, QSize(146, 146));
    if (src.isNull()) Raise(999, QStringLiteral("GDI+ Module"), QStringLiteral("Error loading picture ") + path);
    return StretchedOnWhite(src, 146);
}

QImage Thumbnail(const QImage& logoPicture) { return StretchedOnWhite(logoPicture, 192); }

QByteArray WriteThumbnail(const QImage& thumbnail) {
    const QString small = MenuImageFile(QStringLiteral("logo_s.png"));
    ::picSave().SavePicture(thumbnail, small, ::picSave::Png, 70);
    const FileRead file = ReadWholeFile(small);
    if (!file.ok()) Raise(53, QStringLiteral("UploadImage"), QStringLiteral("File not found: ") + small);
    return file.bytes;
}
}  // namespace shop_logo
