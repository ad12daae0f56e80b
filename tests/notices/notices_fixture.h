#pragma once
// The event board and the feedback windows against the loopback sample shop, opened from the
// main window's command bar; message boxes and the file dialog are answered and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>

#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "notices/ui/frm_event_notice.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace noticetest {

inline const QString kEventList = QStringLiteral("/program/EventLoading.php");
inline const QString kEventOne = QStringLiteral("/program/EventStateLoading.php");
inline const QString kEventAdd = QStringLiteral("/program/EventADD.php");
inline const QString kEventEdit = QStringLiteral("/program/EventEdit.php");
inline const QString kUpload = QStringLiteral("/eventimag/index.php");
inline const QString kFeedbackList = QStringLiteral("/vbPHP/qnaloading.php");
inline const QString kFeedbackOne = QStringLiteral("/Admin/qnaloading2.php");
inline const QString kFeedbackReply = QStringLiteral("/Admin/qnaeditcomment.php");

// Signed in to the sample shop with the main window shown.
class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        MainWindow().SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
        MainWindow().show();
        QApplication::setActiveWindow(&MainWindow());
        SetOpenFileHook([this](const QString& filter) {
            filters << filter;
            return chosenFile;
        });
    }
    void TearDown() override {
        SetOpenFileHook(nullptr);
        frmMainMDI::SetModalRunner(nullptr);
        DestroyMainWindow();
    }

    static void Click(ScreenBase& s, int cmd) { QTest::mouseClick(s.CMD(cmd), Qt::LeftButton); }
    static void ClickCell(SpreadGrid& g, int col, int row) {
        g.scrollTo(g.model()->index(row - 1, col));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
    }
    // A double click as the mouse makes it: a click, then the second press.
    static void DoubleClickCell(SpreadGrid& g, int col, int row) {
        g.scrollTo(g.model()->index(row - 1, col));
        const QPoint at = g.CellRect(col, row).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
    }
    static void DoubleClickHeader(SpreadGrid& g, int col) {
        QHeaderView* h = g.horizontalHeader();
        const QPoint at(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    // The grid row whose hidden number column holds the number (0 when none).
    static int RowOf(const SpreadGrid& g, const QString& number) {
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.Text(1, r) == number) return r;
        return 0;
    }
    // Types the text key by key (Korean letters as keys that carry their text, "\n" as Enter).
    static void Type(QWidget* box, const QString& text) {
        box->setFocus();
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    static void Retype(QPlainTextEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        Type(box, text);
    }
    int Requests(const QString& path) const { return svc.count(path); }
    testsvc::Request Last(const QString& path) const { return svc.lastRequest(path); }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    QString chosenFile;   // what the file dialog answers (empty: cancelled)
    QStringList filters;  // the filters it was opened with
};

// The event board as the command bar opens it.
class EventBoard : public NoticesTest {
protected:
    void SetUp() override {
        NoticesTest::SetUp();
        OpenFromBar();
        svc.clearRequests();
    }
    void OpenFromBar() {
        MainWindow().TopCMD_Click(6);
        s = dynamic_cast<frm이벤트공지*>(MainWindow().LoadedScreen(6));
        ASSERT_NE(s.data(), nullptr);
        QCoreApplication::processEvents();
    }
    // Opens the entry with that number from its "→" cell.
    void OpenEntry(const QString& number) {
        const int row = RowOf(*s->SPR0, number);
        ASSERT_GT(row, 0) << number.toStdString();
        ClickCell(*s->SPR0, 6, row);
    }
    const ShopEvent* Stored(const QString& number) {
        for (const ShopEvent& e : svc.shop().data().events)
            if (e.number == number) return &e;
        return nullptr;
    }
    void Click(int cmd) { NoticesTest::Click(*s, cmd); }

    QPointer<frm이벤트공지> s;
};

}  // namespace noticetest
