// The main of a test program that links the base alone: no widget, so its tests run under
// QCoreApplication.
#include <QCoreApplication>

#include <memory>

#include "common/test_env.h"

int main(int argc, char** argv) {
    return testenv::RunTests(argc, argv, [](int& c, char** v) -> std::unique_ptr<QCoreApplication> {
        return std::make_unique<QCoreApplication>(c, v);
    });
}
