// How a change ended, from its exchange: one table of answers, each judged for an endpoint with
// a word ("성공", with the refusal "이미가입") and for one whose word is not known.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "foundation/change_outcome.h"
#include "foundation/member_record.h"
#include "foundation/screen_base.h"
#include "service/test_service.h"

namespace {

using O = ChangeOutcome;

HttpReply Answer(int status, const QString& text) {
    HttpReply r;
    r.status = status;
    r.text = text;
    return r;
}
HttpReply Failed(bool reached) {
    HttpReply r;
    r.transportFailed = true;
    r.reached = reached;
    return r;
}

const QString kWarning = QStringLiteral(
    "<br />\n<b>Warning</b>:  mysqli_query(): MySQL server has gone away in <b>/home/shop/www/program/save.php</b> on "
    "line <b>41</b><br />\n");

TEST(ChangeOutcomes, EveryAnswerForAnEndpointWithAWordAndForOneWithout) {
    const struct {
        const char* name;
        HttpReply reply;
        O withWord, withoutWord;
    } answers[] = {
        {"200 with the word", Answer(200, QStringLiteral("전송 성공")), O::Done, O::Done},
        {"200 with the word and a warning before it", Answer(200, kWarning + QStringLiteral("성공")), O::Done, O::Unknown},
        {"200 \"실패\"", Answer(200, QStringLiteral("실패")), O::Refused, O::Refused},
        {"200 with a named refusal", Answer(200, QStringLiteral("이미가입")), O::Refused, O::Refused},
        {"200 \"OK\"", Answer(200, QStringLiteral("OK")), O::Unknown, O::Done},
        {"200 \"구매완료\"", Answer(200, QStringLiteral("구매완료")), O::Unknown, O::Done},
        {"empty 200", Answer(200, QString()), O::Unknown, O::Unknown},
        {"200 of blanks", Answer(200, QStringLiteral(" \r\n")), O::Unknown, O::Unknown},
        {"200 warning page", Answer(200, kWarning), O::Unknown, O::Unknown},
        {"200 fatal error page", Answer(200, QStringLiteral("PHP Fatal error:  Uncaught Error in /x.php on line 3")), O::Unknown,
         O::Unknown},
        {"200 the word after a deprecation notice",
         Answer(200, QStringLiteral("<br />\n<b>Deprecated</b>:  Function each() is deprecated in <b>/www/a.php</b> on line "
                                    "<b>7</b><br />\n성공")),
         O::Done, O::Unknown},
        {"200 a multi-line fatal page holding the word",
         Answer(200, QStringLiteral("성공<br />\n<b>Fatal error</b>:  Uncaught Error: x in /www/a.php:3\nStack trace:\n#0 "
                                    "{main}\n  thrown in <b>/www/a.php</b> on line <b>3</b><br />")),
         O::Done, O::Unknown},
        {"204", Answer(204, QString()), O::Unknown, O::Unknown},
        // A page may book and then redirect.
        {"301 holding the word", Answer(301, QStringLiteral("성공")), O::Unknown, O::Unknown},
        {"302", Answer(302, QString()), O::Unknown, O::Unknown},
        {"303", Answer(303, QStringLiteral("See Other")), O::Unknown, O::Unknown},
        {"307", Answer(307, QStringLiteral("Moved")), O::Unknown, O::Unknown},
        {"308", Answer(308, QStringLiteral("Moved")), O::Unknown, O::Unknown},
        {"300 with the refusal", Answer(300, QStringLiteral("실패")), O::Unknown, O::Unknown},
        {"400", Answer(400, QString()), O::Refused, O::Refused},
        {"413 holding the word", Answer(413, QStringLiteral("성공")), O::Refused, O::Refused},
        {"500 holding the word", Answer(500, QStringLiteral("성공")), O::Unknown, O::Unknown},
        {"503", Answer(503, QString()), O::Unknown, O::Unknown},
        {"never reached", Failed(false), O::NotReached, O::NotReached},
        {"time-out after sending", Failed(true), O::Unknown, O::Unknown},
    };
    const QStringList refusals{QStringLiteral("이미가입")};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(OutcomeOf(a.reply, QStringLiteral("성공"), refusals), a.withWord);
        EXPECT_EQ(OutcomeWithoutSuccessWord(a.reply, refusals), a.withoutWord);
        // An empty word is an endpoint without one.
        EXPECT_EQ(OutcomeOf(a.reply, QString(), refusals), a.withoutWord);
    }
    // A refusal word counts only where it is named.
    EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("이미가입")), QStringLiteral("성공")), O::Unknown);
}

// The pages a PHP service and its web server really send, and replies of the shop that only
// look a little like them.
TEST(ChangeOutcomes, ErrorPagesOfEveryShapeAndRepliesThatAreNone) {
    const struct {
        const char* name;
        const char* text;
        bool errorPage;
    } pages[] = {
        // PHP with html_errors on (the web server's default).
        {"PHP 5 warning",
         "<br />\n<b>Warning</b>:  mysql_connect(): Access denied for user 'shop'@'localhost' in "
         "<b>/home/shop/www/program/db.php</b> on line <b>4</b><br />\n",
         true},
        {"PHP 5 strict standards",
         "<br />\n<b>Strict Standards</b>:  Non-static method DB::q() should not be called statically "
         "in <b>/www/program/a.php</b> on line <b>12</b><br />\n완료",
         true},
        {"PHP 5 fatal error",
         "<br />\n<b>Fatal error</b>:  Call to undefined function mysql_query() in "
         "<b>/www/program/a.php</b> on line <b>9</b><br />\n",
         true},
        {"PHP 5 catchable fatal error",
         "<br />\n<b>Catchable fatal error</b>:  Object of class stdClass could not be converted "
         "to string in <b>/www/a.php</b> on line <b>5</b><br />",
         true},
        {"PHP 7 recoverable fatal error",
         "<br />\n<b>Recoverable fatal error</b>:  Object of class X could not be converted to "
         "string in <b>/www/a.php</b> on line <b>5</b><br />",
         true},
        {"PHP 7 notice",
         "<br />\n<b>Notice</b>:  Undefined index: numt in <b>/www/program/SavingUSECouponCashNo.php</b> on "
         "line <b>18</b><br />\n",
         true},
        {"PHP 7 parse error",
         "<br />\n<b>Parse error</b>:  syntax error, unexpected '}' in <b>/www/program/a.php</b> on line "
         "<b>30</b><br />\n",
         true},
        {"PHP 7 uncaught error over lines",
         "<br />\n<b>Fatal error</b>:  Uncaught Error: Call to undefined function f() in "
         "/var/www/html/x.php:3\nStack trace:\n#0 {main}\n  thrown in "
         "<b>/var/www/html/x.php</b> on line <b>3</b><br />\n",
         true},
        {"PHP 8 uncaught exception with a long stack trace", testsvc::kFatalPage, true},
        {"PHP 8 deprecated",
         "<br />\n<b>Deprecated</b>:  Required parameter $b follows optional parameter $a in "
         "<b>/www/a.php</b> on line <b>2</b><br />\n",
         true},
        {"PHP 8 warning, Windows path",
         "<br />\n<b>Warning</b>:  Undefined variable $point in "
         "<b>C:\\xampp\\htdocs\\program\\a.php</b> on line <b>8</b><br />\n",
         true},
        {"user notice", "<br />\n<b>User Notice</b>:  slow query in <b>/www/a.php</b> on line <b>8</b><br />", true},
        // html_errors off: plain text, with and without the "PHP " of the error log's format.
        {"plain warning", "\nWarning: Undefined array key \"numt\" in /var/www/program/a.php on line 6\n", true},
        {"plain fatal error over lines",
         "PHP Fatal error:  Uncaught PDOException: SQLSTATE[HY000] [2002] Connection refused in "
         "/var/www/db.php:10\nStack trace:\n#0 /var/www/db.php(10): PDO->__construct()\n#1 "
         "/var/www/program/a.php(3): require('/var/www/db.php')\n#2 {main}\n  thrown in "
         "/var/www/db.php on line 10\n",
         true},
        {"plain fatal error cut after its trace began",
         "Fatal error: Uncaught Exception: boom in /var/www/a.php:4\nStack "
         "trace:\n#0 {main}",
         true},
        {"plain parse error", "PHP Parse error:  syntax error, unexpected end of file in /var/www/a.php on line 41", true},
        {"xdebug table",
         "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1'>\n<tr><th "
         "align='left' bgcolor='#f57900' colspan=\"5\"><span>( ! )</span> Warning: Undefined variable $x in "
         "/var/www/a.php on line <i>3</i></th></tr>\n</table></font>",
         true},
        // A web server's or a framework's page inside a 200.
        {"Apache 500",
         "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>500 Internal Server "
         "Error</title>\n</head><body>\n<h1>Internal Server Error</h1>\n<p>The server encountered an internal "
         "error</p>\n</body></html>\n",
         true},
        {"nginx 502",
         "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad "
         "Gateway</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n",
         true},
        {"nginx 504", "<html><head><title>504 Gateway Time-out</title></head><body></body></html>", true},
        {"IIS", "<html><head><title>IIS 10.0 Detailed Error - 500.0 - Internal Server Error</title></head></html>", true},
        {"Tomcat", "<html><head><title>HTTP Status 500 – Internal Server Error</title></head></html>", true},
        {"CodeIgniter",
         "<div style=\"border:1px solid #990000;\">\n<h4>A PHP Error was encountered</h4>\n<p>Severity: "
         "Notice</p>\n<p>Message:  Undefined index: numt</p>\n<p>Line Number: 18</p>\n</div>",
         true},
        {"CodeIgniter database", "<h1>A Database Error Occurred</h1><p>Unable to connect to your database server</p>", true},
        {"Laravel", "<!DOCTYPE html>\n<html><head><title>Server Error</title></head><body>500 | Server Error</body></html>", true},
        {"Laravel 5", "<div class=\"title\">Whoops, looks like something went wrong.</div>", true},
        // Other stacks, and a script's failed connection or query printed bare.
        {"Express's page",
         "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Error</title>\n</head>\n<body>\n"
         "<pre>TypeError: Cannot read properties of undefined (reading &#39;point&#39;)<br> &nbsp; &nbsp;at "
         "/app/routes/save.js:12:30</pre>\n</body>\n</html>\n",
         true},
        {"Node, plain", "TypeError: Cannot read properties of undefined (reading 'point')\n    at /app/routes/save.js:12:30", true},
        {"Rails production", "<!DOCTYPE html>\n<html>\n<head>\n  <title>We're sorry, but something went wrong (500)</title>", true},
        {"Rails, plain", "ActiveRecord::StatementInvalid (Mysql2::Error: Lost connection to MySQL server during query)", true},
        {"Spring", "<html><body><h1>Whitelabel Error Page</h1><p>This application has no explicit mapping</p></body></html>", true},
        {"Java, plain", "org.springframework.dao.DataAccessResourceFailureException: could not acquire a lock", true},
        {"Flask", "<!doctype html>\n<html lang=en>\n<title>500 Internal Server Error</title>\n<h1>Internal Server Error</h1>", true},
        {"Python, plain", "  File \"/srv/app.py\", line 3, in <module>\nKeyError: 'point'", true},
        {"Go", "panic: runtime error: invalid memory address or nil pointer dereference", true},
        {"IIS, plain", "The page cannot be displayed because an internal server error has occurred.", true},
        {"a proxy, plain", "502 Bad Gateway", true},
        {"a proxy's code", "error code: 1020", true},
        {"ASP classic", "Microsoft OLE DB Provider for ODBC Drivers error '80004005'", true},
        {"a script's source", "<?php\n$db = new mysqli($h, $u, $p);", true},
        {"PDO connect", "SQLSTATE[HY000] [2002] Connection refused", true},
        {"mysqli connect", "mysqli_connect(): (HY000/2002): No such file or directory", true},
        {"MySQL busy", "Too many connections", true},
        {"MySQL key", "Duplicate entry '3001' for key 'PRIMARY'", true},
        {"MySQL table", "Table 'shop.point_log' doesn't exist", true},
        {"MySQL column", "Unknown column 'numt' in 'field list'", true},
        {"PHP, no kind", "Undefined index: numt in /var/www/program/a.php", true},
        {"PHP 8 Stack trace only", "#0 /var/www/a.php(3): save()\nStack trace:\n#1 {main}", true},
        {"a member's memo saying \"on line\"", "numt[3001]numt memo[Notice: 예약은 on line 3번 창가석]memo", true},
        {"Korean, the system", "시스템 오류가 발생했습니다. 관리자에게 문의하세요.", true},
        {"Korean, joined", "연결오류", true},
        {"Korean, database", "데이터베이스 접속 에러", true},
        {"Korean, exception", "처리 중 예외가 발생하였습니다", true},
        {"Korean, warning", "경고: 세션이 만료되었습니다", true},
        {"Korean, fatal", "치명적인 문제가 발생했습니다", true},
        // Plain answers: none.
        {"OK", "OK", false},
        {"ok", "ok", false},
        {"a digit", "1", false},
        {"the word", "성공", false},
        {"a booking", "완료 적립 300p 잔여 1200p", false},
        {"a tagged point", "point[1200]point", false},
        {"a tagged member", "numt[3001]numt name[김민수]name level[VIP]level", false},
        {"tagged rates", "cash[2]cash card[1]card cashcard[1.5]cashcard", false},
        {"a count", "totalrow[3]totalrow", false},
        {"구매완료", "구매완료", false},
        {"저장완료!", "저장완료!", false},
        {"등록 완료!", "등록 완료!", false},
        {"Korean, saved", "저장되었습니다.", false},
        {"Korean, done", "정상적으로 처리되었습니다", false},
        {"online, one word", "Online 주문 3건 전송완료", false},
        {"words holding a kind", "Noticeboard terror errand", false},
        {"a refusal", "실패", false},
        {"empty", "", false},
    };
    // What the test service's roads answer: each an error page.
    for (const testsvc::StackPage& p : testsvc::kStackPages) EXPECT_TRUE(IsErrorPage(QString::fromUtf8(p.body))) << p.name;
    for (const auto& p : pages) EXPECT_EQ(IsErrorPage(QString::fromUtf8(p.text)), p.errorPage) << p.name;
    // No verdict where the endpoint names no word; the word decides where it does.
    for (const auto& p : pages) {
        const HttpReply a = Answer(200, QString::fromUtf8(p.text));
        if (!p.errorPage) {
            if (!a.text.isEmpty() && !a.text.contains(kRefusalWord)) {
                EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Done) << p.name;
            }
            continue;
        }
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Unknown) << p.name;
        EXPECT_EQ(OutcomeOf(a, QStringLiteral("성공")), O::Unknown) << p.name;
        EXPECT_EQ(OutcomeOf(Answer(200, a.text + QStringLiteral("성공")), QStringLiteral("성공")), O::Done) << p.name;
    }
}

// Texts that only look like an error page are a member's or a list's data wherever they are
// read; only a change with no word cannot take them as its answer.
TEST(ChangeOutcomes, LookAlikesAreDataOnAReadAndNoVerdictOnAChange) {
    const char* memos[] = {
        "Notice: 예약은 on line 3번 창가석",
        "Warning: 주차 in /B2 on line 4",
        "<b>공지</b> 이벤트 안내 <br />\n<b>Warning</b>: 재고가 적습니다<br />",
        "\nNotice: 오늘은 on line 주문만 받습니다",
        "<title>이벤트 500원 할인</title>",
        "결제 오류 시 카운터로 문의",
    };
    for (const char* memo : memos) {
        const QString reply = QStringLiteral("numt[3001]numt memo[") + QString::fromUtf8(memo) + QStringLiteral("]memo");
        EXPECT_EQ(ReadMemberRecord(reply).memo, QString::fromUtf8(memo));
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, reply)), O::Unknown) << memo;
    }
}

// The test reads each character a bounded number of times: a long line before the page's mark
// does not hide it, and a body 32 times longer costs about 32 times as long, whatever its shape
// (a matcher that backtracks over a line costs about 1,000 times as long on it).
TEST(ChangeOutcomes, ErrorPagesAreToldInOnePass) {
    const QString line = QStringLiteral("cash[2]cash card[1]card ").repeated(21 * 1024 / 24);
    EXPECT_TRUE(IsErrorPage(line + QString::fromLatin1(testsvc::kWarningPage)));
    EXPECT_TRUE(IsErrorPage(line + QStringLiteral("\nWarning: Undefined array key \"numt\" in /var/www/a.php on line 6\n")));
    EXPECT_FALSE(IsErrorPage(line));
    // Shapes a backtracking matcher chokes on, the mark at the very end, so all is read.
    const QString shapes[] = {QStringLiteral("point[1200]point name[김민수]name "), QStringLiteral("in /www/a.php in "),
                              QStringLiteral("<<<< on line ")};
    for (const QString& shape : shapes) {
        const auto body = [&shape](qsizetype chars) { return shape.repeated(chars / shape.size()) + QStringLiteral("on line 7"); };
        const QString small = body(64 * 1024), large = body(2 * 1024 * 1024);
        const auto judged = [](const QString& text) {
            QElapsedTimer t;
            t.start();
            EXPECT_TRUE(IsErrorPage(text));
            return t.nsecsElapsed();
        };
        // Best of three each: a busy machine slows a run a few times over at most, a pass that is
        // not linear far more.
        const qint64 once = std::min({judged(small), judged(small), judged(small)});
        const qint64 whole = std::min({judged(large), judged(large), judged(large)});
        EXPECT_LT(whole, 4 * 32 * once + qint64(200) * 1000 * 1000) << shape.toStdString();
        std::printf("%s: 64 K %.1f ms, 2 M %.1f ms\n", qPrintable(shape.trimmed()), once / 1e6, whole / 1e6);
    }
}

TEST(ChangeOutcomes, OneTellerSaysEachOutcome) {
    ScopedMsgBoxAnswers boxes(true);
    const ChangeTexts texts{.done = QStringLiteral("구매완료"),
                            .whereToLook = QStringLiteral("회원의 포인트를 확인한 뒤 다시 시도해주세요.")};
    EXPECT_EQ(TellOutcome(nullptr, O::Done, texts), O::Done);
    EXPECT_EQ(TellOutcome(nullptr, O::Refused, texts), O::Refused);
    EXPECT_EQ(TellOutcome(nullptr, O::NotReached, texts), O::NotReached);
    EXPECT_EQ(TellOutcome(nullptr, O::Unknown, texts), O::Unknown);
    EXPECT_EQ(TellOutcome(nullptr, O::Done, {.whereToLook = QStringLiteral("x")}), O::Done);  // no done text: nothing
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("구매완료"), QStringLiteral("실패! 잠시후 다시 시도해주세요."),
                           QStringLiteral("실패! 잠시후 다시 시도해주세요."),
                           QStringLiteral("서버의 응답을 받지 못했습니다.\r\n회원의 포인트를 확인한 뒤 다시 시도해주세요.")}));
}

}  // namespace
