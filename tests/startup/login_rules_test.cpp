/*
 * Checks the text rules behind the login window without a window or a server: the saved login
 * record, the request body and the values taken from a reply. A record is parts joined by "◈", and
 * what BuildSavedLogin or SavedLoginForExit writes is read back through ParseSavedLogin. The
 * ApplyLogin calls return nothing to compare, so their results are read from the program's
 * globals, which keep their values from one call to the next.
 */
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "platform/secret_store.h"
#include "startup/login_rules.h"

TEST(LoginRules, SavedLoginRecords) {
    struct Case {
        QString record;
        bool remember, autoLogin;
        QString id;
    };
    // Four parts make a valid record. With three or five, even a leading "True" is dropped and all
    // fields stay at their defaults. "1" and "yes" count as true as well.
    const Case cases[] = {
        {QString(), false, false, QString()},
        {QStringLiteral("True◈True◈shop"), false, false, QString()},
        {QStringLiteral("False◈False◈◈◈"), false, false, QString()},  // five parts: invalid
        {QStringLiteral("True◈False◈shop◈pw"), true, false, QStringLiteral("shop")},
        {QStringLiteral("1◈yes◈a◈b"), true, true, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        const SavedLoginParts p = ParseSavedLogin(c.record);
        EXPECT_EQ(p.remember, c.remember) << c.record.toStdString();
        EXPECT_EQ(p.autoLogin, c.autoLogin) << c.record.toStdString();
        EXPECT_EQ(p.id, c.id) << c.record.toStdString();
    }
    // An old record with the password in the clear is read unchanged.
    EXPECT_EQ(ParseSavedLogin(QStringLiteral("True◈False◈shop◈pw")).password, QStringLiteral("pw"));
}

TEST(LoginRules, BuildSavedLoginProtectsThePassword) {
    const QString on = BuildSavedLogin(true, true, QStringLiteral("shop"), QStringLiteral("s3cret&x"));
    EXPECT_TRUE(on.startsWith(QStringLiteral("True◈True◈shop◈sbx1:")));
    EXPECT_FALSE(on.contains(QStringLiteral("s3cret")));
    // Only the start of the protected password is compared above; reading the record back shows
    // that the rest still opens to the same text.
    const SavedLoginParts back = ParseSavedLogin(on);
    EXPECT_EQ(back.password, QStringLiteral("s3cret&x"));
    EXPECT_TRUE(back.remember && back.autoLogin);

    // Remember alone decides whether the ID and password are kept; the auto-login flag is written
    // as given.
    EXPECT_EQ(BuildSavedLogin(false, false, QStringLiteral("shop"), QStringLiteral("pw")), QStringLiteral("False◈False◈◈◈"));
    EXPECT_EQ(BuildSavedLogin(false, true, QStringLiteral("shop"), QStringLiteral("pw")), QStringLiteral("False◈True◈◈◈"));
}

TEST(LoginRules, ExitRecord) {
    QString out;
    ASSERT_TRUE(SavedLoginForExit(QStringLiteral("True◈False◈old◈oldpw"), QStringLiteral("new"), QStringLiteral("npw"), out));
    EXPECT_TRUE(out.startsWith(QStringLiteral("True◈False◈new◈sbx1:")));
    EXPECT_EQ(ParseSavedLogin(out).password, QStringLiteral("npw"));
    // "아이디 저장" not ticked: neither the ID nor the password is written, also not when an
    // older record still held them.
    for (const QString& record : {QStringLiteral("False◈False◈◈◈"), QStringLiteral("False◈False◈old◈oldpw")}) {
        ASSERT_TRUE(SavedLoginForExit(record, QStringLiteral("id"), QStringLiteral("pw"), out));
        // Three separators here, so four parts, where BuildSavedLogin writes five for the same
        // flags.
        EXPECT_EQ(out, QStringLiteral("False◈False◈◈"));
    }
    // A record of one part still counts: its missing second flag is written as an empty part. Only
    // the empty record yields false.
    ASSERT_TRUE(SavedLoginForExit(QStringLiteral("True"), QStringLiteral("id"), QStringLiteral("pw"), out));
    EXPECT_TRUE(out.startsWith(QStringLiteral("True◈◈id◈")));
    EXPECT_FALSE(SavedLoginForExit(QString(), QStringLiteral("id"), QStringLiteral("pw"), out));
}

TEST(LoginRules, BodyAndReply) {
    // Unescaped, "&" and "=" would split the password into further fields, and "+" would be read
    // as a space.
    EXPECT_EQ(LoginBody(QStringLiteral("shop"), QStringLiteral("a&b=c+d%")), QStringLiteral("ID=shop&PassWord=a%26b%3Dc%2Bd%25"));
    // Runs of one character shrink to one, while a single "\r\n" pair stays whole.
    EXPECT_EQ(CollapseBlankLines(QStringLiteral("a\r\r\r\rb\n\n\nc\r\nd")), QStringLiteral("a\rb\nc\r\nd"));
    EXPECT_TRUE(IsBlankReply(QStringLiteral("   ")));
    EXPECT_TRUE(IsBlankReply(QString()));
    EXPECT_FALSE(IsBlankReply(QStringLiteral(" 실패 ")));

    // 9 appears nowhere in the reply, so a rate that was not applied shows up.
    gMvkPointRateCash = 9;
    gMvkPointRateCard = 9;
    gMvkPointRateCashCard = 9;
    ApplyLoginRates(QStringLiteral("성공card[2]cardcash[1.5]cashcashcard[3]cashcard"));
    EXPECT_DOUBLE_EQ(gMvkPointRateCash, 1.5);
    EXPECT_DOUBLE_EQ(gMvkPointRateCard, 2);
    EXPECT_DOUBLE_EQ(gMvkPointRateCashCard, 3);
    // Letters in cash, nothing in card, and a cashcard without its closing "]cashcard": each rate
    // keeps its value from the call before.
    ApplyLoginRates(QStringLiteral("성공cash[abc]cashcard[]card"));
    EXPECT_DOUBLE_EQ(gMvkPointRateCash, 1.5);
    EXPECT_DOUBLE_EQ(gMvkPointRateCard, 2);
    EXPECT_DOUBLE_EQ(gMvkPointRateCashCard, 3);

    gServerBaseUrl = QStringLiteral("http://h");
    gStoreName = QStringLiteral("keep");
    ApplyLoginStore(QStringLiteral("성공번호[7]번호"));
    EXPECT_EQ(gStoreNumber, QStringLiteral("7"));
    EXPECT_EQ(gStoreName, QStringLiteral("keep"));
    ApplyLoginQrUrl(QStringLiteral("QRC[q1]QRC"));
    EXPECT_EQ(gStoreQrUrl, QStringLiteral("http://h/q1"));
}
