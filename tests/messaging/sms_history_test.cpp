// The SMS history, by clicks against the loopback service: the first page of everything, the
// page list and its pages, the running numbers, the order of the rows and the period filter.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include <QElapsedTimer>

#include "common/roads.h"
#include "foundation/lib_winhttp.h"
#include "ledgers/ledger_fixture.h"
#include "messaging/ui/frm_sms_history.h"
#include "platform/ui/spread_grid.h"

namespace {

using ledgertest::LedgerTest;

const QString kPath = QStringLiteral("/vbPHP/smsload.php");

QString Record(const QString& num, const QString& date, const QString& msg) {
    return QStringLiteral("<menubrrs>") + SampleShop::Tag(QStringLiteral("num"), num) +
           SampleShop::Tag(QStringLiteral("Phone"), QStringLiteral("010-1234-5678")) +
           SampleShop::Tag(QStringLiteral("regdate"), date) + SampleShop::Tag(QStringLiteral("MSG"), msg) +
           QStringLiteral("</menubrrs>");
}

class SmsHistory : public LedgerTest {
protected:
    QStringList Pages(const frmMvk문자내역& d) const {
        QStringList out;
        for (int i = 0; i < d.cob페이지->count(); ++i) out << d.cob페이지->itemText(i);
        return out;
    }
    QStringList Column(const frmMvk문자내역& d, int col) const {
        QStringList out;
        for (int r = 1; r <= d.SPR0->MaxRows(); ++r) out << d.SPR0->Text(col, r);
        return out;
    }
    // What a person does in the page list: opens it and picks the entry.
    static void ChoosePage(frmMvk문자내역& d, int index) { d.cob페이지->setCurrentIndex(index); }
    static QStringList Numbers(int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << QString::number(i);
        return out;
    }
};

TEST_F(SmsHistory, OpensOnTheFirstPageOfEverything) {
    frmMvk문자내역 dlg;
    Open(dlg);
    EXPECT_EQ(dlg.lblTitle->text(), QStringLiteral("문자 내역"));
    ASSERT_EQ(svc.count(kPath), 1);  // selecting the first page sends nothing more
    EXPECT_EQ(
        svc.lastRequest(kPath).fields,
        (QList<QPair<QString, QString>>{{"ID", "demo"}, {"PassWord", "demo1234"}, {"day", "all"}, {"day2", "all"}, {"page", "1"}}));
    EXPECT_EQ(Pages(dlg), (QStringList{QStringLiteral("1 페이지"), QStringLiteral("2 페이지"), QStringLiteral("3 페이지")}));
    EXPECT_EQ(dlg.cob페이지->currentIndex(), 0);
    EXPECT_TRUE(dlg.chk전체->isChecked());
    EXPECT_FALSE(dlg.기간[0]->isEnabled());
    EXPECT_FALSE(dlg.기간[1]->isEnabled());
    EXPECT_EQ(dlg.기간[0]->date(), QDate::currentDate());
    ASSERT_EQ(dlg.SPR0->MaxRows(), 30);
    EXPECT_EQ(Column(dlg, 0), Numbers(1, 30));
    const QStringList dates = Column(dlg, 3);
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end(), std::greater<QString>()));
    EXPECT_TRUE(Column(dlg, 4).join(QString()).contains(QStringLiteral("↘")));  // the demo's two-line messages
    EXPECT_EQ(dlg.SPR0->ActiveRow(), 1);
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_문자내역() ... ") + svc.baseUrl() + kPath +
                             QStringLiteral("?ID=demo&PassWord=****&day=all&day2=all&page=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_문자내역() ... ResponseStr:\r\n<totalrow>70</totalrow>")));

    // The third page: numbered on from 61, the list as it was.
    ChoosePage(dlg, 2);
    EXPECT_EQ(svc.count(kPath), 2);
    EXPECT_EQ(svc.lastRequest(kPath).field("page"), "3");
    EXPECT_EQ(Column(dlg, 0), Numbers(61, 70));
    EXPECT_EQ(Pages(dlg).size(), 3);
    EXPECT_EQ(dlg.cob페이지->currentIndex(), 2);

    // The search goes back to page 1 and builds the list again, with one request.
    Press(dlg, 0);
    EXPECT_EQ(svc.count(kPath), 3);
    EXPECT_EQ(svc.lastRequest(kPath).field("page"), "1");
    EXPECT_EQ(dlg.cob페이지->currentIndex(), 0);
    EXPECT_EQ(Column(dlg, 0).first(), "1");
}

TEST_F(SmsHistory, PageListFromTheTotal) {
    struct Case {
        QString total;  // the reply's total mark, or none
        int pages;
    };
    const QList<Case> cases = {
        {QStringLiteral("<totalrow>0</totalrow>"), 1},
        {QStringLiteral("<totalrow>29</totalrow>"), 1},
        {QStringLiteral("<totalrow>30</totalrow>"), 1},
        {QStringLiteral("<totalrow>31</totalrow>"), 2},
        {QStringLiteral("<totalrow>60</totalrow>"), 2},
        {QStringLiteral("<totalrow>61</totalrow>"), 3},
        {QString(), 0},
        {QStringLiteral("<totalrow>abc</totalrow>"), 0},
    };
    for (const Case& c : cases) {
        svc.setReply(kPath, c.total + Record(QStringLiteral("9"), QStringLiteral("2026-01-01 09:00:00"), QStringLiteral("x")));
        svc.clearRequests();
        frmMvk문자내역 dlg;
        Open(dlg);
        EXPECT_EQ(dlg.cob페이지->count(), c.pages) << c.total.toStdString();
        EXPECT_EQ(svc.count(kPath), 1);
        // Without a total the rows still show, numbered from the page asked for.
        EXPECT_EQ(Column(dlg, 0), QStringList{"1"}) << c.total.toStdString();
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(SmsHistory, ThePageListStaysSmallWhateverTheTotalSays) {
    for (const char* total : {"300000", "30000000", "999999999999999"}) {
        svc.setReply(kPath, QStringLiteral("<totalrow>") + QString::fromUtf8(total) + QStringLiteral("</totalrow>") +
                                Record(QStringLiteral("9"), QStringLiteral("2026-01-01 09:00:00"), QStringLiteral("x")));
        QElapsedTimer took;
        took.start();
        frmMvk문자내역 dlg;
        Open(dlg);
        EXPECT_LT(took.elapsed(), 5000) << total;
        ASSERT_EQ(dlg.cob페이지->count(), 10000) << total;
        EXPECT_EQ(dlg.cob페이지->itemText(9999), QStringLiteral("10000 페이지"));
        QTest::keyClick(dlg.cob페이지, Qt::Key_End);  // the last page of the list
        EXPECT_EQ(svc.lastRequest(kPath).field("page"), "10000");
        EXPECT_EQ(Column(dlg, 0), QStringList{"299971"});
    }
}

TEST_F(SmsHistory, TheAnalysisSendsAreThereToo) {
    // A targeted send of the analysis screens, as they post it, goes into the shop's history.
    const QString text = QStringLiteral("이번 주 방문 감사 쿠폰");
    const HttpReply sent = PostLogged(QStringLiteral("Send_문자"), QStringLiteral("/program/sendCouponSMS.php"),
                                      RequestBody()
                                          .add(QStringLiteral("sendphonetext"),
                                               QStringLiteral("b[4001]ba[01031000000]ab[4002]ba[01031014391]a"))
                                          .add(QStringLiteral("bytec"), qint64(30))
                                          .add(QStringLiteral("couponNum"), QStringLiteral("x"))
                                          .add(QStringLiteral("sendTEXT"), text));
    ASSERT_TRUE(sent.text.contains(QStringLiteral("성공")));
    frmMvk문자내역 dlg;
    Open(dlg);
    const QStringList phones = Column(dlg, 2).mid(0, 2), messages = Column(dlg, 4).mid(0, 2);
    EXPECT_EQ(messages, (QStringList{text, text}));
    EXPECT_TRUE(phones.contains(QStringLiteral("010-3100-0000")));
    EXPECT_TRUE(phones.contains(QStringLiteral("010-3101-4391")));
    EXPECT_EQ(dlg.cob페이지->count(), 3);  // 72 messages
    // One row a recipient, never two.
    EXPECT_NE(Column(dlg, 4).value(2), text);
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return int(d.smsHistory.size()); }), 72);
}

// A send to a thousand members is a form of some tens of kilobytes: the shop takes it, as a
// shop's own service would.
TEST_F(SmsHistory, ASendToAThousandMembersIsTaken) {
    svc.shop().with([](ShopData& d) { return d.smsBalance = 100000; });
    QString to;
    for (int i = 0; i < 1000; ++i) to += QStringLiteral("b[%1]ba[0103100%2]a").arg(4001 + i).arg(i, 4, 10, QLatin1Char('0'));
    const RequestBody body = RequestBody()
                                 .add(QStringLiteral("sendphonetext"), to)
                                 .add(QStringLiteral("bytec"), qint64(10))
                                 .add(QStringLiteral("couponNum"), QStringLiteral("x"))
                                 .add(QStringLiteral("sendTEXT"), QStringLiteral("감사합니다"));
    ASSERT_GT(body.text().toUtf8().size(), 16 * 1024);
    const HttpReply sent = PostLogged(QStringLiteral("Send_문자"), QStringLiteral("/program/sendCouponSMS.php"), body);
    EXPECT_EQ(sent.status, 200);
    EXPECT_TRUE(sent.text.contains(QStringLiteral("성공"))) << sent.text.toStdString();
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return int(d.smsHistory.size()); }), 70 + 1000);
}

TEST_F(SmsHistory, RowsNewestFirstWithTheirRunningNumbersInPlace) {
    svc.setReply(kPath, QStringLiteral("<totalrow>3</totalrow>") +
                            Record(QStringLiteral("11"), QStringLiteral("2026-01-02 10:00:00"), QStringLiteral("둘째\r\n줄")) +
                            Record(QStringLiteral("12"), QStringLiteral("2026-01-03 08:00:00"), QStringLiteral("셋째")) +
                            Record(QStringLiteral("10"), QStringLiteral("2025-12-31 23:59:59"), QStringLiteral("첫째")));
    frmMvk문자내역 dlg;
    Open(dlg);
    EXPECT_EQ(Column(dlg, 1), (QStringList{"12", "11", "10"}));
    EXPECT_EQ(Column(dlg, 4), (QStringList{QStringLiteral("셋째"), QStringLiteral("둘째↘줄"), QStringLiteral("첫째")}));
    EXPECT_EQ(Column(dlg, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(dlg, 2).first(), "010-1234-5678");
    EXPECT_TRUE(dlg.SPR0->isColumnHidden(1));
}

TEST_F(SmsHistory, ThePeriodCountsFromTheNextLoad) {
    frmMvk문자내역 dlg;
    Open(dlg);
    QTest::mouseClick(dlg.chk전체, Qt::LeftButton, {}, QPoint(8, dlg.chk전체->height() / 2));
    EXPECT_FALSE(dlg.chk전체->isChecked());
    EXPECT_TRUE(dlg.기간[0]->isEnabled());
    EXPECT_TRUE(dlg.기간[1]->isEnabled());
    EXPECT_EQ(svc.count(kPath), 1);

    // Both days of the last ten, as the shop files them.
    const QDate today = QDate::currentDate();
    dlg.기간[0]->setDate(today.addDays(-10));
    dlg.기간[1]->setDate(today);
    Press(dlg, 0);
    EXPECT_EQ(svc.lastRequest(kPath).field("day"), today.addDays(-10).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(svc.lastRequest(kPath).field("day2"), today.toString(QStringLiteral("yyyy-MM-dd")));
    const int inPeriod = dlg.SPR0->MaxRows();
    EXPECT_GE(inPeriod, 7);
    EXPECT_LE(inPeriod, 9);
    EXPECT_EQ(dlg.cob페이지->count(), 1);
    for (const QString& d : Column(dlg, 3)) EXPECT_GE(d, today.addDays(-10).toString(QStringLiteral("yyyy-MM-dd")));

    // A later first day goes as entered, and finds nothing.
    dlg.기간[0]->setDate(QDate(2026, 3, 5));
    dlg.기간[1]->setDate(QDate(2026, 3, 1));
    Press(dlg, 0);
    EXPECT_EQ(svc.lastRequest(kPath).field("day"), "2026-03-05");
    EXPECT_EQ(svc.lastRequest(kPath).field("day2"), "2026-03-01");
    EXPECT_EQ(dlg.SPR0->MaxRows(), 0);
    EXPECT_EQ(dlg.cob페이지->count(), 1);

    // Ticked again: the pickers keep their dates, the search asks for everything.
    QTest::mouseClick(dlg.chk전체, Qt::LeftButton, {}, QPoint(8, dlg.chk전체->height() / 2));
    EXPECT_FALSE(dlg.기간[0]->isEnabled());
    EXPECT_EQ(dlg.기간[0]->date(), QDate(2026, 3, 5));
    Press(dlg, 0);
    EXPECT_EQ(svc.lastRequest(kPath).field("day"), "all");
    EXPECT_EQ(svc.lastRequest(kPath).field("day2"), "all");
    EXPECT_EQ(dlg.cob페이지->count(), 3);

    // A page chosen after the filter changed, without a search: that page of the new period,
    // the list still counting the last search.
    QTest::mouseClick(dlg.chk전체, Qt::LeftButton, {}, QPoint(8, dlg.chk전체->height() / 2));
    const int before = svc.count(kPath);
    ChoosePage(dlg, 1);
    EXPECT_EQ(svc.count(kPath), before + 1);
    EXPECT_EQ(svc.lastRequest(kPath).field("day"), "2026-03-05");
    EXPECT_EQ(svc.lastRequest(kPath).field("page"), "2");
    EXPECT_EQ(dlg.cob페이지->count(), 3);
    EXPECT_EQ(dlg.SPR0->MaxRows(), 0);
}

TEST_F(SmsHistory, AFailedLoadIsNotAnEmptyHistory) {
    frmMvk문자내역 dlg;
    Open(dlg);
    ASSERT_EQ(dlg.SPR0->MaxRows(), 30);
    svc.setReply(kPath, QStringLiteral("error"), 500);
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{ledgertest::kNoServer});
    EXPECT_EQ(dlg.SPR0->MaxRows(), 30);
    EXPECT_EQ(dlg.cob페이지->count(), 3);
    EXPECT_TRUE(dlg.CMD(0)->isEnabled());

    // A page that gets no answer: the list goes back to the page on screen, so that the same
    // page can be picked again once the service answers.
    boxes.shown.clear();
    ChoosePage(dlg, 2);
    EXPECT_EQ(boxes.shown, QStringList{ledgertest::kNoServer});
    EXPECT_EQ(dlg.cob페이지->currentIndex(), 0);
    EXPECT_EQ(dlg.SPR0->MaxRows(), 30);
    svc.clearReplies();
    const int before = svc.count(kPath);
    ChoosePage(dlg, 2);
    EXPECT_EQ(svc.count(kPath), before + 1);
    EXPECT_EQ(svc.lastRequest(kPath).field("page"), "3");
    EXPECT_EQ(dlg.cob페이지->currentIndex(), 2);
    EXPECT_EQ(dlg.SPR0->MaxRows(), 10);
}

TEST_F(SmsHistory, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    std::unique_ptr<frmMvk문자내역> dlg;
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("문자 내역"),
         kPath,
         QStringLiteral("2 페이지"),
         [&] {
             dlg = std::make_unique<frmMvk문자내역>();
             Open(*dlg);
             return dlg.get();
         },
         {ledgertest::kNoServer}},
    };
    roads::WalkReadRoads(svc, cases, "messaging");
}

}  // namespace
