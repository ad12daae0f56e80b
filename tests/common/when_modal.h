#pragma once
// Acting on a modal dialog that a screen opens in the middle of a handler (its modal loop runs
// nested, so the test acts from a timer); and dialogs a test shows without a modal loop.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "common/test_env.h"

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

// Shows a dialog without a modal loop and waits until its opening work has run.
inline bool ShowOpened(ScreenBase& d) {
    d.m_FirstActivated = true;
    d.show();
    return WaitFor([&] { return !d.m_FirstActivated; });
}

// Dialogs a test makes and shows without a modal loop (or only makes, when their opening is
// what the test does); Clear deletes those still there.
class TestDialogs {
public:
    template <class D>
    D* Make(QWidget* parent, const std::function<void(D&)>& setUp = {}, bool open = true) {
        auto* d = new D(parent);
        m_made << d;
        if (setUp) setUp(*d);
        if (open) ShowOpened(*d);
        return d;
    }
    void Clear() {
        for (const QPointer<ScreenBase>& d : m_made) delete d.data();
        m_made.clear();
    }

private:
    QList<QPointer<ScreenBase>> m_made;
};

}  // namespace testenv
