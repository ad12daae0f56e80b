#pragma once
// Answers every box (Yes / OK) while alive and records its text; a box that came while a
// window's wait picture was still up behind it is recorded with kOverTheWait after its text.
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "foundation/ui/screen_base.h"

namespace testenv {

inline bool AWaitPictureShows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLabel* w : top->findChildren<QLabel*>(QStringLiteral("picWait")))
            if (w->isVisible()) return true;
    return false;
}

class BoxesOverWaits {
public:
    static inline const QString kOverTheWait = QStringLiteral(" (over the wait picture)");
    BoxesOverWaits() : m_previous(CurrentMsgBoxHook()) {
        SetMsgBoxHook([this](const MsgBoxCall& c) {
            shown << c.text + (AWaitPictureShows() ? kOverTheWait : QString());
            return true;
        });
    }
    ~BoxesOverWaits() { SetMsgBoxHook(m_previous); }
    BoxesOverWaits(const BoxesOverWaits&) = delete;
    BoxesOverWaits& operator=(const BoxesOverWaits&) = delete;
    QStringList shown;

private:
    MsgBoxHook m_previous;
};

}  // namespace testenv
