#pragma once
// Acting on a modal dialog that a screen opens in the middle of a handler (its modal loop runs
// nested, so the test acts from a timer).
#include <QApplication>
#include <QTimer>
#include <functional>

#include "foundation/screen_base.h"

namespace testenv {

// Acts on the next modal dialog that comes up, once its opening work has run (it must close
// itself or be closed by act).
inline void WhenModal(std::function<void(ScreenBase&)> act) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        auto* w = dynamic_cast<ScreenBase*>(QApplication::activeModalWidget());
        // Not yet shown, or its opening work (a request under the wait picture) still running.
        if (!w || !w->isVisible() || w->m_FirstActivated || w->picWait()->isVisible()) return;
        t->stop();
        t->deleteLater();
        act(*w);
    });
    t->start();
}

}  // namespace testenv
