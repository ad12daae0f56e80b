#pragma once
// Acting on a modal dialog that a screen opens in the middle of a handler (its modal loop runs
// nested, so the test acts from a timer); and dialogs a test shows without a modal loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "common/test_env.h"

#include "foundation/ui/screen_base.h"

namespace testenv {

// How long WhenModal waits for its dialog before the test fails.
inline constexpr int kModalWaitMs = 30000;

// The acts WhenModal armed and not yet run; the test main fails a test that ends with one.
inline QList<QPointer<QTimer>>& PendingModalActs() {
    static QList<QPointer<QTimer>> pending;
    return pending;
}

// Acts on the next modal dialog that comes up, once its opening work has run (or at once, with
// opened false); it must close itself or be closed by act. The test fails when none comes
// within kModalWaitMs, or none before the test ends.
inline void WhenModal(std::function<void(ScreenBase&)> act, bool opened = true) {
    auto* t = new QTimer;
    t->setInterval(5);
    PendingModalActs() << t;
    QElapsedTimer since;
    since.start();
    const auto done = [t] {
        t->stop();
        t->deleteLater();
        PendingModalActs().removeAll(t);
    };
    QObject::connect(t, &QTimer::timeout, [act, opened, since, done] {
        auto* w = dynamic_cast<ScreenBase*>(QApplication::activeModalWidget());
        // Not yet shown, or its opening work (a request under the wait picture) still running.
        const bool ready = w && (!opened || (w->isVisible() && !w->m_FirstActivated && !w->picWait()->isVisible()));
        if (!ready) {
            if (since.elapsed() < kModalWaitMs) return;
            done();
            ADD_FAILURE() << "no dialog came up within " << kModalWaitMs << " ms";
            return;
        }
        done();
        act(*w);
    });
    t->start();
}

// Fails the running test for every act WhenModal armed whose dialog never came (and drops it).
inline void ExpectNoModalActPending() {
    for (const QPointer<QTimer>& t : PendingModalActs()) {
        if (!t) continue;
        ADD_FAILURE() << "a dialog the test waited for (WhenModal) never came up";
        t->stop();
        t->deleteLater();
    }
    PendingModalActs().clear();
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
