// The prepaid point purchase: the figures as a table, then the dialog by keys and clicks.
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include "common/outcome_families.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"
#include "ledgers/ui/frm_point_purchase.h"
#include "ledgers/ledger_fixture.h"
#include "ledgers/point_purchase.h"

namespace {

using ledgertest::kNoAnswer;
using ledgertest::kRetry;
using ledgertest::LedgerTest;
using ledgertest::Spoil;
using point_purchase::Kind;
using point_purchase::Unit;

const QString kDetail = QStringLiteral("/program/SearchMember1Detail.php");
const QString kBuy = QStringLiteral("/program/PointBuyAdmin.php");

TEST(PurchaseFigures, PaymentBonusAndPointsAfterTheCharge) {
    const struct {
        const char *charge, *extra;
        Kind kind;
        Unit unit;
        const char *payment, *bonus, *after;  // after: with 5000 points held; "-" = none (shown empty)
    } cases[] = {
        {"10000", "1000", Kind::Discount, Unit::Won, "9000", "0", "15000"},
        {"10000", "15", Kind::Discount, Unit::Percent, "8500", "0", "15000"},
        {"10001", "50", Kind::Discount, Unit::Percent, "5000.5", "0", "15001"},
        {"10000", "500", Kind::Bonus, Unit::Won, "10000", "500", "15500"},
        {"101", "50", Kind::Bonus, Unit::Percent, "101", "50.5", "5151"},  // 50.5 counts 50
        {"103", "50", Kind::Bonus, Unit::Percent, "103", "51.5", "5155"},  // 51.5 counts 52
        {"10000", "120", Kind::Discount, Unit::Percent, "-2000", "0", "15000"},
        {"10000", "150", Kind::Bonus, Unit::Percent, "10000", "15000", "30000"},
        {"10000", "10000", Kind::Discount, Unit::Won, "0", "0", "15000"},
        {"10000", "100", Kind::Discount, Unit::Percent, "0", "0", "15000"},
        {"0", "", Kind::Discount, Unit::Won, "0", "0", "5000"},
        {"", "500", Kind::Discount, Unit::Won, "-500", "0", "5000"},
        {"007", "", Kind::Bonus, Unit::Won, "007", "0", "5007"},
        {"10000", "7", Kind::Bonus, Unit::Percent, "10000", "700", "15700"},
        {"12345", "7", Kind::Bonus, Unit::Percent, "12345", "864.15", "18209"},
        {"12345", "7", Kind::Discount, Unit::Percent, "11480.85", "0", "17345"},
        {"99999999999", "5", Kind::Bonus, Unit::Won, "99999999999", "5", "-"},  // beyond 32 bits: no figure
        {"99999999999", "5", Kind::Discount, Unit::Won, "-", "0", "-"},
        {"10000", "99999999999", Kind::Bonus, Unit::Won, "10000", "-", "-"},
        {"2147483647", "1", Kind::Bonus, Unit::Won, "2147483647", "1", "-"},
        {"2147483647", "-5", Kind::Discount, Unit::Won, "-", "0", "-"},  // pasted "-5"
        {"2000000000", "10", Kind::Bonus, Unit::Percent, "2000000000", "200000000", "-"},
        {"2000000000", "1", Kind::Bonus, Unit::Percent, "2000000000", "20000000", "2020005000"},
    };
    for (const auto& c : cases) {
        point_purchase::Entries in;
        in.charge = QString::fromUtf8(c.charge);
        in.extra = QString::fromUtf8(c.extra);
        in.kind = c.kind;
        in.unit = c.unit;
        in.held = QStringLiteral("5000");
        const point_purchase::Figures f = point_purchase::Calc(in);
        const auto shown = [](const std::optional<QString>& v) { return v ? v->toStdString() : std::string("-"); };
        EXPECT_EQ(shown(f.payment), c.payment) << c.charge << " " << c.extra;
        EXPECT_EQ(shown(f.bonus), c.bonus) << c.charge << " " << c.extra;
        EXPECT_EQ(shown(f.after), c.after) << c.charge << " " << c.extra;
    }
    // Held points not read leave the points after the charge unknown.
    point_purchase::Entries unread;
    unread.charge = QStringLiteral("1000");
    EXPECT_EQ(point_purchase::Calc(unread).after, std::nullopt);
    EXPECT_EQ(point_purchase::Money(QStringLiteral("12345"), QStringLiteral("864.15")), 13209);
    EXPECT_EQ(point_purchase::Money(QStringLiteral("2147483647"), QStringLiteral("1")), std::nullopt);
}

TEST(PurchaseFigures, PlainNumbers) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{8500, "8500"},
                 {5000.5, "5000.5"},
                 {-2000, "-2000"},
                 {0, "0"},
                 {-0.0, "0"},
                 {0.1 + 0.2, "0.3"},
                 {1.0 / 3, "0.333333333333333"},
                 {123456789012.345, "123456789012.345"}};
    for (const auto& c : cases) EXPECT_EQ(point_purchase::PlainNumber(c.v).toStdString(), c.text);
}

class PointPurchase : public LedgerTest {
protected:
    static void Type(QLineEdit* box, const QString& keys) {
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
    static void Choose(QComboBox* c, int i) { c->setCurrentIndex(i); }
};

TEST_F(PointPurchase, OpensOnTheMemberWithNothingChargedYet) {
    frmMvk포인트구매 dlg;
    Open(dlg);
    EXPECT_EQ(Fields(kDetail), (QStringList{"ID", "PassWord", "numt"}));
    EXPECT_EQ(dlg.lbl폰->text(), "010-1234-5678");
    EXPECT_EQ(dlg.lbl이름->text(), QStringLiteral("김민수"));
    EXPECT_EQ(dlg.lbl성별->text(), "M");
    EXPECT_EQ(dlg.lbl보유포인트->text(), "12500");
    EXPECT_EQ(dlg.lbl충전후포인트->text(), "12500");
    EXPECT_EQ(dlg.Combo1->currentText(), QStringLiteral("할인"));
    EXPECT_EQ(dlg.Combo2->currentText(), QStringLiteral("원 "));
    EXPECT_EQ(dlg.lbl결제금액->text(), "0");
    EXPECT_EQ(dlg.lbl보너스->text(), "0");
    EXPECT_EQ(dlg.focusWidget(), dlg.txt충전금액);
    EXPECT_FALSE(dlg.picWait()->isVisible());
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Load_포인트() ... ResponseStr:")));

    // Typing and the selections work the figures out at once.
    Type(dlg.txt충전금액, QStringLiteral("1a0-0 0.0"));
    EXPECT_EQ(dlg.txt충전금액->text(), "10000");
    Choose(dlg.Combo1, 1);
    Type(dlg.txt추가충전금액, QStringLiteral("5x00"));
    EXPECT_EQ(dlg.txt추가충전금액->text(), "500");
    EXPECT_EQ(dlg.lbl결제금액->text(), "10000");
    EXPECT_EQ(dlg.lbl보너스->text(), "500");
    EXPECT_EQ(dlg.lbl충전후포인트->text(), "23000");
    QTest::keyClick(dlg.txt추가충전금액, Qt::Key_Backspace);
    EXPECT_EQ(dlg.lbl보너스->text(), "50");
    Choose(dlg.Combo1, 0);  // back to 할인: the bonus is 0 again at once
    EXPECT_EQ(dlg.lbl보너스->text(), "0");
    EXPECT_EQ(dlg.lbl결제금액->text(), "9950");
}

TEST_F(PointPurchase, CardAndCashSendTheFiguresAsShown) {
    const struct {
        int cmd;
        const char *type, *question, *proc;
    } cases[] = {{0, "카드", "포인트를 카드결제 하시겠습니까?", "Save_카드결제"},
                 {1, "현금", "포인트를 현금결제 하시겠습니까?", "Save_현금결제"}};
    svc.setReply(kDetail, QStringLiteral("pointnumbers[300]pointnumbers"));
    svc.setReply(kBuy, QStringLiteral("OK"));  // the purchase's word is not known: any answer but a refusal
    for (const auto& c : cases) {
        frmMvk포인트구매 dlg;
        Open(dlg, QStringLiteral("45-67"));
        EXPECT_EQ(Field(kDetail, "numt"), "45-67");
        Type(dlg.txt충전금액, QStringLiteral("10001"));
        Choose(dlg.Combo2, 1);
        Type(dlg.txt추가충전금액, QStringLiteral("50"));
        ASSERT_EQ(dlg.lbl결제금액->text(), "5000.5");
        boxes.shown.clear();
        Press(dlg, c.cmd);
        EXPECT_EQ(boxes.shown, (QStringList{QString::fromUtf8(c.question), QStringLiteral("구매완료")}));
        EXPECT_EQ(svc.lastRequest(kBuy).fields, (QList<QPair<QString, QString>>{{"ID", "demo"},
                                                                                {"PassWord", "demo1234"},
                                                                                {"type", QString::fromUtf8(c.type)},
                                                                                {"money", "10001"},
                                                                                {"moneypay", "5000.5"},
                                                                                {"phone", "4567"}}));
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp"))
                        .contains(QString::fromUtf8(c.proc) + QStringLiteral("() ... ") + svc.baseUrl() + kBuy +
                                  QStringLiteral("?ID=demo&PassWord=****&type=")));
    }
    EXPECT_EQ(svc.count(kBuy), 2);
}

TEST_F(PointPurchase, RefusalsComeInTheirOrderAndNoKeepsTheEntries) {
    frmMvk포인트구매 dlg;
    Open(dlg);
    Type(dlg.txt추가충전금액, QStringLiteral("500"));
    ASSERT_EQ(dlg.lbl결제금액->text(), "-500");
    Press(dlg, 0);  // the empty charge is answered first
    Type(dlg.txt충전금액, QStringLiteral("100"));
    Press(dlg, 0);  // a payment below 0
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("구매할 금액을 입력해주세요!"), QStringLiteral("결제금액이 잘못되었습니다.")}));
    dlg.txt추가충전금액->clear();
    boxes.answers = {false};
    boxes.shown.clear();
    Press(dlg, 1);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("포인트를 현금결제 하시겠습니까?")});
    EXPECT_EQ(svc.count(kBuy), 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CMD(1)->isEnabled());
    EXPECT_EQ(dlg.txt충전금액->text(), "100");

    // A sum beyond 32 bits is never sent, and says so before any question.
    dlg.txt충전금액->setText(QStringLiteral("2147483647"));
    Choose(dlg.Combo1, 1);
    dlg.txt추가충전금액->setText(QStringLiteral("1"));
    boxes.shown.clear();
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral(
                               "충전할 포인트(충전금액 + 보너스)가 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요.")});
    EXPECT_EQ(svc.count(kBuy), 0);
    EXPECT_TRUE(dlg.isVisible());
}

// A figure that cannot be worked out shows empty, never the one worked out before it; the save
// still refuses the entry.
TEST_F(PointPurchase, AFigureBeyondRangeShowsEmptyNotTheOneBefore) {
    frmMvk포인트구매 dlg;
    Open(dlg);
    Type(dlg.txt충전금액, QStringLiteral("99999999"));
    ASSERT_EQ(dlg.lbl결제금액->text(), "99999999");
    Type(dlg.txt충전금액, QStringLiteral("999"));  // 99999999999
    EXPECT_EQ(dlg.lbl결제금액->text(), QString());
    EXPECT_EQ(dlg.lbl충전후포인트->text(), QString());
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown.size(), 1);
    dlg.txt충전금액->setText(QStringLiteral("2000000000"));
    Choose(dlg.Combo1, 1);
    Choose(dlg.Combo2, 1);
    dlg.txt추가충전금액->setText(QStringLiteral("1"));
    ASSERT_EQ(dlg.lbl충전후포인트->text(), "2020012500");
    dlg.txt추가충전금액->setText(QStringLiteral("10"));
    EXPECT_EQ(dlg.lbl보너스->text(), "200000000");
    EXPECT_EQ(dlg.lbl충전후포인트->text(), QString());
    boxes.shown.clear();
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral(
                               "충전할 포인트(충전금액 + 보너스)가 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요.")});
    EXPECT_EQ(svc.count(kBuy), 0);
    // Every figure fits its field whole.
    for (QLabel* l : {dlg.lbl결제금액, dlg.lbl보너스, dlg.lbl보유포인트, dlg.lbl충전후포인트})
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
}

TEST_F(PointPurchase, AFailedExchangeKeepsTheDialogAndIsNeverSentTwice) {
    for (const Spoil spoil : ledgertest::AllSpoils()) {
        SCOPED_TRACE(ledgertest::SpoilName(spoil));
        const long points = Points("3001");
        frmMvk포인트구매 dlg;
        Open(dlg);
        const int sent = svc.count(kBuy);
        Type(dlg.txt충전금액, QStringLiteral("5000"));
        SpoilNext(kBuy, spoil);
        boxes.shown.clear();
        Press(dlg, 0);
        // Without an answer the sale may be booked: the dialog says where to look and closes,
        // so the same sale is not offered again; the opener reads the member again.
        const QString said = ledgertest::Unknown(spoil)
                                 ? kNoAnswer +
                                       QStringLiteral("포인트 구매가 처리되었는지 회원의 포인트를 확인한 뒤 다시 시도해주세요.")
                                 : kRetry;
        EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("포인트를 카드결제 하시겠습니까?"), said}));
        EXPECT_EQ(dlg.isVisible(), !ledgertest::Unknown(spoil));
        EXPECT_FALSE(dlg.picWait()->isVisible());
        Restore();
        if (dlg.isVisible()) {
            EXPECT_EQ(dlg.txt충전금액->text(), "5000");
            EXPECT_TRUE(dlg.CMD(1)->isEnabled());
            Press(dlg, 1);  // the try again the dialog offers, by cash, which now goes through
            EXPECT_FALSE(dlg.isVisible());
        }
        // The shop holds the one sale the user meant: booked late, or tried again.
        const bool spoiledByTheScript = spoil == Spoil::ErrorPage || spoil == Spoil::Dropped;
        EXPECT_EQ(Points("3001") - points, spoiledByTheScript ? 0 : 5000);
        EXPECT_EQ(svc.count(kBuy) - sent, spoil == Spoil::Refused ? 2 : 1);
    }
}

// The sale's word is not known, so only a yes in the service's voice says "구매완료". Every
// family of noes a backend writes by hand (retry, login, already, input, access, load, state,
// limit, ask the office, a condition, beside a tag, tags alone, other scripts, long words), and
// PostgreSQL's messages holding "실패", come after the shop booked the sale: the dialog says the
// answer could not be told and closes, so the booked sale is never offered again. The service's
// markers of refusal keep the dialog with its entries, nothing booked; the yeses of the same
// shapes say done. Each sale is booked once.
TEST_F(PointPurchase, ANoWithoutAYesClosesUnknownAndTheServicesRefusalKeepsTheEntries) {
    const QString look = QStringLiteral("포인트 구매가 처리되었는지 회원의 포인트를 확인한 뒤 다시 시도해주세요.");
    enum class Said { Done, Unknown, Refused };
    const auto sell = [&](const QString& answer, Said said) {
        SCOPED_TRACE(answer.toStdString());
        const long points = Points("3001");
        const int sent = svc.count(kBuy);
        frmMvk포인트구매 dlg;
        Open(dlg);
        Type(dlg.txt충전금액, QStringLiteral("5000"));
        if (said == Said::Refused) {
            svc.setReply(kBuy, answer);  // not taken
        } else {
            svc.setFaultPage(answer.toUtf8());  // booked, then this answer
            svc.setFault(kBuy, testsvc::Fault::Page);
        }
        boxes.shown.clear();
        Press(dlg, 0);
        Restore();
        // The unknown box shows the answer that came, on one line.
        const QString unknown = QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ") +
                                AnswerOnOneLine(answer) + QStringLiteral("\r\n") + look;
        const QString told = said == Said::Done ? QStringLiteral("구매완료") : said == Said::Unknown ? unknown : kRetry;
        EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("포인트를 카드결제 하시겠습니까?"), told}));
        EXPECT_EQ(svc.count(kBuy) - sent, 1);
        EXPECT_EQ(Points("3001") - points, said == Said::Refused ? 0 : 5000);
        EXPECT_EQ(dlg.isVisible(), said == Said::Refused);
        if (said == Said::Refused) {
            // The entries stay for the try again, which the shop now takes.
            EXPECT_EQ(dlg.txt충전금액->text(), "5000");
            EXPECT_TRUE(dlg.CMD(0)->isEnabled());
            Press(dlg, 0);
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(Points("3001") - points, 5000);
        }
    };
    std::vector<const char*> noes = {
        // PostgreSQL's messages after a statement that failed once the sale was booked.
        "오류:  \"name\" 칼럼(해당 릴레이션 \"member\")의 null 값이 not null 제약조건을 위반했습니다.\n상세정보:  실패한 자료: "
        "(3001, null, 10000).",
        "실패한 자료: (3001, null, 10000).", "(num)=(3001) 키가 이미 있습니다.", "정수 범위를 벗어남"};
    for (const families::Family& f : families::kNoes) {
        noes.insert(noes.end(), f.noes.begin(), f.noes.end());
        for (const char* yes : f.yeses) sell(QString::fromUtf8(yes), Said::Done);
    }
    for (const char* no : noes) sell(QString::fromUtf8(no), Said::Unknown);
    for (const char* refusal : families::kRefusals) sell(QString::fromUtf8(refusal), Said::Refused);
    for (const char* yes : families::kYeses) sell(QString::fromUtf8(yes), Said::Done);
    EXPECT_GE(noes.size(), 100u);
    // A sale booked with a side step that failed, or with a word or mark the vocabulary of yes
    // lacks, closes unknown after its one request; a booked yes of courtesy, a balance or a
    // label says done.
    for (const char* both : families::kYesAndNo) sell(QString::fromUtf8(both), Said::Unknown);
    for (const char* unbooked : families::kUnbooked) sell(QString::fromUtf8(unbooked), Said::Unknown);
    for (const char* yes : families::kBookedYeses) sell(QString::fromUtf8(yes), Said::Done);
    // A member's memo that holds "실패" is data.
    sell(QStringLiteral("OK memo[결제실패 고객]memo"), Said::Done);
    sell(QStringLiteral("OK memo[이미가입]memo"), Said::Done);
}

// The shop books the sale and says a side step failed: the dialog shows the answer, closes after
// the one request, and the points are charged once.
TEST_F(PointPurchase, ASaleBookedWithAFailedReceiptClosesAfterOneRequest) {
    const long points = Points("3001");
    const int sent = svc.count(kBuy);
    frmMvk포인트구매 dlg;
    Open(dlg);
    Type(dlg.txt충전금액, QStringLiteral("20000"));
    svc.setFaultPage(QStringLiteral("구매 완료 - 영수증 출력 실패").toUtf8());
    svc.setFault(kBuy, testsvc::Fault::Page);
    boxes.shown.clear();
    Press(dlg, 0);
    Restore();
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("포인트를 카드결제 하시겠습니까?"),
                                        QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n"
                                                       "응답: 구매 완료 - 영수증 출력 실패\r\n포인트 구매가 처리되었는지 "
                                                       "회원의 포인트를 확인한 뒤 다시 시도해주세요.")}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(svc.count(kBuy) - sent, 1);
    EXPECT_EQ(Points("3001") - points, 20000);
}

// A member read that failed stops no sale: the sale sends only the opener's member number and
// the typed figures. What the read would have given stays empty, so do the points after the
// charge (held points not read are no 0 to count on); the wait picture showed during the read.
TEST_F(PointPurchase, AFailedMemberReadStillSellsOnTheTypedFigures) {
    const struct {
        const char* name;
        testsvc::Reply failure;
        int command;
        const char* question;
    } cases[] = {{"500, by card", testsvc::Reply::text(QString(), 500), 0, "포인트를 카드결제 하시겠습니까?"},
                 {"dropped, by cash", ledgertest::Dropped(), 1, "포인트를 현금결제 하시겠습니까?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long points = Points("3001");
        frmMvk포인트구매 dlg;
        bool waitShown = false;
        testsvc::HoldFirstReply(
            svc, kDetail, [&] { waitShown = dlg.picWait()->isVisible(); }, [&](const testsvc::Request&) { return c.failure; });
        boxes.shown.clear();
        Open(dlg);
        svc.clearReplies();
        EXPECT_TRUE(waitShown);
        EXPECT_EQ(boxes.shown, QStringList{ledgertest::kNoServer});
        for (QLabel* l : {dlg.lbl폰, dlg.lbl이름, dlg.lbl성별, dlg.lbl보유포인트, dlg.lbl충전후포인트})
            EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
        Type(dlg.txt충전금액, QStringLiteral("5000"));
        Choose(dlg.Combo1, 1);
        Type(dlg.txt추가충전금액, QStringLiteral("500"));
        EXPECT_EQ(dlg.lbl결제금액->text(), "5000");
        EXPECT_EQ(dlg.lbl보너스->text(), "500");
        EXPECT_EQ(dlg.lbl충전후포인트->text(), QString());
        EXPECT_TRUE(dlg.CMD(c.command)->isEnabled());
        boxes.shown.clear();
        Press(dlg, c.command);
        EXPECT_EQ(boxes.shown, (QStringList{QString::fromUtf8(c.question), QStringLiteral("구매완료")}));
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(Field(kBuy, "phone"), "3001");
        EXPECT_EQ(Field(kBuy, "money"), "5500");
        EXPECT_EQ(Field(kBuy, "moneypay"), "5000");
        EXPECT_EQ(Points("3001") - points, 5500);
    }
}

TEST_F(PointPurchase, SoldForCardWithADiscountAndForCashWithBonusPoints) {
    const long start = Points("3001");
    {
        frmMvk포인트구매 dlg;
        Open(dlg);
        Type(dlg.txt충전금액, QStringLiteral("10000"));
        Choose(dlg.Combo2, 1);
        Type(dlg.txt추가충전금액, QStringLiteral("10"));
        EXPECT_EQ(dlg.lbl결제금액->text(), "9000");
        Press(dlg, 0);
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(Points("3001"), start + 10000);
    {
        frmMvk포인트구매 dlg;
        Open(dlg);
        EXPECT_EQ(dlg.lbl보유포인트->text(), QString::number(start + 10000));
        Type(dlg.txt충전금액, QStringLiteral("20000"));
        Choose(dlg.Combo1, 1);
        Type(dlg.txt추가충전금액, QStringLiteral("2000"));
        Press(dlg, 1);
    }
    EXPECT_EQ(Points("3001"), start + 32000);
    EXPECT_EQ(boxes.shown.count(QStringLiteral("구매완료")), 2);
}

}  // namespace
