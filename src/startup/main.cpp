/*
 * Runs the start steps and enters the event loop only when StartUp::Main returns true.
 */
#include <QApplication>

#include "foundation/ui/gui_hooks.h"
#include "startup/ui/startup.h"
#include "startup/ui_language.h"

int main(int argc, char** argv) {
    InstallGuiHooks();
    QApplication app(argc, argv);
    UseKoreanLocale();
    InstallKoreanQtTranslation();
    if (!StartUp::Main()) return 0;
    return app.exec();
}
