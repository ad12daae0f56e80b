/*
 * Finds, draws and downloads the pictures of the menu cache. The two drawing functions paint in
 * memory and touch no file; WriteNoImage saves the placeholder as a GIF. A download passes three
 * checks in turn (the request was sent, the status is 200, the body is a picture) before its last
 * step writes the target, so a failed check leaves the old file as it was. Error pointers are
 * filled only when given.
 */
#include "foundation/menu_pictures.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "foundation/app_globals.h"
#include "foundation/lib_picture.h"
#include "platform/http_request.h"
#include "platform/own_file.h"

QString MenuImageFile(const QString& name) {
    const QString folder = gMenuImagePath.isEmpty() ? ProgramPath(QStringLiteral("menu_img")) : gMenuImagePath;
    return folder + QLatin1Char('/') + name;
}

QImage DrawNoImage() {
    const int w = 200, h = 134;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(246, 248, 251));
    g.setColorAt(1, QColor(226, 232, 240));
    p.fillRect(0, 0, w, h, g);
    p.setPen(QPen(QColor(190, 198, 210), 2));
    p.setBrush(Qt::NoBrush);
    // A small picture frame: mountains under a sun.
    const QRectF frame(70, 24, 60, 46);
    p.drawRoundedRect(frame, 5, 5);
    p.setBrush(QColor(200, 208, 220));
    // Sun and hills are filled shapes; without this they would get the frame's two-pixel outline.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(114, 38), 6, 6);
    QPolygonF hills;
    hills << QPointF(74, 66) << QPointF(92, 44) << QPointF(104, 56) << QPointF(112, 50) << QPointF(126, 66);
    p.drawPolygon(hills);
    QFont f(QStringLiteral("NanumBarunGothic"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(140, 150, 166));
    p.drawText(QRect(0, 80, w, 24), Qt::AlignCenter, QStringLiteral("NO IMAGE"));
    p.setPen(QColor(214, 220, 228));
    p.setBrush(Qt::NoBrush);
    // A stroked rectangle reaches one pixel past its width and height, so the size is cut by one
    // to keep the right and bottom edges inside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

bool WriteNoImage(const QString& folder, QString* error) {
    // mkpath also succeeds when the folder already exists, so writing again into the same folder
    // is fine.
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    return WriteGif(DrawNoImage(), folder + QStringLiteral("/NoImage.gif"), error);
}

QImage DrawMenuPicture(int seed) {
    const int w = 400, h = 267;
    // Neighbouring seeds land 47 degrees apart on the colour wheel: seed 10 gives 470 % 360 = 110.
    // The same seed draws the same picture.
    const int hue = (seed * 47) % 360;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Table cloth, plate, and a dish of the seed's colour.
    QLinearGradient cloth(0, 0, w, h);
    // The cloth starts at the hue opposite the dish, so the two stand apart: dish 110 gives cloth
    // 290 and, at the far corner, 310.
    cloth.setColorAt(0, QColor::fromHsv((hue + 180) % 360, 40, 235));
    cloth.setColorAt(1, QColor::fromHsv((hue + 200) % 360, 60, 200));
    p.fillRect(0, 0, w, h, cloth);
    p.setPen(QPen(QColor(220, 220, 220), 2));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(w / 2.0, h / 2.0 + 6), 150, 100);
    QRadialGradient dish(QPointF(w / 2.0 - 20, h / 2.0 - 10), 110);
    dish.setColorAt(0, QColor::fromHsv(hue, 150, 250));
    dish.setColorAt(1, QColor::fromHsv(hue, 220, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(dish);
    p.drawEllipse(QPointF(w / 2.0, h / 2.0), 105, 66);
    // Garnish.
    p.setBrush(QColor::fromHsv(110, 180, 170));
    for (int k = 0; k < 5; ++k) {
        // For seeds from zero up the centres stay within 140..259 across and 103.5..162.5 down,
        // which lies inside the dish. Seed 10 with k = 3 gives 121 % 120 = 1 and 99 % 60 = 39, so
        // the point is (141, 142.5).
        const double x = w / 2.0 - 60 + ((seed + k * 37) % 120), y = h / 2.0 - 30 + ((seed * 3 + k * 23) % 60);
        p.drawEllipse(QPointF(x, y), 9, 6);
    }
    return img;
}

QString PictureCacheName(const QString& url) {
    // "menu/pic.jpg?v=2" becomes "pic.jpgv=2": the query's text stays in the name, so another
    // version gets another file. Windows allows no "?" in a file name. A URL ending in "/" gives
    // an empty name.
    QString name = url.section(QLatin1Char('/'), -1);
    return name.remove(QLatin1Char('?'));
}

bool DownloadMenuPicture(const QString& url, const QString& target, QString* error) {
    HttpRequest req;  // the platform's default limits
    req.open("GET", url, false);
    if (!req.send()) {
        if (error) *error = req.errorString();
        return false;
    }
    if (req.status() != 200) {
        if (error) *error = QStringLiteral("HTTP ") + QString::number(req.status());
        return false;
    }
    const QByteArray body = req.responseBody();
    // Told by its header: a phone's photo of 100 MP is a picture too, and nothing is decoded.
    if (!IsPicture(body)) {
        if (error) *error = QStringLiteral("not a picture");
        return false;
    }
    // A file of our own: a link planted at the name is replaced, never written through.
    return WriteOwnFile(target, body, error);
}
