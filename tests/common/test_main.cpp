// The main of a test program that links the base alone: no widget, so its tests run under
// QCoreApplication, or QGuiApplication where they measure fonts (QENTA_TEST_FONTS).
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include "common/test_env.h"

int main(int argc, char** argv) {
    return testenv::RunTests(argc, argv, [](int& c, char** v) -> std::unique_ptr<QCoreApplication> {
#ifdef QENTA_TEST_FONTS
        return std::make_unique<QGuiApplication>(c, v);
#else
        return std::make_unique<QCoreApplication>(c, v);
#endif
    });
}
