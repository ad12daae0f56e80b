// Writes the menu-picture cache's placeholder "NoImage.gif" into the folder named first and,
// when a second folder follows, sample dish pictures <n>.png for the menu numbers after it.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "foundation/menu_pictures.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qenta_menu_img_gen <menu_img folder> [<sample folder> <number>...]\n");
        return 2;
    }
    QString error;
    if (!WriteNoImage(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "qenta_menu_img_gen: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    if (argc >= 3) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder);
        for (int i = 3; i < argc; ++i) {
            const QString number = QString::fromLocal8Bit(argv[i]);
            if (!DrawMenuPicture(number.toInt()).save(folder + QLatin1Char('/') + number + QStringLiteral(".png"), "PNG")) {
                std::fprintf(stderr, "qenta_menu_img_gen: cannot write %s\n", argv[i]);
                return 1;
            }
        }
    }
    return 0;
}
