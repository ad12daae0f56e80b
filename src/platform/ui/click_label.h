#pragma once
// A label that takes clicks (the login button, the main window's bar spots). A disabled
// label gets no clicks. Its caption is text (TextLabel).
#include <QMouseEvent>
#include <functional>

#include "platform/ui/text_label.h"

class ClickLabel : public TextLabel {
public:
    explicit ClickLabel(QWidget* parent = nullptr) : TextLabel(parent) {}
    std::function<void()> onClick;
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onPress) onPress();
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
    }
};
