// Writes the default skin pictures into the folder named on the command line.
#include <QGuiApplication>
#include <cstdio>

#include "foundation/skin_art.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qenta_skin_gen <folder>\n");
        return 2;
    }
    QString error;
    if (!WriteDefaultSkin(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "qenta_skin_gen: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
