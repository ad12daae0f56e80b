#include <QApplication>

#include "startup/startup.h"
#include "startup/ui_language.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseKoreanLocale();
    InstallKoreanQtTranslation();
    if (!StartUp::Main()) return 0;
    return app.exec();
}
