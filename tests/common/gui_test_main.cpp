// The main of a screens' test program: a QApplication, and a test that waited for a dialog which
// never came fails, its wait going with it. Under an input method (tests/ime) the frontend has
// every call it sent answered before the application ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QWidget>

#include <memory>

#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/ui/gui_hooks.h"

namespace {
class PendingModalCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testenv::ExpectNoModalActPending(); }
};

// An input method's Qt frontend (fcitx5's, or Qt's own for ibus) hands each call to its daemon,
// and takes in each answer, on QtDBus's thread, in order. A call or an answer still waiting there
// when the process ends is never freed, and LeakSanitizer reports its messages and buffers; the
// frontend's last calls (the focus going out, the input context of the last window destroyed)
// come as the last test ends. So one call of ours follows them on the frontend's own connection
// and is awaited: the daemon answers in order, so all the frontend sent before has its answer,
// and the answers' own work has run, before the application ends.
class InputMethodSettles : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (qEnvironmentVariableIsEmpty("QT_IM_MODULE") || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        // The frontends' own connections and their daemons.
        struct Frontend {
            const char* connection;
            const char* daemon;
        };
        for (const Frontend f : {Frontend{"fcitx", "org.fcitx.Fcitx5"}, Frontend{"QIBusProxy", "org.freedesktop.IBus"}}) {
            const QDBusConnection bus(QString::fromLatin1(f.connection));
            if (!bus.isConnected()) continue;
            // Twice: the answers of the first round may send more.
            for (int round = 0; round < 2; ++round) {
                QCoreApplication::processEvents();
                testenv::DeleteLaterNow();
                bus.call(QDBusMessage::createMethodCall(QString::fromLatin1(f.daemon), QStringLiteral("/"),
                                                        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
                         QDBus::Block, kAnswerMs);
            }
        }
        QCoreApplication::processEvents();
        testenv::DeleteLaterNow();
    }
    // A daemon on a loaded machine answers within this.
    static constexpr int kAnswerMs = 20000;
};
}  // namespace

int main(int argc, char** argv) {
    InstallGuiHooks();
    return testenv::RunTests(argc, argv,
                             [](int& c, char** v) -> std::unique_ptr<QCoreApplication> {
                                 auto app = std::make_unique<QApplication>(c, v);
                                 if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
                                     testenv::TimeKeysAsAPersonTypes();
                                 return app;
                             },
                             {new PendingModalCheck, new InputMethodSettles});
}
