// The main of a screens' test program: a QApplication, and a test that waited for a dialog which
// never came fails, its wait going with it.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/gui_hooks.h"

namespace {
class PendingModalCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testenv::ExpectNoModalActPending(); }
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
                             {new PendingModalCheck});
}
