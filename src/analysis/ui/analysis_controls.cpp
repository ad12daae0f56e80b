/*
 * Builds and styles the controls the analysis screens have in common, and sizes a screen to the
 * main window's client area. The helpers place controls in pixels relative to the parent they are
 * given and return them for the caller to connect; the parent widget owns them. The file holds no
 * state of its own.
 */
#include "analysis/ui/analysis_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>

#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/ui/screen_base.h"

// The rectangles are nested: row counts from the container, strip from the new frame, and the
// caption from the strip's box. captionLabel is written only when the caller passes a place for
// it.
QFrame* CaptionedRow(ScreenBase& s, const QRect& row, const QRect& strip, const QString& caption, QWidget* container,
                     QLabel** captionLabel) {
    QFrame* frame = s.AddFramePanel(row.x(), row.y(), row.width(), row.height(), Qt::white, QColor(160, 160, 160), container);
    QFrame* box = s.AddFramePanel(strip.x(), strip.y(), strip.width(), strip.height(), QColor(240, 240, 240),
                                  QColor(192, 192, 192), frame);
    QLabel* l = s.AddLabel(caption, 0, 5, strip.width(), 17, 11.25, QColor(80, 80, 80), Qt::AlignHCenter | Qt::AlignTop, box);
    if (captionLabel) *captionLabel = l;
    return frame;
}

QDateEdit* PeriodPicker(QWidget* parent, int x, int y, int w, int h) {
    auto* d = new QDateEdit(parent);
    d->setGeometry(x, y, w, h);
    d->setFont(ScreenFont(12));
    d->setDisplayFormat(QStringLiteral("yy.MM.dd"));
    // The range stays within one century, so each two-digit year on display stands for exactly one
    // year.
    d->setDateRange(QDate(2001, 1, 1), QDate(2050, 12, 31));
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    return d;
}

QComboBox* DropDownList(QWidget* parent, int x, int y, int w, int h) {
    auto* c = new QComboBox(parent);
    c->setGeometry(x, y, w, h);
    c->setFont(ScreenFont(12));
    c->setEditable(false);
    return c;
}

void SelectItem(QComboBox* list, int i) {
    // -1 is let through and clears the selection; a list of three items accepts -1 to 2. Qt would
    // not report a larger index, so it is raised here.
    if (i < -1 || i >= list->count()) Raise(380, QStringLiteral("ComboBox"), QStringLiteral("Invalid property value"));
    list->setCurrentIndex(i);
}

PeriodControls AddPeriodControls(ScreenBase& s, QWidget* row) {
    PeriodControls p;
    p.whole = s.AddCheckBox(QStringLiteral("전체"), 75, 5, 56, 29, 12, row);
    p.whole->setStyleSheet(QStringLiteral("background: rgb(248, 248, 248);"));
    // The pieces join without gaps: the picker's default width of 100 ends at 240, and the 17 px
    // "~" ends at 257, where the second picker starts. A change to one width moves the others.
    p.from = PeriodPicker(row, 140, 5);
    s.AddLabel(QStringLiteral("~"), 240, 10, 17, 17, 12, QColor(80, 80, 80), Qt::AlignHCenter | Qt::AlignTop, row);
    p.to = PeriodPicker(row, 257, 5);
    return p;
}

// Hands back the same button, so the call can be wrapped around the one that creates it.
CmdPanel* AnalysisButton(CmdPanel* button, double points) {
    button->SetFontSize(points);
    button->SetForeColor(QColor(22, 55, 114));
    button->SetBackColor(QColor(231, 231, 231));
    return button;
}

void FillClientArea(QWidget* screen) {
    // The client size is held in twips; 15330 twips at 15 per pixel make 1022 pixels.
    const int w = gMdiClientWidth / gTwipsPerPixelX, h = gMdiClientHeight / gTwipsPerPixelY;
    screen->resize(w, h);
    // This gives 0, 0 when the resize was taken in full, and centres the screen when a size limit
    // kept it smaller or larger.
    screen->move((w - screen->width()) / 2, (h - screen->height()) / 2);
}
