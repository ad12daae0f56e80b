#pragma once
// Picture panel: a command button whose look is a face picture (stretched by nine-slice so
// corners keep their shape) with a centred caption, or plain colours (colour family).
//
// Picture family: mouse down on an enabled panel removes the picture (the bare panel is the
// pressed look); mouse up on an enabled panel puts ImgBtn3().ListImage(ReleasedFace()) back,
// unless the released face is 0 (the screen sets that face itself). Colour family: mouse
// down/up apply the pressed/released fore and back colours. A disabled panel keeps its face
// through presses and is drawn washed out with a grey caption. Panels take no keyboard focus.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <functional>

#include "platform/vb_color.h"

class CmdPanel : public QAbstractButton {
public:
    enum class Family { Picture, Colour, None };

    explicit CmdPanel(QWidget* parent = nullptr);

    // The caption ("\r\n" or "\n" separate lines).
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    // The current picture (empty = bare panel).
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return m_picture; }
    bool HasPicture() const { return !m_picture.isNull(); }

    // Picture family: the ImgBtn3 entry shown when released; 0 = none put back on mouse up.
    void SetReleasedFace(int face) { m_face = face; }
    int ReleasedFace() const { return m_face; }
    // Sets the picture to ImgBtn3 entry n now (raises when the entry is missing).
    void ShowFace(int n);

    void SetFamily(Family f) { m_family = f; }
    Family GetFamily() const { return m_family; }
    // Colour family looks (Windows colour values &HBBGGRR also accepted via VbColor()).
    void SetPressedColours(const QColor& fore, const QColor& back);
    void SetReleasedColours(const QColor& fore, const QColor& back);

    void SetForeColor(const QColor& c);
    void SetBackColor(const QColor& c);
    QColor ForeColor() const { return m_fore; }
    QColor BackColor() const { return m_back; }
    void SetFontSize(double points);
    void SetBold(bool bold);
    // A border shape laid over the face (drawn inside its rectangle): colour, width in pixels,
    // corner radius; an empty size covers the whole panel, an invalid colour removes it.
    void SetOutline(const QColor& colour, int width, double cornerRadius = 0, const QSize& size = QSize());
    QColor OutlineColor() const { return m_outline; }
    int OutlineWidth() const { return m_outlineWidth; }

    QSize sizeHint() const override { return {80, 30}; }

    // A click on the panel while it is disabled (its command still running): the screen's
    // dispatcher logs it and ignores it.
    std::function<void()> DisabledClick;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap m_picture;
    int m_face = 0;
    Family m_family = Family::Picture;
    QColor m_fore{0x24, 0x53, 0xB3};
    QColor m_back{Qt::white};
    QColor m_pressFore, m_pressBack, m_relFore, m_relBack;
    bool m_pressedLook = false;
    bool m_disabledPress = false;
    QColor m_outline;
    int m_outlineWidth = 1;
    double m_outlineRadius = 0;
    QSize m_outlineSize;
};
