// The gui's hooks are the first act of every program that links the gui, here the tests' main as
// the program's: a notice of the floors below comes up as the program's own box, and a request's
// wait is a wait that drops input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "foundation/ui/gui_hooks.h"
#include "foundation/lib_winhttp.h"
#include "foundation/notice.h"
#include "foundation/wait_scope.h"
#include "service/test_service.h"

TEST(GuiHooks, ANoticeIsTheProgramsOwnBox) {
    EXPECT_TRUE(GuiHooksInstalled());
    // No box hook answers here: the shower shows a real box.
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    TellNotice(MsgBoxKind::OkError, QStringLiteral("일일 로그를 쓸 수 없습니다."));
    EXPECT_EQ(shown, QStringLiteral("일일 로그를 쓸 수 없습니다."));
}

TEST(GuiHooks, ARequestsWaitIsAWaitThatDropsInput) {
    testsvc::TestService svc;
    testsvc::SignInToShop(svc);
    const QString path = QStringLiteral("/program/wait.php");
    int depth = 0;
    bool blocked = false;
    testsvc::HoldFirstReply(
        svc, path,
        [&] {
            depth = WaitDepth();
            blocked = InputBlocked();
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); });
    EXPECT_EQ(GetWinHttpEx(ServiceUrl(path), RequestBody().text()).text, QStringLiteral("ok"));
    EXPECT_EQ(depth, 1);
    EXPECT_TRUE(blocked);
}
