// The send panel's rules without widgets: sizes and kinds, recipients, the request body and
// the balance check.
#include <gtest/gtest.h>

#include "analysis/ui/targeted_send.h"
#include "foundation/app_globals.h"
#include "foundation/lib_encode.h"
#include "platform/ui/spread_grid.h"

using namespace targeted_send;

// A text of up to 90 raw bytes with item 0 is an SMS; a longer text, or item 1 or -1, makes it an
// LMS. The size shown is the raw count up to 90 bytes and the encoded one beyond: 91 letters show
// 91 * 5 = 455, while 10 letters with a coupon still show 10. The limit is inclusive: 600 letters
// pass at 3000, and 601 would be 3005.
TEST(TargetedSend, SizeAndKindOfAMessage) {
    struct Case {
        QString text;
        int item;
        int limit;
        const char* kind;
        const char* size;  // nullptr: refused
    } cases[] = {
        {QString(90, 'a'), 0, 3000, "SMS", "90 Byte"},
        {QString(91, 'a'), 0, 3000, "LMS", "455 Byte"},
        {QStringLiteral("가나다"), 0, 3000, "SMS", "6 Byte"},
        {QString(10, 'a'), 1, 3000, "LMS", "10 Byte"},   // a coupon makes it an LMS
        {QString(10, 'a'), -1, 3000, "LMS", "10 Byte"},  // no item chosen
        {QString(), 0, 3000, "SMS", "0 Byte"},
        {QStringLiteral("a\r\nb"), 0, 3000, "SMS", "4 Byte"},                     // Enter counts 2
        {QString(89, 'a') + QStringLiteral("\r\n"), 0, 3000, "LMS", "453 Byte"},  // and 8 encoded
        {QString(600, 'a'), 0, 3000, "LMS", "3000 Byte"},
        {QString(601, 'a'), 0, 3000, "LMS", nullptr},
        {QString(400, 'a'), 0, 2000, "LMS", "2000 Byte"},
        {QString(401, 'a'), 0, 2000, "LMS", nullptr},
        {QString(46, QChar(0xAC00)), 0, 3000, "LMS", "230 Byte"},  // "가": its low byte is below 16
    };
    for (const Case& c : cases) {
        const Measure m = MeasureMessage(c.text, c.item, c.limit);
        EXPECT_EQ(m.kind, QString::fromUtf8(c.kind)) << c.text.size();
        // A refused text still gets its kind, but its size text is empty instead of a number over
        // the limit.
        EXPECT_EQ(m.accepted, c.size != nullptr) << c.text.size();
        EXPECT_EQ(m.sizeText, c.size ? QString::fromUtf8(c.size) : QString()) << c.text.size();
    }
    // This syllable is U+B098, whose low byte 0x98 is not below 16, so it takes one byte more than
    // the 5 of U+AC00 in the table (230 / 46).
    EXPECT_EQ(EncodedSize(QStringLiteral("나")), 6);
    EXPECT_EQ(LimitText(3000), QStringLiteral("3000 Byte 이상은 작성하실 수 없습니다."));
    EXPECT_EQ(LimitText(2000), QStringLiteral("2000 Byte 이상은 작성하실 수 없습니다."));
    // A lone LF gains its CR, and a CR LF already there is not doubled.
    EXPECT_EQ(WithCrLf(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(WithLf(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

// A row is picked only when column 2 holds "1": the "x" of 3004 is neither sent to nor counted as
// left out, and nor is the unpicked 3008 without a phone. A member listed twice is kept twice, so
// 3001 appears two times in the text.
TEST(TargetedSend, RecipientsAreThePickedRowsInGridOrder) {
    SpreadGrid g;
    g.SetMaxCols(8);
    g.SetMaxRows(5);
    // Picked rows without a phone a message can reach are left out and counted.
    const char* rows[][3] = {{"3001", "1", "010-1234-5678"}, {"3002", "0", "01099998888"}, {"3003", "1", "01011112222"},
                             {"3001", "1", "010-1234-5678"}, {"3004", "x", "01055556666"}, {"3005", "1", ""},
                             {"3006", "1", "010-123-456"},   {"3007", "1", "0111234567"},  {"3008", "0", ""}};
    const int n = int(std::size(rows));
    g.SetMaxRows(n);
    for (int r = 0; r < n; ++r) {
        g.SetText(1, r + 1, QString::fromUtf8(rows[r][0]));
        g.SetText(2, r + 1, QString::fromUtf8(rows[r][1]));
        g.SetText(5, r + 1, QString::fromUtf8(rows[r][2]));
    }
    const Recipients to = CollectRecipients(g);
    // Of the nine rows six are picked; 3005 has no phone and 3006 only nine digits, which leaves
    // four to send to.
    EXPECT_EQ(to.count, 4);
    EXPECT_EQ(to.leftOut, 2);
    EXPECT_EQ(to.text,
              QStringLiteral("b[3001]ba[01012345678]ab[3003]ba[01011112222]ab[3001]ba[01012345678]ab[3007]ba[0111234567]a"));
    EXPECT_EQ(SendQuestion(0), QStringLiteral("전송하시겠습니까?"));
    EXPECT_EQ(SendQuestion(1204), QStringLiteral("휴대번호가 없거나 짧은 1,204명은 빼고 보냅니다.\r\n전송하시겠습니까?"));
    const struct {
        const char* phone;
        bool sendable;
    } phones[] = {{"", false},          {"   ", false},          {"010-1234", false},
                  {"010123456", false}, {"010-123-4567 ", true}, {"01012345678", true}};
    // Ten digits are the least that pass, and hyphens and blanks do not count towards them:
    // "010-123-4567 " passes, "010123456" does not.
    for (const auto& p : phones) EXPECT_EQ(IsSendablePhone(QString::fromUtf8(p.phone)), p.sendable) << p.phone;
}

TEST(TargetedSend, BodyGoldenCases) {
    // The body takes its ID and PassWord from these globals, so they must be set before it is
    // built.
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("demo1234");
    const QString recipients = QStringLiteral("b[1]ba[0101]a");
    // A two-line message: "!줄!" for its line break, bytec 4 + 2 + 6; no coupon: "x" and "!줄!".
    EXPECT_EQ(SendRequestBody(QStringLiteral("가나\r\n다라마"), recipients, QStringLiteral("주기 6개월, 고객방문: 1주에 1회이상"),
                              QStringLiteral("x"), QString(), CouponTextRule::EveryLf)
                  .text(),
              QStringLiteral("ID=demo&PassWord=demo1234&bytec=12&sendphonetext=b[1]ba[0101]a&groupText=") +
                  URLEncodeUTF8(QStringLiteral("주기 6개월, 고객방문: 1주에 1회이상")) +
                  QStringLiteral("&couponNum=x&couponText=%21%EC%A4%84%21&sendTEXT=") +
                  URLEncodeUTF8(QStringLiteral("가나!줄!다라마")));
    // A two-line coupon description: every LF a marker (its CR stays) ...
    const QString description = QStringLiteral("쿠폰: 웰컴\r\n할인:1000\r\n기한 : 30일간\n");
    // The text's own closing LF becomes a marker and one more is always appended, hence the two at
    // the end.
    EXPECT_EQ(CouponTextField(description, CouponTextRule::EveryLf),
              URLEncodeUTF8(QStringLiteral("쿠폰: 웰컴\r!줄!할인:1000\r!줄!기한 : 30일간!줄!!줄!")));
    // ... or every CR LF, the closing lone LF kept in front of the added marker.
    EXPECT_EQ(CouponTextField(description, CouponTextRule::CrLf),
              URLEncodeUTF8(QStringLiteral("쿠폰: 웰컴!줄!할인:1000!줄!기한 : 30일간\n!줄!")));
    // Without a description only the appended marker is left: two "!" of 3 characters and a
    // syllable of 9 when escaped, 15 in all.
    EXPECT_EQ(CouponTextField(QString(), CouponTextRule::CrLf).size(), 15);
    // Values of the plain fields are escaped like every form value.
    const QString body = SendRequestBody(QString(), QStringLiteral("b[1&2]ba[0]a"), QString(), QStringLiteral("20+1"), QString(),
                                         CouponTextRule::EveryLf)
                             .text();
    // The brackets that frame the recipients stay readable, while "&" becomes %26 so that it
    // cannot end the field, and "+" becomes %2B because a form would read it as a blank.
    EXPECT_TRUE(body.contains(QStringLiteral("&bytec=0&sendphonetext=b[1%262]ba[0]a&groupText=&couponNum=20%2B1&")));
    // The message gets no closing marker, unlike the coupon text, so an empty one leaves its field
    // empty.
    EXPECT_TRUE(body.endsWith(QStringLiteral("&sendTEXT=")));
}

// An SMS costs 20 a recipient and an LMS 45, and a balance that matches the cost exactly is
// enough: 10 SMS need 200, so 199 fails, and 10 LMS need 450, so 449 fails.
TEST(TargetedSend, BalanceForTheKind) {
    struct Case {
        qint64 balance;
        const char* kind;
        qint64 recipients;
        bool covers;
    } cases[] = {{200, "SMS", 10, true},  {200, "SMS", 11, false}, {200, "LMS", 4, true},
                 {200, "LMS", 5, false},  {199, "SMS", 10, false}, {450, "LMS", 10, true},
                 {449, "LMS", 10, false}, {0, "", 1, false},       {900, "", 20, true}};
    for (const Case& c : cases)
        EXPECT_EQ(BalanceCovers(c.balance, QString::fromUtf8(c.kind), c.recipients), c.covers)
            << c.balance << " " << c.kind << " " << c.recipients;
    EXPECT_EQ(UnknownOutcomeText(), QStringLiteral("서버의 응답을 받지 못했습니다.\r\n문자가 전송되었는지 문자 내역을 확인한 뒤 "
                                                   "회원을 다시 선택해 보내 주세요."));
}
