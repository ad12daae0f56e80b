/*
 * Paints button faces, check boxes and window backgrounds with QPainter at fixed pixel sizes, and
 * can save the backgrounds as GIF and JPEG files. DrawSkinPicture turns a file name into a
 * picture: some names have a painter of their own, the rest take size, title and close mark from
 * the Dialogs table and go through Dialog. WriteDefaultSkin walks the names of DefaultSkinFiles
 * and asks DrawSkinPicture for each, so the two must know the same names. Button and check
 * pictures are reached by number and stay out of the file writing. The two lookup tables are kept
 * once built; pictures are painted anew at every call.
 */
#include "foundation/skin_art.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>

#include "foundation/lib_picture.h"

namespace {

struct FaceLook {
    QColor top, bottom, border, inner;
};

// Light faces: the captions of the panels are dark blue or black and sit on top.
const QMap<int, FaceLook>& FaceLooks() {
    // Built on the first call and kept for the run. Numbers 10 and 11 have no row because
    // DrawButtonFace paints them as switches before it looks here.
    static const QMap<int, FaceLook> looks = {
        {1, {QColor(255, 255, 255), QColor(226, 230, 236), QColor(160, 168, 180), QColor(255, 255, 255)}},  // choice
        {2, {QColor(250, 252, 255), QColor(206, 222, 243), QColor(96, 132, 186), QColor(255, 255, 255)}},   // action
        {3, {QColor(255, 252, 240), QColor(246, 230, 190), QColor(196, 160, 80), QColor(255, 255, 250)}},   // note
        {4, {QColor(226, 240, 255), QColor(150, 196, 246), QColor(36, 83, 179), QColor(240, 248, 255)}},    // chosen
        {5, {QColor(255, 255, 255), QColor(236, 238, 242), QColor(176, 184, 196), QColor(255, 255, 255)}},  // secondary
        {6, {QColor(244, 245, 247), QColor(222, 225, 230), QColor(170, 174, 182), QColor(250, 250, 252)}},  // other tab
        {7, {QColor(240, 255, 244), QColor(192, 232, 204), QColor(70, 150, 96), QColor(250, 255, 250)}},
        {8, {QColor(255, 244, 244), QColor(242, 204, 204), QColor(180, 80, 80), QColor(255, 250, 250)}},
        {9, {QColor(248, 244, 255), QColor(218, 206, 242), QColor(120, 96, 180), QColor(252, 250, 255)}},
        {12, {QColor(255, 255, 255), QColor(214, 218, 226), QColor(120, 128, 140), QColor(255, 255, 255)}},
        {13, {QColor(250, 252, 255), QColor(206, 222, 243), QColor(96, 132, 186), QColor(255, 255, 255)}},
        {14, {QColor(255, 255, 255), QColor(226, 230, 236), QColor(160, 168, 180), QColor(255, 255, 255)}},
        {15, {QColor(226, 240, 255), QColor(150, 196, 246), QColor(36, 83, 179), QColor(240, 248, 255)}},
        {16, {QColor(255, 255, 255), QColor(236, 238, 242), QColor(176, 184, 196), QColor(255, 255, 255)}},
    };
    return looks;
}

// The size is in pixels, not points, so captions keep fitting the fixed rectangles whatever the
// screen's DPI. Qt substitutes another family where this one is not installed.
QFont ArtFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("NanumBarunGothic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QImage Switch(bool on) {
    QImage img(60, 26, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(on ? QColor(40, 120, 70) : QColor(150, 150, 150));
    p.setBrush(on ? QColor(64, 172, 100) : QColor(206, 206, 206));
    // The half-pixel offset puts the one-pixel outline squarely on the outermost pixels (0.5 + 59
    // = 59.5, the middle of column 59). The radius of 12.5 is half the height, which makes the
    // ends full half circles.
    p.drawRoundedRect(QRectF(0.5, 0.5, 59, 25), 12.5, 12.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(on ? QRectF(37, 3, 20, 20) : QRectF(3, 3, 20, 20));
    p.setPen(Qt::white);
    p.setFont(ArtFont(11, true));
    // The caption takes the side the knob leaves free: ON ends at x 36 with the knob starting at
    // 37, OFF starts at 24 with the knob ending at 23.
    p.drawText(on ? QRect(4, 0, 32, 26) : QRect(24, 0, 34, 26), Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return img;
}

// Takes h + 2 rows in all, since the dark rule is laid below the gradient; whatever follows has to
// start lower than that.
void Band(QPainter& p, int w, int h, const QString& title) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(58, 100, 170));
    g.setColorAt(1, QColor(36, 70, 132));
    p.fillRect(0, 0, w, h, g);
    p.fillRect(0, h, w, 2, QColor(28, 52, 98));
    if (!title.isEmpty()) {
        p.setPen(Qt::white);
        // Half the band's height, held between 14 and 20 pixels: a band of 36 gives 18, while 44
        // would give 22 and is cut to 20.
        p.setFont(ArtFont(qBound(14, h / 2, 20), true));
        p.drawText(QRect(18, 0, w - 36, h), Qt::AlignVCenter | Qt::AlignLeft, title);
    }
}

// A negative closeX means no close mark. The order of painting matters: the mark goes over the
// band, and the outer frame comes last so that nothing covers it.
QImage Dialog(int w, int h, const QString& title, int closeX = -1, int band = 44) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(238, 240, 244));
    QPainter p(&img);
    Band(p, w, band, title);
    // The member dialogs' close label is a bare spot over the picture: the mark is drawn here.
    if (closeX >= 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2.5));
        // closeX is the left edge of the label, and the mark sits 30 pixels into it. With closeX
        // 410 and a band of 44 the centre is (440, 22) and the strokes run from 432 to 448.
        const QPointF c(closeX + 30, band / 2.0);
        p.drawLine(c + QPointF(-8, -8), c + QPointF(8, 8));
        p.drawLine(c + QPointF(-8, 8), c + QPointF(8, -8));
        // Switched off again so that the one-pixel rectangles below stay sharp instead of being
        // smeared over two rows.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // soft inner panel below the band
    p.setPen(QColor(214, 218, 226));
    p.setBrush(QColor(246, 247, 250));
    // drawRect with a pen covers one pixel more than the width and height given, so the panel's
    // last column is w - 9 and its last row h - 9, leaving 8 pixels free on both sides.
    p.drawRect(8, band + 10, w - 17, h - band - 19);
    p.setPen(QColor(120, 136, 160));
    // Without this the frame's rectangle would be filled and paint over the band and the panel.
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

QImage Login() {
    const int w = 450, h = 515;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(44, 62, 96));
    g.setColorAt(0.42, QColor(30, 44, 70));
    g.setColorAt(1, QColor(24, 32, 48));
    p.fillRect(0, 0, w, h, g);
    // mark and name
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 176, 60));
    p.drawEllipse(QPointF(w / 2.0, 92), 40, 40);
    // A second circle in the gradient's top colour turns the disc into a ring 18 pixels thick
    // (radius 40 less 22); the bar after it goes back to the ring's colour.
    p.setBrush(QColor(44, 62, 96));
    p.drawEllipse(QPointF(w / 2.0, 92), 22, 22);
    p.setBrush(QColor(240, 176, 60));
    p.drawRect(QRectF(w / 2.0 + 8, 106, 26, 10));
    p.setPen(Qt::white);
    p.setFont(ArtFont(34, true));
    p.drawText(QRect(0, 140, w, 44), Qt::AlignCenter, QStringLiteral("Qenta"));
    p.setPen(QColor(180, 192, 214));
    p.setFont(ArtFont(13, false));
    p.drawText(QRect(0, 184, w, 20), Qt::AlignCenter, QStringLiteral("멤버십 포인트 관리 프로그램"));
    // ID and password fields (the text boxes have no border of their own)
    auto field = [&](int y, const QString& caption) {
        // y is the line both parts hang from: the caption starts 20 pixels above it and the frame
        // 3.5 above. For 243 the frame ends at 284.5, and the next caption starts at 309 - 20 =
        // 289, so moving one field closer makes them collide.
        p.setPen(QColor(180, 192, 214));
        p.setFont(ArtFont(12, false));
        p.drawText(QRect(51, y - 20, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.setPen(QColor(96, 112, 140));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(46.5, y - 3.5, 351, 45), 6, 6);
    };
    field(243, QStringLiteral("아이디"));
    field(309, QStringLiteral("비밀번호"));
    p.setPen(QColor(200, 208, 224));
    p.setFont(ArtFont(13, false));
    p.drawText(QRect(76, 367, 140, 29), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("아이디 저장"));
    p.drawText(QRect(264, 367, 140, 29), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("자동 로그인"));
    // the login button, under the label that takes the clicks
    QLinearGradient b(0, 439, 0, 515);
    // The gradient runs from y 439 to 515, past the button's own 445 to 501, so neither end colour
    // is reached in full.
    b.setColorAt(0, QColor(240, 176, 60));
    b.setColorAt(1, QColor(214, 140, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(b);
    p.drawRoundedRect(QRectF(50, 445, 350, 56), 8, 8);
    p.setPen(QColor(40, 28, 10));
    p.setFont(ArtFont(22, true));
    p.drawText(QRect(50, 445, 350, 56), Qt::AlignCenter, QStringLiteral("로 그 인"));
    return img;
}

QImage Wait() {
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(QColor(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 12; ++k) {
        // Saved and restored around each spoke so that the turns do not add up, and so that the
        // caption below is placed in the picture's own coordinates again.
        p.save();
        p.translate(32, 28);
        p.rotate(k * 30.0);
        // Runs from 60 to 225, which makes the spokes lighter as they go round. The last one would
        // get a blue of 225 + 60 = 285, and qMin holds it at 255 because QColor rejects a larger
        // component.
        const int shade = 60 + k * 15;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(shade / 3, shade / 2 + 40, qMin(255, shade + 60)));
        // A spoke reaches from 11 to 22 pixels off the centre, so the lowest ends at y 28 + 22 =
        // 50, exactly where the caption's rectangle begins.
        p.drawRoundedRect(QRectF(-3, -22, 6, 11), 3, 3);
        p.restore();
    }
    p.setPen(QColor(60, 80, 120));
    p.setFont(ArtFont(10, true));
    p.drawText(QRect(0, 50, 64, 14), Qt::AlignCenter, QStringLiteral("잠시만요"));
    return img;
}

// State 1 has the darkest shades and its caption one pixel lower, which reads as pressed in; state
// 2 lies between, and any other value gives the lightest face.
QImage CloseButton(int state) {
    QImage img(65, 29, QImage::Format_RGB32);
    const QColor top = state == 1 ? QColor(200, 214, 236) : state == 2 ? QColor(236, 240, 246) : QColor(250, 251, 253);
    const QColor bottom = state == 1 ? QColor(150, 176, 214) : state == 2 ? QColor(206, 216, 232) : QColor(220, 226, 236);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 29);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // A new QImage holds undefined pixels, so this fill has to cover the whole picture before
    // anything else is drawn.
    p.fillRect(0, 0, 65, 29, g);
    p.setPen(QColor(110, 130, 160));
    p.drawRect(0, 0, 64, 28);
    p.setPen(QColor(36, 60, 110));
    p.setFont(ArtFont(12, true));
    p.drawText(QRect(0, state == 1 ? 1 : 0, 65, 29), Qt::AlignCenter, QStringLiteral("닫 기"));
    return img;
}

QImage Download() {
    QImage img = Dialog(370, 136, QStringLiteral("프로그램 업데이트"), -1, 52);
    QPainter p(&img);
    // Repaints Dialog's inner panel, border included: with a band of 52 that panel covers rows 62
    // to 127 and columns 8 to 361, and this plate covers rows 60 to 127 of the same columns.
    p.fillRect(8, 60, 354, 68, QColor(250, 251, 253));
    return img;
}

// Uses Band directly rather than Dialog, as this picture has its own ground colour and neither
// inner panel nor outer frame.
QImage Picker() {
    QImage img(475, 472, QImage::Format_RGB32);
    img.fill(QColor(255, 252, 236));
    QPainter p(&img);
    Band(p, 475, 36, QStringLiteral("업종 조견표"));
    // The selection line's plate; the picker's panels lie on the plain ground below it.
    p.setPen(QColor(214, 204, 170));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(45, 72, 386, 45), 6, 6);
    return img;
}

// An empty title leaves the band bare, and a row that gives no closeX keeps -1 and gets no close
// mark.
struct SkinEntry {
    QSize size;
    QString title;
    int closeX = -1;  // where a captionless close label lies, whose mark the picture carries
};

// Listing, size and drawing all read this table, so a background added here is also offered by
// DefaultSkinFiles and written by WriteDefaultSkin without another change.
const QMap<QString, SkinEntry>& Dialogs() {
    static const QMap<QString, SkinEntry> m = {
        {QStringLiteral("0409.gif"), {{400, 340}, QString()}},  // the dialog writes its own title
        {QStringLiteral("0410.gif"), {{630, 400}, QString()}},  // the grade dialogs write their own titles
        // The menu dialogs write their own titles (the category dialog and both order editors share 0411a).
        {QStringLiteral("0411a.gif"), {{680, 600}, QString()}},
        {QStringLiteral("0412a.gif"), {{1000, 630}, QString()}},
        {QStringLiteral("0414.gif"), {{920, 620}, QString(), 855}},
        // These dialogs put the searched number or their title in the band themselves: no caption there.
        {QStringLiteral("0415.gif"), {{600, 400}, QString()}},
        {QStringLiteral("0416.gif"), {{850, 750}, QString(), 790}},
        {QStringLiteral("0417.gif"), {{800, 640}, QString()}},
        {QStringLiteral("F0003.gif"), {{520, 420}, QString()}},
        {QStringLiteral("F0004.gif"), {{1024, 708}, QStringLiteral("회원등록 (매장)")}},
        {QStringLiteral("F0005.gif"), {{470, 620}, QStringLiteral("포인트 구매"), 410}},
        {QStringLiteral("F0006.gif"), {{390, 280}, QStringLiteral("포인트 증정"), 330}},
        {QStringLiteral("F0007.gif"), {{490, 280}, QStringLiteral("쿠폰 증정"), 430}},
        {QStringLiteral("F0008.gif"), {{800, 600}, QStringLiteral("보유 쿠폰"), 740}},
        {QStringLiteral("F0010.gif"), {{800, 640}, QStringLiteral("사용 내역"), 740}},
        {QStringLiteral("F0011.gif"), {{650, 550}, QStringLiteral("문자 전송"), 590}},
        {QStringLiteral("F0012.gif"), {{485, 710}, QStringLiteral("회원 정보 수정")}},
        {QStringLiteral("F0013.gif"), {{800, 600}, QStringLiteral("보유 포인트"), 740}},
        {QStringLiteral("F0014.gif"), {{390, 300}, QStringLiteral("포인트 수정"), 330}},
    };
    return m;
}

}  // namespace

QList<int> ButtonFaceNumbers() {
    QList<int> n = FaceLooks().keys();
    n << 10 << 11;
    // The map's keys come sorted, but 10 and 11 were appended behind 16, so the list is sorted
    // again and runs from 1 to 16.
    std::sort(n.begin(), n.end());
    return n;
}

// A number without a look of its own gets that of face 1. The two switches come back as 60 by 26
// pictures, the other faces as 120 by 40, so a caller can't count on one size.
QImage DrawButtonFace(int n) {
    if (n == 10) return Switch(true);
    if (n == 11) return Switch(false);
    const FaceLook look = FaceLooks().value(n, FaceLooks().value(1));
    const int w = 120, h = 40;
    QImage img(w, h, QImage::Format_ARGB32);
    // Filled with opaque white although the format has alpha, so the corners outside the rounding
    // are white, not see-through.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, look.top);
    g.setColorAt(1, look.bottom);
    p.setPen(QPen(look.border, n == 4 || n == 15 ? 2.0 : 1.0));
    p.setBrush(g);
    // Set in by one pixel because the pen is centred on the edge: the 2-pixel border of faces 4
    // and 15 then covers 0 to 2 and is not clipped.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
    p.setPen(QPen(look.inner, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(5, 3), QPointF(w - 5, 3));
    return img;
}

QList<int> CheckPictureNumbers() { return {1, 2, 3, 4, 14}; }

// 1 is an empty box, 2 a ticked one, 3 and 4 the same pair in grey, and 14 a tick in red. Any
// other number draws the empty box of 1.
QImage DrawCheckPicture(int n) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool grey = n == 3 || n == 4;
    const bool ticked = n == 2 || n == 4 || n == 14;
    p.setPen(grey ? QColor(170, 170, 170) : QColor(96, 124, 168));
    p.setBrush(grey ? QColor(236, 236, 236) : QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    if (ticked) {
        QPen tick(n == 14 ? QColor(200, 60, 40) : grey ? QColor(140, 140, 140) : QColor(36, 83, 179), 2.2);
        tick.setCapStyle(Qt::RoundCap);
        // Takes effect at the bend because both strokes belong to one path; two separate lines
        // would have no join there.
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        QPainterPath path;
        path.moveTo(4.2, 8.2);
        path.lineTo(7, 11);
        path.lineTo(12, 4.8);
        p.drawPath(path);
    }
    return img;
}

// The names spelled out here need a matching branch in DrawSkinPicture, or they yield a null
// image. The dialogs' names follow in key order.
QStringList DefaultSkinFiles() {
    QStringList files = {QStringLiteral("0001.gif"),  QStringLiteral("0106.gif"), QStringLiteral("0413.gif"),
                         QStringLiteral("01001.jpg"), QStringLiteral("btn0.jpg"), QStringLiteral("btn1.jpg"),
                         QStringLiteral("btn2.jpg")};
    files += Dialogs().keys();
    return files;
}

// Paints the whole picture just to measure it, so it costs as much as drawing. An unknown name
// gives 0 by 0.
QSize DefaultSkinSize(const QString& name) { return DrawSkinPicture(name).size(); }

QImage DrawSkinPicture(const QString& name) {
    if (name == QLatin1String("0001.gif")) return Login();
    if (name == QLatin1String("0106.gif")) return Wait();
    if (name == QLatin1String("0413.gif")) return Picker();
    if (name == QLatin1String("01001.jpg")) return Download();
    if (name == QLatin1String("btn0.jpg")) return CloseButton(0);
    if (name == QLatin1String("btn1.jpg")) return CloseButton(1);
    if (name == QLatin1String("btn2.jpg")) return CloseButton(2);
    // Names are compared with case, so "f0003.gif" finds nothing here and a null image goes back.
    const auto it = Dialogs().find(name);
    if (it == Dialogs().end()) return {};
    return Dialog(it->size.width(), it->size.height(), it->title, it->closeX);
}

// Stops at the first failure and leaves the files already written in place, so a false result can
// mean a partly filled folder. error may be null.
bool WriteDefaultSkin(const QString& folder, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    for (const QString& name : DefaultSkinFiles()) {
        const QImage img = DrawSkinPicture(name);
        const QString path = folder + QLatin1Char('/') + name;
        bool ok = false;
        // The ending picks the format: ".gif" goes to WriteGif, any other name is saved as JPEG at
        // quality 92.
        if (name.endsWith(QLatin1String(".gif")))
            ok = WriteGif(img, path, error);
        else
            ok = img.save(path, "JPEG", 92);
        if (!ok) {
            // QImage::save reports no reason, so a general one is filled in here; a text already
            // in *error is kept.
            if (error && error->isEmpty()) *error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    return true;
}
