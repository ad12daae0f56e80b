// The sample shop for people: the loopback service in sample-shop mode on a fixed port.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "service/sample_shop.h"
#include "service/test_service.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int port = 18080;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--port") && i + 1 < args.size())
            port = args[++i].toInt();
        else if (args[i].startsWith(QStringLiteral("--port=")))
            port = args[i].mid(7).toInt();
    }
    testsvc::TestService svc(port);
    if (svc.port() <= 0) {
        std::fprintf(stderr, "sample_shop: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    const ShopData& d = svc.shop().data();
    std::printf("Sample shop at %s (ID %s, password %s)\n", qPrintable(svc.baseUrl()), qPrintable(d.loginId),
                qPrintable(d.password));
    std::fflush(stdout);
    return app.exec();
}
