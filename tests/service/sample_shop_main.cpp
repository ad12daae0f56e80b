// The sample shop for people: the loopback service in sample-shop mode on a fixed port.
// For trying texts from elsewhere: --store-name TEXT names the shop, --member-text NUMBER=TEXT
// gives that member TEXT as name, memo and grade (the grade renamed for every member holding it).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "service/sample_shop.h"
#include "service/test_service.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int port = 18080;
    QString storeName, memberText;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--port") && i + 1 < args.size())
            port = args[++i].toInt();
        else if (args[i].startsWith(QStringLiteral("--port=")))
            port = args[i].mid(7).toInt();
        else if (args[i] == QStringLiteral("--store-name") && i + 1 < args.size())
            storeName = args[++i];
        else if (args[i] == QStringLiteral("--member-text") && i + 1 < args.size())
            memberText = args[++i];
    }
    testsvc::TestService svc(port);
    svc.shop().with([&](ShopData& d) {
        if (!storeName.isEmpty()) d.storeName = storeName;
        const qsizetype eq = memberText.indexOf(QLatin1Char('='));
        ShopMember* m = eq > 0 ? d.memberByNumber(memberText.left(eq)) : nullptr;
        if (!m) return;
        const QString text = memberText.mid(eq + 1), grade = m->grade;
        for (ShopGrade& g : d.grades)
            if (g.name == grade) g.name = text;
        for (ShopMember& other : d.members)
            if (other.grade == grade) other.grade = text;
        m->name = m->memo = text;
    });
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
