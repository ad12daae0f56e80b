// The test service's chaos mode does to each request what its treatment says (booked or not,
// answered or not), and the monkey's journal check tells the counter's bookings from its journal.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

#include "common/scoped_timeouts.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"
#include "monkey/monkey_checks.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {

using testsvc::Treatment;

// Posts the same cash purchase again and again with every request spoiled, and compares three
// views of each: what the shop booked, what the service noted and what the client was told.
TEST(ChaosMode, EachTreatmentBooksAndAnswersAsItSays) {
    testsvc::TestService svc;
    testsvc::SignInToShop(svc);
    // The client and the chaos settings share this figure, so that late in time and late past the
    // timeout are measured against the timeout the client really uses.
    constexpr int kTimeoutMs = 600;
    const testenv::ScopedTimeouts timeouts(kTimeoutMs, kTimeoutMs);
    testsvc::ChaosSettings chaos;
    chaos.seed = 5;
    chaos.clientTimeoutMs = kTimeoutMs;
    chaos.spoiledPercent = 100;
    qint64 sent = 0;
    // The callback reads the counter by reference when the service asks for a tag, so each
    // exchange carries the number of the send it belongs to.
    chaos.tag = [&sent] { return sent; };
    svc.setChaos(chaos);
    // The member's visits serve as the proof of booking, since one booked purchase raises them by
    // one whatever the answer said.
    const auto visits = [&] {
        return svc.shop().with([](ShopData& d) { return d.memberByNumber(QStringLiteral("3001"))->visits; });
    };
    QSet<int> seen;
    // Runs until each treatment except AtOnce has turned up, which 100 percent spoiling rules out.
    // The limit of 150 keeps a treatment that is never drawn from looping forever.
    for (int i = 0; i < 150 && seen.size() < testsvc::kTreatments - 1; ++i) {
        const long before = visits();
        RequestBody body;
        body.add(QStringLiteral("numt"), QStringLiteral("3001")).add(QStringLiteral("paytype"), QStringLiteral("현금"));
        body.add(QStringLiteral("totalPrice"), QStringLiteral("1000"));
        // Raised before the post, so the tag taken during this request already has the new number.
        ++sent;
        const HttpReply r = GetWinHttpEx(ServiceUrl(QStringLiteral("/program/SavingUSECouponCashNo.php")), body.text());
        const QList<testsvc::Exchange> all = svc.exchanges();
        // Searched from the newest back, since earlier rounds posted to the same path and a search
        // from the front would find the first of them.
        const auto booking = std::find_if(all.crbegin(), all.crend(), [](const testsvc::Exchange& e) {
            return e.request.path == QStringLiteral("/program/SavingUSECouponCashNo.php");
        });
        ASSERT_NE(booking, all.crend());
        const testsvc::Exchange x = *booking;
        SCOPED_TRACE(testsvc::TreatmentName(x.treatment));
        seen << int(x.treatment);
        EXPECT_EQ(x.tag, sent);
        const bool booked = visits() == before + 1;
        // The service's own note must agree with the shop's data; the cases below then fix which
        // of the two results each treatment has to give.
        EXPECT_EQ(booked, x.handled);
        switch (x.treatment) {
        case Treatment::AtOnce: ADD_FAILURE() << "spoiled at 100 percent"; break;
        case Treatment::LateInTime: EXPECT_TRUE(r.ok() && r.text.startsWith(QStringLiteral("완료"))); break;
        case Treatment::LatePastTimeout:
        case Treatment::DropAfterBooking:
            EXPECT_TRUE(booked);
            // The request went out and no answer came. DropUnhandled looks just the same to the
            // client though nothing was booked, so these signs alone can't settle whether to send
            // again.
            EXPECT_TRUE(r.transportFailed && r.reachedServer());
            break;
        case Treatment::DropUnhandled:
            EXPECT_FALSE(booked);
            EXPECT_TRUE(r.transportFailed && r.reachedServer());
            break;
        case Treatment::Status500:
            EXPECT_TRUE(booked);
            EXPECT_EQ(r.status, 500);
            break;
        case Treatment::Refused:
            EXPECT_FALSE(booked);
            EXPECT_TRUE(r.ok());
            // A refusal comes as an ordinary good reply, and only its text tells it from a
            // success.
            EXPECT_EQ(r.text, QStringLiteral("실패"));
            break;
        case Treatment::NoWord:
        case Treatment::EmptyAfterBooking:
        case Treatment::WarningPage:
        case Treatment::FatalPage:
            // Booked, and a 200 that tells nothing of it.
            EXPECT_TRUE(booked);
            EXPECT_TRUE(r.ok());
            // Without the success word the outcome must stay Unknown. Reading it as a refusal
            // would invite a second booking of the same purchase.
            EXPECT_EQ(OutcomeOf(r, QStringLiteral("완료")), ChangeOutcome::Unknown) << r.text.toStdString();
            break;
        case Treatment::FatalPageUnbooked:
            // Nothing booked, and nothing tells the client so.
            EXPECT_FALSE(booked);
            EXPECT_TRUE(r.ok());
            EXPECT_EQ(OutcomeOf(r, QStringLiteral("완료")), ChangeOutcome::Unknown) << r.text.toStdString();
            // The judgement that has no success word to look for must also see that this page
            // settles nothing.
            EXPECT_EQ(OutcomeWithoutSuccessWord(r), ChangeOutcome::Unknown) << r.text.toStdString();
            break;
        case Treatment::Status413:
            EXPECT_FALSE(booked);
            EXPECT_EQ(r.status, 413);
            break;
        case Treatment::Redirect:
            // Booked, then sent on: unknown, and never followed.
            EXPECT_TRUE(booked);
            EXPECT_TRUE(r.status >= 301 && r.status <= 308) << r.status;
            EXPECT_EQ(OutcomeOf(r, QStringLiteral("완료")), ChangeOutcome::Unknown);
            EXPECT_EQ(svc.count(testsvc::RedirectTarget(QStringLiteral("/program/SavingUSECouponCashNo.php"))), 0)
                << "posted again where the redirect pointed";
            break;
        }
    }
    // Fails if the tries ran out before each expected treatment was seen, so a switch branch can't
    // go untested unnoticed.
    EXPECT_EQ(seen.size(), testsvc::kTreatments - 1);
    int counted = 0;
    for (int t = 0; t < testsvc::kTreatments; ++t) counted += svc.treated(Treatment(t));
    // The counters for the single treatments must add up to all the exchanges, so none was left
    // out or counted twice.
    EXPECT_EQ(counted, int(svc.exchanges().size()));
    svc.clearChaos();
}

// Builds one journal row paid in cash only. The other amounts stay 0, so rows differ just in
// member, cash, kind, points and time.
QVariantMap JournalRow(const char* numt, int cash, int kind, int points, const char* at) {
    return {{QStringLiteral("numt"), QString::fromLatin1(numt)},
            {QStringLiteral("현금"), cash},
            {QStringLiteral("카드"), 0},
            {QStringLiteral("현금영수증"), 0},
            {QStringLiteral("CopNumT"), 0},
            {QStringLiteral("종류"), kind},
            {QStringLiteral("포인트"), points},
            {QStringLiteral("rDateTime"), QString::fromLatin1(at)}};
}

TEST(MonkeyJournalCheck, BookingsAndJournalPurchasesAgreeOrAreTold) {
    const monkey::PurchaseKey kim{QStringLiteral("3001"), 10000, 0};
    // The first flag is false for a booking whose answer was spoiled. The second is false for a
    // purchase that earned and used nothing and so leaves no journal row.
    const monkey::ShopBooking normal{kim, true, true}, spoiled{kim, false, true};
    // A purchase of two rows (accumulation and use) is one purchase.
    const QList<QVariantMap> one{JournalRow("3001", 10000, 0, 300, "2024-05-01 10:00:00"),
                                 JournalRow("3001", 10000, 1, 0, "2024-05-01 10:00:00")};
    // The added row has the same member and amount but is seven seconds later, which makes it a
    // second purchase, while rows of the same time are joined into one.
    const QList<QVariantMap> two = one + QList<QVariantMap>{JournalRow("3001", 10000, 0, 300, "2024-05-01 10:00:07")};
    struct Case {
        const char* name;
        QList<monkey::ShopBooking> booked;
        QList<QVariantMap> rows;
        int mismatches;
    };
    // A normal booking needs exactly one written purchase. A spoiled one must have none, because
    // the counter had no success to write down, so a row there counts as a mismatch. Two purchases
    // against one booking leave one over, hence 1.
    const Case cases[] = {
        {"answered and written", {normal}, one, 0},
        {"answered, not written", {normal}, {}, 1},
        {"written, never booked", {}, one, 1},
        {"booked once, written twice", {normal}, two, 1},
        {"spoiled, not written", {spoiled}, {}, 0},
        {"spoiled, written all the same", {spoiled}, one, 1},
        {"answered, earned and used nothing", {{kim, true, false}}, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monkey::JournalMismatches(c.booked, monkey::JournalPurchases(c.rows)).size(), c.mismatches) << c.name;
}

}  // namespace
