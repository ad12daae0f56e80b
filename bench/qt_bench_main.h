#pragma once
// The main of the benchmarks that need widgets: Qt's offscreen platform unless a display is
// asked for, the gui's hooks, and a temporary program folder so day logs stay out of the build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "foundation/ui/gui_hooks.h"

inline int RunQtBenchmarks(int argc, char** argv) {
    InstallGuiHooks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QENTA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
