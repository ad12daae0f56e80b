/*
 * Paints a push button from a stretched picture or plain colours and swaps that look on mouse down
 * and up. The mouse handlers change the current picture or colours first and only then call
 * QAbstractButton, so a click handler runs with the released look already in place. paintEvent
 * draws from that state in layers: back colour, picture or frame, outline, the disabled wash,
 * caption. Clicks on a disabled panel never reach those handlers; event() pairs them up itself and
 * reports them through DisabledClick.
 */
#include "platform/ui/cmd_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/image_list.h"

CmdPanel::CmdPanel(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, false);
}

void CmdPanel::SetCaption(const QString& caption) {
    QString t = caption;
    // Only the pair is folded, so one line break in the caller's text stays one break when the
    // caption is drawn.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(t);
    update();
}

void CmdPanel::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void CmdPanel::ShowFace(int n) { SetPicture(ImgBtn3().ListImage(n)); }

void CmdPanel::SetPressedColours(const QColor& fore, const QColor& back) {
    m_pressFore = fore;
    m_pressBack = back;
}

void CmdPanel::SetReleasedColours(const QColor& fore, const QColor& back) {
    m_relFore = fore;
    m_relBack = back;
}

void CmdPanel::SetForeColor(const QColor& c) {
    m_fore = c;
    update();
}

void CmdPanel::SetBackColor(const QColor& c) {
    m_back = c;
    update();
}

void CmdPanel::SetFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void CmdPanel::SetBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void CmdPanel::SetOutline(const QColor& colour, int width, double cornerRadius, const QSize& size) {
    m_outline = colour;
    // A width of 0 or less still gives a one-pixel line; the outline is removed by an invalid
    // colour, not by its width.
    m_outlineWidth = qMax(1, width);
    m_outlineRadius = cornerRadius;
    m_outlineSize = size;
    update();
}

bool CmdPanel::event(QEvent* e) {
    // A disabled button's own mouse handlers do not run, so the press and release are caught here,
    // ahead of the base class.
    if (!isEnabled() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonPress) {
                m_disabledPress = true;
            } else if (m_disabledPress) {
                // A release counts only after a press that also came while disabled; a panel
                // turned off between the two reports no click.
                m_disabledPress = false;
                if (rect().contains(m->position().toPoint()) && DisabledClick) DisabledClick();
            }
        }
        return true;
    }
    // A press made in one state must not be completed by a release in the other.
    if (e->type() == QEvent::EnabledChange) m_disabledPress = false;
    return QAbstractButton::event(e);
}

void CmdPanel::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton) {
        m_pressedLook = true;
        if (m_family == Family::Picture) {
            // With no picture, paintEvent falls through to the bare frame, which is the pressed
            // look.
            SetPicture(QPixmap());
        } else if (m_family == Family::Colour && m_pressFore.isValid()) {
            // A valid fore colour decides for the pair; an invalid back one is then painted white.
            m_fore = m_pressFore;
            m_back = m_pressBack;
            // Painted at once, not queued, so the look changes even if the code that runs next
            // keeps the event loop waiting.
            repaint();
        }
    }
    QAbstractButton::mousePressEvent(e);
}

void CmdPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton) {
        m_pressedLook = false;
        if (m_family == Family::Picture) {
            // The face is put back before the click runs, as the mouse-up comes first.
            if (m_face > 0 && ImgBtn3().Has(m_face)) SetPicture(ImgBtn3().ListImage(m_face));
        } else if (m_family == Family::Colour && m_relFore.isValid()) {
            m_fore = m_relFore;
            m_back = m_relBack;
            repaint();
        }
    }
    // The base class emits clicked from here, so everything the click should see has to be set
    // above.
    QAbstractButton::mouseReleaseEvent(e);
}

void CmdPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = rect();
    p.fillRect(r, m_back.isValid() ? m_back : QColor(Qt::white));
    if (!m_picture.isNull()) {
        // Nine-slice: the corners keep their size, edges and middle stretch.
        const int mx = qMin(8, qMin(m_picture.width(), r.width()) / 3);
        // A corner takes at most a third of the smaller side: a picture 12 high gives 4, one 30
        // high gives 8. The middle slice therefore never gets a negative size.
        const int my = qMin(8, qMin(m_picture.height(), r.height()) / 3);
        const QPixmap& pm = m_picture;
        const int pw = pm.width(), ph = pm.height(), w = r.width(), h = r.height();
        auto part = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
            // Slices can be empty: a picture under three pixels wide has corners of 0, and only
            // its middle is drawn.
            if (dw > 0 && dh > 0 && sw > 0 && sh > 0) p.drawPixmap(QRect(dx, dy, dw, dh), pm, QRect(sx, sy, sw, sh));
        };
        part(0, 0, mx, my, 0, 0, mx, my);
        part(mx, 0, w - 2 * mx, my, mx, 0, pw - 2 * mx, my);
        part(w - mx, 0, mx, my, pw - mx, 0, mx, my);
        part(0, my, mx, h - 2 * my, 0, my, mx, ph - 2 * my);
        part(mx, my, w - 2 * mx, h - 2 * my, mx, my, pw - 2 * mx, ph - 2 * my);
        part(w - mx, my, mx, h - 2 * my, pw - mx, my, mx, ph - 2 * my);
        part(0, h - my, mx, my, 0, ph - my, mx, my);
        part(mx, h - my, w - 2 * mx, my, mx, ph - my, pw - 2 * mx, my);
        part(w - mx, h - my, mx, my, pw - mx, ph - my, mx, my);
    } else if (m_family != Family::None && !m_outline.isValid()) {
        // The bare panel: a thin sunken frame.
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QColor(0xD8, 0xD8, 0xD8));
        p.drawLine(1, 1, r.width() - 2, 1);
    }
    if (m_outline.isValid()) {
        const QSize sz = m_outlineSize.isValid() ? m_outlineSize : r.size();
        // A pen is centred on its path, so the path is inset by half the width: 3 pixels wide, it
        // starts at 1.5 and is 3 shorter, and the line stays inside the size.
        const double half = m_outlineWidth / 2.0;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, m_outlineRadius > 0);
        p.setPen(QPen(m_outline, m_outlineWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(half, half, sz.width() - m_outlineWidth, sz.height() - m_outlineWidth), m_outlineRadius,
                          m_outlineRadius);
        p.restore();
    }
    // A command that cannot act now (turned off, or its own request still waiting) shows it:
    // the face washed out and the caption grey.
    const bool off = !isEnabled();
    // Laid on before the caption, so the caption keeps its full grey.
    if (off) p.fillRect(r, QColor(255, 255, 255, 150));
    if (!text().isEmpty()) {
        p.setPen(off ? QColor(0x9A, 0x9A, 0x9A) : (m_fore.isValid() ? m_fore : QColor(Qt::black)));
        p.setFont(font());
        // The caption moves one pixel down and right while pressed, in the picture family only.
        const QRect tr = m_pressedLook && m_family == Family::Picture ? r.translated(1, 1) : r;
        p.drawText(tr, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}
