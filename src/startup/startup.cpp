#include "startup/startup.h"

#include <QWidget>

#include "foundation/app_globals.h"
#include "foundation/lib_log.h"

namespace StartUp {
bool Main() {
    gSkinPath = ProgramPath(QStringLiteral("skin"));
    gMenuImagePath = ProgramPath(QStringLiteral("menu_img"));
    LogWrite(QString(40, QLatin1Char('=')));
    PruneDayLogs();
    auto* login = new QWidget;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->setWindowTitle(QStringLiteral("Qenta"));
    login->show();
    return true;
}
}  // namespace StartUp
