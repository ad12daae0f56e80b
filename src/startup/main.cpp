#include <QApplication>

#include "startup/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!StartUp::Main()) return 0;
    return app.exec();
}
