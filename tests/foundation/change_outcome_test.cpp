// How a change ended, from its exchange: one table of answers, each judged for an endpoint with
// a word ("성공", with the refusal "이미가입") and for one whose word is not known.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "bulk/batch_rules.h"
#include "common/fresh_answers.h"
#include "common/outcome_families.h"
#include "counter/counter_cancel.h"
#include "counter/counter_requests.h"
#include "counter/lib_mvk.h"
#include "foundation/change_outcome.h"
#include "foundation/member_record.h"
#include "foundation/member_withdrawal_rules.h"
#include "foundation/sign_in_signs.h"
#include "grades/grade_rules.h"
#include "members/register_shop_rules.h"
#include "menu/menu_rules.h"
#include "notices/event_rules.h"
#include "policy/sns_rules.h"
#include "service/test_service.h"
#include "shopsettings/admin_app.h"
#include "shopsettings/shop_logo.h"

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
        // The word is one more sign of yes, no verdict: beside a page it tells nothing.
        {"200 with the word and a warning before it", Answer(200, kWarning + QStringLiteral("성공")), O::Unknown, O::Unknown},
        {"200 \"실패\"", Answer(200, QStringLiteral("실패")), O::Refused, O::Refused},
        {"200 with a named refusal", Answer(200, QStringLiteral("이미가입")), O::Refused, O::Refused},
        {"200 \"OK\"", Answer(200, QStringLiteral("OK")), O::Unknown, O::Done},
        {"200 \"구매완료\"", Answer(200, QStringLiteral("구매완료")), O::Unknown, O::Done},
        {"empty 200", Answer(200, QString()), O::Unknown, O::Unknown},
        {"200 of blanks", Answer(200, QStringLiteral(" \r\n")), O::Unknown, O::Unknown},
        {"200 of control characters", Answer(200, QStringLiteral("\x01\x02")), O::Unknown, O::Unknown},
        {"200 warning page", Answer(200, kWarning), O::Unknown, O::Unknown},
        {"200 fatal error page", Answer(200, QStringLiteral("PHP Fatal error:  Uncaught Error in /x.php on line 3")), O::Unknown,
         O::Unknown},
        {"200 the word after a deprecation notice",
         Answer(200, QStringLiteral("<br />\n<b>Deprecated</b>:  Function each() is deprecated in <b>/www/a.php</b> on line "
                                    "<b>7</b><br />\n성공")),
         O::Unknown, O::Unknown},
        {"200 a multi-line fatal page holding the word",
         Answer(200, QStringLiteral("성공<br />\n<b>Fatal error</b>:  Uncaught Error: x in /www/a.php:3\nStack trace:\n#0 "
                                    "{main}\n  thrown in <b>/www/a.php</b> on line <b>3</b><br />")),
         O::Unknown, O::Unknown},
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

// The pages a PHP service and its web server really send: none is a yes.
TEST(ChangeOutcomes, PagesOfEveryStackAreNoYes) {
    const struct {
        const char* name;
        const char* text;
    } pages[] = {
        // PHP with html_errors on (the web server's default).
        {"PHP 5 warning", "<br />\n<b>Warning</b>:  mysql_connect(): Access denied for user 'shop'@'localhost' in "
                          "<b>/home/shop/www/program/db.php</b> on line <b>4</b><br />\n"},
        {"PHP 5 strict standards", "<br />\n<b>Strict Standards</b>:  Non-static method DB::q() should not be called statically "
                                   "in <b>/www/program/a.php</b> on line <b>12</b><br />\n완료"},
        {"PHP 5 fatal error", "<br />\n<b>Fatal error</b>:  Call to undefined function mysql_query() in "
                              "<b>/www/program/a.php</b> on line <b>9</b><br />\n"},
        {"PHP 7 notice", "<br />\n<b>Notice</b>:  Undefined index: numt in <b>/www/program/SavingUSECouponCashNo.php</b> on "
                         "line <b>18</b><br />\n"},
        {"PHP 7 parse error", "<br />\n<b>Parse error</b>:  syntax error, unexpected '}' in <b>/www/program/a.php</b> on line "
                              "<b>30</b><br />\n"},
        {"PHP 8 uncaught exception with a long stack trace", testsvc::kFatalPage},
        {"PHP 8 warning, Windows path", "<br />\n<b>Warning</b>:  Undefined variable $point in "
                                        "<b>C:\\xampp\\htdocs\\program\\a.php</b> on line <b>8</b><br />\n"},
        // html_errors off: plain text, with and without the "PHP " of the error log's format.
        {"plain warning", "\nWarning: Undefined array key \"numt\" in /var/www/program/a.php on line 6\n"},
        {"plain fatal error over lines", "PHP Fatal error:  Uncaught PDOException: SQLSTATE[HY000] [2002] Connection refused in "
                                         "/var/www/db.php:10\nStack trace:\n#0 /var/www/db.php(10): PDO->__construct()\n#1 "
                                         "/var/www/program/a.php(3): require('/var/www/db.php')\n#2 {main}\n  thrown in "
                                         "/var/www/db.php on line 10\n"},
        {"plain parse error", "PHP Parse error:  syntax error, unexpected end of file in /var/www/a.php on line 41"},
        {"xdebug table", "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1'>\n<tr><th "
                         "align='left' bgcolor='#f57900' colspan=\"5\"><span>( ! )</span> Warning: Undefined variable $x in "
                         "/var/www/a.php on line <i>3</i></th></tr>\n</table></font>"},
        // A web server's or a framework's page inside a 200.
        {"Apache 500", "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>500 Internal Server "
                       "Error</title>\n</head><body>\n<h1>Internal Server Error</h1>\n</body></html>\n"},
        {"nginx 504", "<html><head><title>504 Gateway Time-out</title></head><body></body></html>"},
        {"CodeIgniter database", "<h1>A Database Error Occurred</h1><p>Unable to connect to your database server</p>"},
        {"Laravel 5", "<div class=\"title\">Whoops, looks like something went wrong.</div>"},
        // Other stacks, and a script's failed connection or query printed bare.
        {"Node, plain", "TypeError: Cannot read properties of undefined (reading 'point')\n    at /app/routes/save.js:12:30"},
        {"Rails, plain", "ActiveRecord::StatementInvalid (Mysql2::Error: Lost connection to MySQL server during query)"},
        {"Java, plain", "org.springframework.dao.DataAccessResourceFailureException: could not acquire a lock"},
        {"Java, an exception's name alone", "java.lang.NullPointerException"},
        {"Python, plain", "  File \"/srv/app.py\", line 3, in <module>\nKeyError: 'point'"},
        {"Go", "panic: runtime error: invalid memory address or nil pointer dereference"},
        {"a proxy, plain", "502 Bad Gateway"},
        {"a proxy's code", "error code: 1020"},
        {"ASP classic", "Microsoft OLE DB Provider for ODBC Drivers error '80004005'"},
        {"a script's source", "<?php\n$db = new mysqli($h, $u, $p);"},
        {"PDO connect", "SQLSTATE[HY000] [2002] Connection refused"},
        {"mysqli connect", "mysqli_connect(): (HY000/2002): No such file or directory"},
        {"MySQL busy", "Too many connections"},
        {"the client library", "Commands out of sync; you can't run this command now"},
        {"the client library, Korean server", "'shop'@'localhost' 사용자는 접근이 거부 되었습니다. (using password: 예)"},
        {"an identifier alone", "mysqli_sql_exception"},
    };
    // What the test service's roads answer.
    for (const testsvc::StackPage& p : testsvc::kStackPages) {
        EXPECT_FALSE(ReadsAsYes(QString::fromUtf8(p.body))) << p.name;
        EXPECT_EQ(IsHtmlPage(QString::fromUtf8(p.body)), p.html) << p.name;
    }
    for (const auto& p : pages) {
        const HttpReply a = Answer(200, QString::fromUtf8(p.text));
        EXPECT_FALSE(ReadsAsYes(a.text)) << p.name;
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Unknown) << p.name;
        // Where the endpoint names its word, the word beside a page decides nothing either.
        EXPECT_EQ(OutcomeOf(a, QStringLiteral("성공")), O::Unknown) << p.name;
        EXPECT_EQ(OutcomeOf(Answer(200, a.text + QStringLiteral("성공")), QStringLiteral("성공")), O::Unknown) << p.name;
        EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("완료\n") + a.text), QStringLiteral("완료")), O::Unknown) << p.name;
    }
}

// Failures a script or a service writes by hand, in English and in Korean, and the yeses of
// the service, also with data in its fields that only looks like a failure.
TEST(ChangeOutcomes, AYesInTheServicesVoiceAndEveryOtherAnswer) {
    const char* failures[] = {
        // Latin: a no in any words, a bare answer that is no word of assent, a number of 0 or below.
        "fail",
        "FAIL",
        "false",
        // A bare number other than 1 is a code.
        "NG",
        "ERR",
        "no",
        "Error",
        "처리 fail",
        "결과: false",
        "처리 NG",
        "denied",
        // Korean: negation or trouble, as words.
        "일시적인 장애가 발생했습니다.",
        "잘못된 접근입니다.",
        "처리 중 문제가 발생했습니다.",
        "권한이 없습니다.",
        "등록되지 않았습니다",
        "로그인 정보가 올바르지 않습니다.",
        "처리할 수 없습니다",
        "서버 점검중입니다",
        "시스템 점검 중입니다. 잠시 후 이용해 주세요.",
        "접근이 거부되었습니다",
        "연결오류",
        "DB오류",
        "에러발생",
        "처리 중 예외가 발생하였습니다",
        "처리불가",
        "등록 불가능",
        "저장하지 못했습니다",
        "전송 안됨",
        "회원 정보 없음",
        "포인트가 부족합니다",
        "한도 초과",
        "중복된 요청입니다",
        "DB 연결 오류",
        "오류가 발생했습니다. 잠시 후 다시 시도해 주세요.",
        "시스템 오류가 발생했습니다. 관리자에게 문의하세요.",
        "데이터베이스 접속 에러",
        // Data with a no after it, outside its values.
        "pointnumbers[33600]pointnumbers 오류",
        // Saying nothing.
        "-",
        "...",
        "[]",
    };
    // Failures holding a number, a code or a word a refusal does not hold either: beside "실패"
    // they are no refusal, since the closed vocabulary of a refusal cannot read them.
    const char* failuresOutsideARefusal[] = {
        "0",
        "-1",
        "0.0",
        "-1,000",
        "2",
        "9999",
        "001",
        "1.000",
        "N",
        "ERR 3",
        "E1062",
        "오류코드: 1020",
        "치명적인 문제",
        "등록이 안 됩니다",
    };
    // A sign of yes beside a word the vocabulary lacks: no yes, and beside "실패" no refusal
    // either, since it may have been taken.
    const char* signedButNoYes[] = {
        "성공적으로 처리되었습니다 ERR",
        "1 fail",
        "경고문 발송 완료",
        "Online 주문 3건 전송완료",
    };
    // Another voice, where "실패" beside it is no refusal either: a database's, a script's or a
    // web server's words, an English sentence, a label, JSON, quoted names, code.
    const char* otherVoices[] = {
        "null",
        "Query failed",
        "query error",
        "DB error 발생",
        "Invalid request",
        "result=fail",
        "Connection failed: Too many connections",
        "Deadlock 발생",
        "lock 대기 시간 초과",
        "OK OK",
        "Noticeboard terror errand",
        "{\"result\":\"fail\"}",
        "{\"result\":false}",
        "{\"result\":\"success\"}",
        "{\"ok\":true}",
        "'memo'",
        "`shop`.`member`",
        "“처리완료”",
        "경고: 세션이 만료되었습니다",
        // A yes with another voice after it.
        "OK\nDeadlock found when trying to get lock; try restarting transaction",
        "Y N",
    };
    const char* yeses[] = {
        "OK",
        "ok",
        "Ok!",
        "1",
        "Y",
        "true",
        "success",
        "SUCCESS",
        "OK\r\n",
        "성공",
        "성공적으로 처리되었습니다",
        "등록되었습니다",
        "처리완료",
        "저장되었습니다.",
        "구매완료",
        "저장완료!",
        "등록 완료!",
        "정상적으로 처리되었습니다",
        "안내문 발송 완료",
        "SMS 3건 발송 완료",
        "주문 3건 전송완료",
        "완료 적립 300p 잔여 1200p",
        "event_notice_17.png",
        "OK logo_3001.gif",
        "OK point[1200]point",
        "list[a[1]a b[2]b]list 완료",
    };
    // Tagged values are data, no sign either way: alone no yes, beside "실패" a refusal. A tag
    // the rule cannot read (a Korean name no call shows, a name that says no, a bare status under
    // a name that is none, a count of what the call does not do) tells nothing; a positive count
    // of what it does is a sign of yes.
    const struct {
        const char* text;
        O alone, besideRefusal;
    } data[] = {
        {"pointnumbers[33600]pointnumbers", O::Unknown, O::Refused},
        {"numt[3001]numt name[김민수]name level[VIP]level", O::Unknown, O::Refused},
        {"cash[2]cash card[3]card cashcard[1.5]cashcard", O::Unknown, O::Refused},
        {"memo[[공지] \"오류\" 시 문의]memo", O::Unknown, O::Refused},
        {"memo[a]b]c]memo", O::Unknown, O::Refused},
        {"record[numt[1]numt memo[Deadlock found]memo]record", O::Unknown, O::Refused},
        {"name[실패]name", O::Unknown, O::Refused},
        {"주소[서울 구로구 오류동 12]주소", O::Unknown, O::Unknown},
        {"noticeYN[Y]noticeYN", O::Unknown, O::Unknown},
        {"ErrorCount[0]ErrorCount", O::Unknown, O::Unknown},
        {"cash[2]cash card[1]card cashcard[1.5]cashcard", O::Unknown, O::Unknown},
        // A total is a figure, no count of the change.
        {"total_row[3]total_row", O::Unknown, O::Refused},
        {"total_row[0]total_row", O::Unknown, O::Unknown},
        {"send_count[3]send_count", O::Done, O::Unknown},
        {"pending_cnt[3]pending_cnt", O::Unknown, O::Unknown},
    };
    for (const char* f : failures) {
        SCOPED_TRACE(f);
        const HttpReply a = Answer(200, QString::fromUtf8(f));
        EXPECT_FALSE(ReadsAsYes(a.text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 실패"))), O::Refused);
    }
    for (const char* f : failuresOutsideARefusal) {
        SCOPED_TRACE(f);
        const HttpReply a = Answer(200, QString::fromUtf8(f));
        EXPECT_FALSE(ReadsAsYes(a.text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 실패"))), O::Unknown);
    }
    for (const char* s : signedButNoYes) {
        SCOPED_TRACE(s);
        const HttpReply a = Answer(200, QString::fromUtf8(s));
        EXPECT_FALSE(ReadsAsYes(a.text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 실패"))), O::Unknown);
    }
    for (const char* f : otherVoices) {
        SCOPED_TRACE(f);
        const HttpReply a = Answer(200, QString::fromUtf8(f));
        EXPECT_FALSE(ReadsAsYes(a.text));
        EXPECT_TRUE(InAnotherVoice(a.text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 실패"))), O::Unknown);
    }
    for (const char* y : yeses) {
        SCOPED_TRACE(y);
        const HttpReply a = Answer(200, QString::fromUtf8(y));
        EXPECT_TRUE(ReadsAsYes(a.text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), O::Done);
        // A yes beside "실패" or a named refusal says both: no verdict; a 4xx is a refusal, a 5xx
        // tells nothing.
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 실패"))), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral("이미가입")), {QStringLiteral("이미가입")}),
                  O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(403, a.text)), O::Refused);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(500, a.text)), O::Unknown);
    }
    for (const auto& d : data) {
        SCOPED_TRACE(d.text);
        const HttpReply a = Answer(200, QString::fromUtf8(d.text));
        EXPECT_EQ(ReadsAsYes(a.text), d.alone == O::Done);
        EXPECT_EQ(OutcomeWithoutSuccessWord(a), d.alone);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 실패"))), d.besideRefusal);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, a.text + QStringLiteral(" 처리완료 실패"))), O::Unknown);
        // With a yes beside it, data leaves the yes.
        if (d.besideRefusal == O::Refused)
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("처리완료 ") + a.text)), O::Done);
    }
}

// A yes is a yes and nothing else: where no word is named, each family of noes a backend writes
// by hand is no yes, bare, after a yes and beside a tag, while a yes of the same shape is done.
// Beside "실패" a no is never done, and never refused once a yes stands beside it too.
TEST(ChangeOutcomes, EveryFamilyOfNoesIsNoYesAndItsYesesAre) {
    int noes = 0;
    for (const families::Family& f : families::kNoes) {
        for (const char* no : f.noes) {
            SCOPED_TRACE(std::string(f.name) + ": " + no);
            const QString text = QString::fromUtf8(no);
            EXPECT_FALSE(ReadsAsYes(text));
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, text)), O::Unknown);
            for (const char* yes : {"처리되었습니다. ", "OK\n", "pointnumbers[33600]pointnumbers "})
                EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QString::fromUtf8(yes) + text)), O::Unknown) << yes;
            // "실패" beside it is a refusal in the service's voice only, and only without a yes.
            const O refused = OutcomeWithoutSuccessWord(Answer(200, text + QStringLiteral(" 실패")));
            EXPECT_NE(refused, O::Done);
            if (InAnotherVoice(text)) EXPECT_EQ(refused, O::Unknown);
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("처리되었습니다. ") + text + QStringLiteral(" 실패"))),
                      O::Unknown);
            if (std::string_view(f.name) == "other scripts") EXPECT_TRUE(InAnotherVoice(text));
            ++noes;
        }
        for (const char* yes : f.yeses) {
            SCOPED_TRACE(std::string(f.name) + ": " + yes);
            const QString text = QString::fromUtf8(yes);
            EXPECT_TRUE(ReadsAsYes(text));
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, text)), O::Done);
            EXPECT_NE(OutcomeWithoutSuccessWord(Answer(200, text + QStringLiteral(" 실패"))), O::Done);
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("완료 ") + text + QStringLiteral(" 실패"))), O::Unknown);
        }
    }
    EXPECT_GE(noes, 100);
    for (const char* yes : families::kYeses) {
        SCOPED_TRACE(yes);
        EXPECT_TRUE(ReadsAsYes(QString::fromUtf8(yes)));
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QString::fromUtf8(yes))), O::Done);
    }
}

// A yes and nothing else: an answer that says yes and no is unknown, never refused; one that
// holds anything the vocabulary of yes lacks is never done, whatever yes stands beside it; the
// booked answers of courtesy, balances, labels and units are done.
TEST(ChangeOutcomes, AYesAndNothingElseIsDoneAndAYesWithANoIsUnknown) {
    for (const char* both : families::kYesAndNo) {
        SCOPED_TRACE(both);
        const QString text = QString::fromUtf8(both);
        EXPECT_FALSE(ReadsAsYes(text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, text)), O::Unknown);
    }
    for (const char* unbooked : families::kUnbooked) {
        SCOPED_TRACE(unbooked);
        const QString text = QString::fromUtf8(unbooked);
        EXPECT_FALSE(ReadsAsYes(text));
        for (const QString& yes : {QString(), QStringLiteral("OK "), QStringLiteral("처리되었습니다. "),
                                   QStringLiteral("pointnumbers[33600]pointnumbers ")})
            EXPECT_NE(OutcomeWithoutSuccessWord(Answer(200, yes + text)), O::Done) << yes.toStdString();
        // Beside "실패" with a yes: both.
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("완료 ") + text + QStringLiteral(" 실패"))), O::Unknown);
    }
    int done = 0;
    for (const char* yes : families::kBookedYeses) {
        const bool isDone = OutcomeWithoutSuccessWord(Answer(200, QString::fromUtf8(yes))) == O::Done;
        if (!isDone) std::printf("not done: %s\n", yes);
        done += isDone ? 1 : 0;
    }
    EXPECT_GE(done * 10, int(families::kBookedYeses.size()) * 9);
    // Data never says no: a member's memo holding "실패" or a marker of the service's.
    for (const char* memo : {"OK memo[결제실패 고객]memo", "OK memo[이미가입]memo", "구매완료 name[실패]name",
                             "result[1]result memo[포인트모잘람]memo"}) {
        SCOPED_TRACE(memo);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QString::fromUtf8(memo))), O::Done);
        EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(memo)), QStringLiteral("성공"), {QStringLiteral("이미가입")}),
                  O::Unknown);
    }
    // The text is judged composed and without zero-width characters.
    const QString decomposed = QStringLiteral("구매완료").normalized(QString::NormalizationForm_D);
    EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, decomposed)), O::Done);
    EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("\uFEFF처리\u200B완료"))), O::Done);
    EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("실\u200D패"))), O::Refused);
    EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("실패").normalized(QString::NormalizationForm_D))), O::Refused);
}

// Where the endpoint names its word, the word decides outside the values (a message field is the
// service speaking), except beside "실패" there or negated: then no verdict. A value holding the
// word or its negation says nothing. "실패" alone stays a refusal, another voice without the
// word no verdict.
TEST(ChangeOutcomes, TheNamedWordBesideAFailureOrNegatedIsUnknown) {
    const struct {
        const char* text;
        const char* word;
        O outcome;
    } answers[] = {
        {"완료", "완료", O::Done},
        {"계산 완료", "완료", O::Done},
        {"미완료", "완료", O::Unknown},
        {"완료 실패", "완료", O::Unknown},
        {"실패 완료", "완료", O::Unknown},
        {"결제 미완료 건", "완료", O::Unknown},
        {"완료 memo[결제실패]memo", "완료", O::Done},
        {"완료 msg[문자 실패]msg", "완료", O::Unknown},
        {"실패", "완료", O::Refused},
        {"성공", "성공", O::Done},
        {"성공 실패", "성공", O::Unknown},
        {"수정 성공! 알림 실패", "성공", O::Unknown},
        {"실\u200B패 성공", "성공", O::Unknown},
        {"미성공", "성공", O::Unknown},
        {"실패", "성공", O::Refused},
        {"성공 name[미성공]name", "성공", O::Done},
        // Data is no sign either way: the word inside a value is no yes, beside "실패" no yes
        // that would stop the refusal.
        {"memo[결제 성공 고객]memo", "성공", O::Unknown},
        {"numt[3001]numt memo[완료]memo", "완료", O::Unknown},
        {"record[memo[성공]memo]record", "성공", O::Unknown},
        {"memo[성공]memo 실패", "성공", O::Refused},
        // The service's own words: a message field and plain text around values.
        {"msg[전송 성공]msg", "성공", O::Done},
        {"message[성공]message", "성공", O::Done},
        {"완료msgText[적립 300p!줄바꿈!잔여 1200p]msgText", "완료", O::Done},
        {"msgText[적립 완료]msgText", "완료", O::Done},
        // A Korean tag its call does not show tells nothing: the sign-in's 번호 is its own.
        {"성공 번호[3001]번호 storename[카페]storename", "성공", O::Unknown},
        {"성공 numt[3001]numt storename[카페]storename", "성공", O::Done},
        {"msg[미완료]msg 완료", "완료", O::Unknown},
        {"msg[실패]msg 성공", "성공", O::Unknown},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.text);
        EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(a.text)), QString::fromUtf8(a.word)), a.outcome);
    }
    EXPECT_EQ(OutcomeOf(Answer(200, kWarning + QStringLiteral("실패")), QStringLiteral("완료")), O::Unknown);
    // Without the word, a refusal beside a sign of yes says both: no verdict; the refusal alone
    // stays one.
    const struct {
        const char* text;
        O outcome;
    } besideRefusals[] = {
        {"포인트모잘람", O::Refused},
        {"처리되었습니다 실패", O::Unknown},
        {"처리되었습니다 포인트모잘람", O::Unknown},
    };
    for (const auto& a : besideRefusals) {
        SCOPED_TRACE(a.text);
        EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(a.text)), QStringLiteral("완료"), {QStringLiteral("포인트모잘람")}),
                  a.outcome);
    }
}

// An unknown outcome says what came: no answer, or the answer that told nothing, on one line,
// as plain text, cut at 200 characters, with where to look.
TEST(ChangeOutcomes, AnUnknownOutcomeShowsTheAnswerThatCame) {
    const QString look = QStringLiteral("포인트를 확인한 뒤 다시 시도해주세요.");
    EXPECT_EQ(UnknownText(Failed(true), look), NoAnswerText(look));
    EXPECT_EQ(UnknownText(HttpReply(), look), NoAnswerText(look));
    EXPECT_EQ(UnknownText(Answer(200, QStringLiteral("구매 완료 - 영수증\r\n출력\t 실패")), look),
              QStringLiteral(
                  "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 구매 완료 - 영수증 출력 실패\r\n") +
                  look);
    // A redirect's or an error status's page, an empty 200: no answer.
    EXPECT_EQ(UnknownText(Answer(500, QStringLiteral("성공")), look), NoAnswerText(look));
    EXPECT_EQ(UnknownText(Answer(302, QStringLiteral("Moved")), look), NoAnswerText(look));
    // Nothing to see is no answer either: blanks, control and format characters alone.
    for (const QString& unseen :
         {QStringLiteral(" \r\n"), QStringLiteral("\x01\x02"), QStringLiteral("\t\x7F\u00A0\u3000"),
          QStringLiteral("\uFEFF\u200B\u2060"), QStringLiteral("\u00AD\r\n\x1B"), QStringLiteral("\U000E0001")}) {
        SCOPED_TRACE(unseen.toStdString());
        EXPECT_EQ(UnknownText(Answer(200, unseen), look), NoAnswerText(look));
    }
    // One character to see beside them is an answer, shown without them.
    EXPECT_EQ(UnknownText(Answer(200, QStringLiteral("\x01\x02?\x03")), look),
              QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ?\r\n") + look);
    const QString longAnswer = QStringLiteral("<b>가</b>\n").repeated(100);
    const QString line = AnswerOnOneLine(longAnswer);
    EXPECT_EQ(line.size(), kAnswerShown);
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_TRUE(line.startsWith(QStringLiteral("<b>가</b> <b>가</b>")));
    // A character outside the first plane is never cut in half.
    const QString emoji = QStringLiteral("가").repeated(199) + QStringLiteral("\U0001F600");
    EXPECT_EQ(AnswerOnOneLine(emoji), QStringLiteral("가").repeated(199));
}

// The service's markers of refusal are refusals where no word is named, in its voice only;
// where a word is named they count as the endpoint names them.
TEST(ChangeOutcomes, TheServicesMarkersAreRefusalsWhereNoWordIsNamed) {
    EXPECT_EQ(ServiceRefusalMarkers().size(), 9);
    for (const char* r : families::kRefusals) {
        SCOPED_TRACE(r);
        const QString text = QString::fromUtf8(r);
        EXPECT_FALSE(ReadsAsYes(text));
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, text)), O::Refused);
        // Beside a yes it says both: no verdict.
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("처리완료 ") + text)), O::Unknown);
        // Inside a page or a database's message it tells nothing.
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, kWarning + text)), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("Duplicate entry '3001' for key 'PRIMARY' ") + text)),
                  O::Unknown);
    }
    for (const QString& marker : ServiceRefusalMarkers()) {
        SCOPED_TRACE(marker.toStdString());
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, marker)), O::Refused);
        // Where a word is named, a marker the endpoint does not name is no verdict.
        EXPECT_EQ(OutcomeOf(Answer(200, marker), QStringLiteral("성공")), O::Unknown);
        EXPECT_EQ(OutcomeOf(Answer(200, marker), QStringLiteral("성공"), {marker}), O::Refused);
    }
}

// PostgreSQL 15's own Korean messages (lc_messages 'ko_KR'), as a PHP script prints them bare,
// whole (pg_last_error) or inside PHP's warning. None is a yes; those holding "실패" ("실패한
// 자료: ..." is the row a not-null or check constraint refused) are no refusal either: the
// script may have booked before the statement that failed.
TEST(ChangeOutcomes, PostgreSqlsKoreanMessagesAreNoYesAndNoRefusal) {
    const char* notNull = "오류:  \"name\" 칼럼(해당 릴레이션 \"member\")의 null 값이 not null 제약조건을 위반했습니다.\n"
                          "상세정보:  실패한 자료: (3001, null, 10000).";
    const struct {
        const char* name;
        const char* text;
    } messages[] = {
        {"integer out of range, bare", "정수 범위를 벗어남"},
        {"integer out of range", "오류:  정수 범위를 벗어남"},
        {"a key that exists, its detail bare", "(num)=(3001) 키가 이미 있습니다."},
        {"a duplicate key",
         "오류:  중복된 키 값이 \"member_pkey\" 고유 제약 조건을 위반함\n상세정보:  (num)=(3001) 키가 이미 있습니다."},
        {"the failing row, bare", "실패한 자료: (3001, null, 10000)."},
        {"the failing row of a check", "실패한 자료: (3001, -5)."},
        {"a null value", notNull},
        {"a check constraint",
         "오류:  새 자료가 \"member\" 릴레이션의 \"point_check\" 체크 제약 조건을 위반했습니다\n상세정보:  실패한 자료: "
         "(3001, -5)."},
        {"a deadlock", "deadlock 발생했음"},
        {"a statement time-out", "명령실행시간 초과로 작업을 취소합니다."},
        {"a text too long", "character varying(10) 자료형에 너무 긴 자료를 담으려고 합니다."},
        {"a missing table", "오류:  \"point_log\" 이름의 릴레이션(relation)이 없습니다"},
        {"inside PHP's warning", "<br />\n<b>Warning</b>:  pg_query(): Query failed: 오류:  정수 범위를 벗어남 in "
                                 "<b>/var/www/program/PointBuyAdmin.php</b> on line <b>12</b><br />"},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.name);
        const QString text = QString::fromUtf8(m.text);
        for (const QString& before : {QString(), QStringLiteral("구매 처리되었습니다.\n"), QStringLiteral("OK\n")}) {
            EXPECT_FALSE(ReadsAsYes(before + text));
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, before + text)), O::Unknown);
        }
        const bool refusalInside = text.contains(kRefusalWord);
        if (refusalInside) {
            EXPECT_TRUE(InAnotherVoice(text));
            EXPECT_EQ(OutcomeOf(Answer(200, text), QStringLiteral("성공")), O::Unknown);
            EXPECT_EQ(OutcomeOf(Answer(200, text), QStringLiteral("완료"), {QStringLiteral("문자열틀림")}), O::Unknown);
        }
    }
    // Where the word is named, "실패" outside the values beside it leaves no verdict.
    EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(notNull) + QStringLiteral("\n성공")), QStringLiteral("성공")), O::Unknown);
    // The service's own "실패" stays its refusal on both kinds of endpoint.
    EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("실패")), QStringLiteral("성공")), O::Refused);
    EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("실패! 잠시후 다시 시도해주세요."))), O::Refused);
}

// Another voice beats "실패" and every refusal on every endpoint: the pages and messages of the
// test service's roads with a refusal beside them are no verdict, with a word named or not; the
// roads' two Korean sentences are the service's own words, and their "실패" its refusal.
TEST(ChangeOutcomes, AnotherVoiceBeatsTheRefusalOnEveryEndpoint) {
    for (const testsvc::StackPage& p : testsvc::kStackPages) {
        SCOPED_TRACE(p.name);
        const QString page = QString::fromUtf8(p.body);
        const bool servicesWords = std::string_view(p.name).substr(0, 6) == "Korean";
        EXPECT_EQ(InAnotherVoice(page), !servicesWords);
        for (const QString& text : {page + QStringLiteral("\n실패"), QStringLiteral("실패\n") + page}) {
            const O refusal = servicesWords ? O::Refused : O::Unknown;
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, text)), refusal);
            EXPECT_EQ(OutcomeOf(Answer(200, text), QStringLiteral("성공")), refusal);
            EXPECT_EQ(OutcomeOf(Answer(200, text), QStringLiteral("성공"), {QStringLiteral("이미가입")}), refusal);
            // The word beside "실패" says both.
            EXPECT_EQ(OutcomeOf(Answer(200, text + QStringLiteral("성공")), QStringLiteral("성공")), O::Unknown);
        }
    }
}

// Texts that look like a failure are a member's data wherever they are read, and inside the
// tagged values of a change's answer; standing outside them they are no yes.
TEST(ChangeOutcomes, LookAlikesAreDataInsideTheValuesOnly) {
    const char* memos[] = {
        "Notice: 예약은 on line 3번 창가석",
        "Warning: 주차 in /B2 on line 4",
        "<b>공지</b> 이벤트 안내 <br />\n<b>Warning</b>: 재고가 적습니다<br />",
        "\nNotice: 오늘은 on line 주문만 받습니다",
        "<title>이벤트 500원 할인</title>",
        "결제 오류 시 카운터로 문의",
        "{\"vip\": true}",
    };
    for (const char* memo : memos) {
        SCOPED_TRACE(memo);
        const QString reply = QStringLiteral("numt[3001]numt memo[") + QString::fromUtf8(memo) + QStringLiteral("]memo");
        EXPECT_EQ(ReadMemberRecord(reply).memo, QString::fromUtf8(memo));
        // Data is no sign either way: beside a yes it leaves the yes, alone it is none.
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("처리되었습니다 ") + reply)), O::Done);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, reply)), O::Unknown);
        EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, QStringLiteral("numt[3001]numt ") + QString::fromUtf8(memo))), O::Unknown);
    }
}

// The judge reads each character a bounded number of times: a long answer of any shape before
// its no does not hide it, and a body 32 times longer costs about 32 times as long (a matcher
// that backtracks, or a close searched for afresh from each open tag, costs far more).
TEST(ChangeOutcomes, AnswersAreToldInOnePass) {
    const QString no = QStringLiteral("\nDeadlock found when trying to get lock; try restarting transaction");
    const QString line = QStringLiteral("처리완료 ") + QStringLiteral("cash[2]cash card[5]card ").repeated(21 * 1024 / 24);
    EXPECT_TRUE(ReadsAsYes(line));
    EXPECT_FALSE(ReadsAsYes(line + no));
    EXPECT_FALSE(ReadsAsYes(line + QString::fromLatin1(testsvc::kWarningPage)));
    // Each shape reads as a yes up to the no at its very end, so all is read: tagged values,
    // Korean words and data; open tags never closed and closes that match none of them.
    const QString shapes[] = {QStringLiteral("point[1200]point name[김민수]name 이벤트 경품 지급완료 300p event_17.png "),
                              QStringLiteral("쿠폰[회원[매장[ ]등급 완료 "), QStringLiteral("<<<< 완료 ")};
    for (const QString& shape : shapes) {
        const auto body = [&](qsizetype chars) { return shape.repeated(chars / shape.size()); };
        const QString small = body(64 * 1024), large = body(2 * 1024 * 1024);
        EXPECT_TRUE(ReadsAsYes(small)) << shape.toStdString();
        const auto judged = [&no](const QString& text) {
            QElapsedTimer t;
            t.start();
            EXPECT_FALSE(ReadsAsYes(text + no));
            return t.nsecsElapsed();
        };
        // Best of three each: a busy machine slows a run a few times over at most, a pass that is
        // not linear far more.
        const qint64 once = std::min({judged(small), judged(small), judged(small)});
        const qint64 whole = std::min({judged(large), judged(large), judged(large)});
        EXPECT_LT(whole, 4 * 32 * once + qint64(200) * 1000 * 1000) << shape.toStdString();
        std::printf("%s: 64 K %.1f ms, 2 M %.1f ms\n", qPrintable(shape.trimmed()), once / 1e6, whole / 1e6);
    }
    // A refusal's words beside its no are read against the refusal's vocabulary in one pass too.
    {
        const QString shape = QStringLiteral("포인트가 부족합니다. 잠시 후 다시 시도해주세요. 실패 ");
        const auto judged = [&shape](qsizetype chars, const QString& after, O outcome) {
            const QString text = shape.repeated(chars / shape.size()) + after;
            QElapsedTimer t;
            t.start();
            EXPECT_EQ(OutcomeWithoutSuccessWord(Answer(200, text)), outcome);
            return t.nsecsElapsed();
        };
        for (const QString& after : {QStringLiteral("쿠폰모잘람"), QStringLiteral("적립은 됐지만")}) {
            const O outcome = after == QStringLiteral("쿠폰모잘람") ? O::Refused : O::Unknown;
            const qint64 once = std::min({judged(8 * 1024, after, outcome), judged(8 * 1024, after, outcome)});
            const qint64 whole = std::min({judged(256 * 1024, after, outcome), judged(256 * 1024, after, outcome)});
            EXPECT_LT(whole, 4 * 32 * once + qint64(200) * 1000 * 1000) << after.toStdString();
            std::printf("refusal then %s: 8 K %.1f ms, 256 K %.1f ms\n", qPrintable(after), once / 1e6, whole / 1e6);
        }
    }
    // A check's word too: each place of it looks at a few words around it, and a run of the word
    // ("성공성공…") with what follows it is read once, not once a place.
    for (const QString& shape : {QStringLiteral("성공"), QStringLiteral("성공한 회원 "), QStringLiteral("1건 성공 ")}) {
        const auto checked = [&shape](qsizetype chars) {
            const QString text = shape.repeated(chars / shape.size());
            QElapsedTimer t;
            t.start();
            EXPECT_TRUE(AffirmsWord(text, QStringLiteral("성공")));
            return t.nsecsElapsed();
        };
        const qint64 once = std::min({checked(16 * 1024), checked(16 * 1024), checked(16 * 1024)});
        const qint64 whole = std::min({checked(512 * 1024), checked(512 * 1024), checked(512 * 1024)});
        EXPECT_LT(whole, 4 * 32 * once + qint64(200) * 1000 * 1000) << shape.toStdString();
        std::printf("check %s: 16 K %.1f ms, 512 K %.1f ms\n", qPrintable(shape.trimmed()), once / 1e6, whole / 1e6);
    }
}

// One rule on every path: each family's answers come to the same outcome without a word, on
// "성공" and on "완료", as the table gives it; no negation of the word, no status or name that
// says no beside it and no word outside the vocabulary is done, and a yes beside a no is never
// refused. The figures of each family are printed.
TEST(ChangeOutcomes, EveryFamilyOnEveryPath) {
    const QString words[] = {QString(), QStringLiteral("성공"), QStringLiteral("완료")};
    const auto letter = [](O o) { return o == O::Done ? 'D' : o == O::Refused ? 'R' : o == O::Unknown ? 'U' : 'N'; };
    int answers = 0;
    for (const families::AnswerFamily& f : families::kPathFamilies) {
        int figures[3][3] = {};
        for (const families::PathAnswer& a : f.answers) {
            SCOPED_TRACE(std::string(f.name) + ": " + a.text);
            const HttpReply reply = Answer(200, QString::fromUtf8(a.text));
            for (int k = 0; k < 3; ++k) {
                const O o = OutcomeOf(reply, words[k]);
                EXPECT_EQ(letter(o), a.paths[k]) << "on the path " << k;
                ++figures[k][o == O::Done ? 0 : o == O::Refused ? 1 : 2];
                if (f.says != families::Saying::Yes) EXPECT_NE(o, O::Done);
                if (f.says == families::Saying::Nothing) EXPECT_EQ(o, O::Unknown);
                if (f.says == families::Saying::YesAndNo) EXPECT_EQ(o, O::Unknown);
            }
            ++answers;
        }
        std::printf("%-64s %2zu: no word %d/%d/%d, 성공 %d/%d/%d, 완료 %d/%d/%d (done/refused/unknown)\n", f.name,
                    f.answers.size(), figures[0][0], figures[0][1], figures[0][2], figures[1][0], figures[1][1], figures[1][2],
                    figures[2][0], figures[2][1], figures[2][2]);
    }
    EXPECT_GE(answers, 200);
}

// A call's own signs: where its screen tests its markers in an order, an answer holding two of
// them takes the first one's outcome and names it; the verb its button names is a sign of yes
// for that call alone; the sample shop's own answers stay done; a negation, a word outside the
// vocabulary or a yes beside a no the order does not place is no verdict.
TEST(ChangeOutcomes, EachCallsMarkersKeepTheirOrderAndItsVerbIsItsOwn) {
    struct Row {
        const char* text;
        O outcome;
        int marker;  // the order's marker that decided, -1 for none
    };
    const struct {
        const char* call;
        CallSigns signs;
        std::vector<Row> rows;
    } calls[] = {
        {"계산 완료",
         MvkSavingUseSigns(),
         {{"완료msgText[적립 1500p!줄바꿈!잔여 33600p]msgText", O::Done, 0},
          {"완료msgText[적립 1,500P!줄바꿈!잔여 33,600P]msgText", O::Done, 0},
          {"완료 문자열틀림", O::Done, 0},
          {"쿠폰모잘람 완료", O::Done, 0},
          {"문자열틀림 포인트모잘람", O::Refused, 1},
          {"최소포인트부족", O::Refused, 2},
          {"포인트모잘람 memo[완료]memo", O::Refused, 4},
          {"완료되지 않았습니다", O::Unknown, -1},
          {"완료 실패", O::Unknown, -1},
          {"완료 이미가입", O::Unknown, -1},
          {"계산 완료", O::Done, 0},
          {"문자열틀림 처리되었습니다", O::Unknown, -1},
          {"실패", O::Refused, -1}}},
        {"인증번호 전송",
         ConfirmSendSigns(),
         {{"있음 성공", O::Refused, 0},
          {"전송내역 있음", O::Refused, 0},
          {"전송 성공", O::Done, 1},
          {"성공하지 못했습니다", O::Unknown, -1}}},
        {"취소",
         CancelSigns(),
         {{"취소 성공", O::Done, 0},
          {"적립 취소 성공", O::Done, 0},
          // A Korean tag the call does not show tells nothing, its verb's name too.
          {"취소[Y]취소 성공", O::Unknown, -1},
          {"취소 실패", O::Refused, -1},
          {"취소되지 않았습니다 성공", O::Unknown, -1},
          {"환불 성공", O::Unknown, -1}}},
        {"회원 탈퇴",
         WithdrawalSigns(),
         {{"대기있음 checkcount[2]checkcount tolistcount[1]tolistcount", O::Refused, 0},
          // The counts as the service writes them, one value right after the other.
          {"대기있음 checkcount[2]checkcounttolistcount[1]tolistcountzzimlistcount[0]zzimlistcount", O::Refused, 0},
          {"탈퇴 성공 memo[대기있음]memomemo2[메모]memo2", O::Done, 1},
          // A lone letter beside them is a flag's, a no as well as a yes.
          {"탈퇴 성공 memo[대기있음]memomemo2[x]memo2", O::Unknown, -1},
          {"대기있음 성공", O::Refused, 0},
          {"탈퇴 성공", O::Done, 1},
          {"성공 memo[대기있음]memo", O::Done, 1},
          {"memo[대기있음]memo", O::Unknown, -1}}},
        {"회원 탈퇴, 대기 주문과 함께", ForcedWithdrawalSigns(), {{"탈퇴 성공", O::Done, 0}, {"탈퇴 실패", O::Refused, -1}}},
        {"회원 생성",
         store_reg::MemberAddSigns(),
         {{"있음 완료", O::Refused, 1},
          {"등록 완료", O::Done, 2},
          {"문자열틀림 완료", O::Refused, 0},
          {"회원 등록 완료", O::Done, 2},
          {"미완료", O::Unknown, -1}}},
        {"준회원 등록",
         store_reg::AssociateAddSigns(),
         {{"이미가입", O::Refused, -1},
          {"코드있어 code[123]code", O::Refused, 0},
          {"가입 성공", O::Done, 1},
          {"코드있어 성공", O::Refused, 0},
          {"이미가입 성공", O::Unknown, -1}}},
        {"등급 수정",
         grades::EditSigns(),
         {{"성공 중복이야", O::Done, 0},
          {"limit확인 first[3]first last[5]last", O::Refused, 1},
          {"중복이야", O::Refused, 2},
          {"성공 실패", O::Unknown, -1},
          {"memo[성공]memo", O::Unknown, -1}}},
        {"등급 삭제",
         grades::DeleteSigns(),
         {{"완료 있습니다", O::Done, 0},
          {"삭제 완료", O::Done, 0},
          {"사용중인 회원이 있습니다", O::Refused, 1},
          {"미완료", O::Unknown, -1}}},
        {"등급 추가",
         grades::AddSigns(),
         {{"있음있음있음 완료", O::Refused, 1},
          {"완료 중복이야", O::Done, 2},
          {"초과초과초과 point[7000]point", O::Refused, 0},
          {"name[완료]name", O::Unknown, -1}}},
        {"일괄등록", batch::RowSigns(), {{"성공 이미가입", O::Done, 0}, {"이미가입", O::Refused, 1}, {"등록 성공", O::Done, 0}}},
        {"이미지 삭제",
         MenuPictureDeleteSigns(),
         {{"삭제 완료", O::Done, -1},
          {"이미지가 삭제되었습니다.", O::Done, -1},
          {"삭제 실패", O::Refused, -1},
          {"삭제되지 않았습니다", O::Unknown, -1},
          {"취소 완료", O::Unknown, -1}}},
        {"로고 삭제", shop_logo::DeleteSigns(), {{"로고가 삭제되었습니다.", O::Done, -1}, {"삭제 완료", O::Done, -1}}},
        {"채택 거절",
         sns_policy::StateChangeSigns(QStringLiteral("거절")),
         {{"거절되었습니다", O::Done, -1}, {"거절 완료", O::Done, -1}}},
        {"처리중 처리",
         sns_policy::StateChangeSigns(QStringLiteral("처리")),
         {{"처리되었습니다", O::Done, -1}, {"거절되었습니다", O::Unknown, -1}}},
        {"관리자용 앱 승인", admin_app::ApprovalSigns(), {{"승인 성공", O::Done, 0}, {"승인 취소 성공", O::Unknown, -1}}},
    };
    for (const auto& c : calls) {
        for (const Row& row : c.rows) {
            SCOPED_TRACE(std::string(c.call) + ": " + row.text);
            const ChangeReading r = ReadChange(Answer(200, QString::fromUtf8(row.text)), c.signs);
            EXPECT_EQ(r.outcome, row.outcome);
            EXPECT_EQ(r.marker, row.marker);
        }
    }
    // A verb that undoes is the call's own only: elsewhere it is no yes.
    for (const char* text : {"삭제 완료", "거절되었습니다", "취소 성공", "탈퇴 성공", "로고가 삭제되었습니다."}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(text)), QString()), O::Unknown);
        EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(text)), QStringLiteral("성공")), O::Unknown);
        EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(text)), QStringLiteral("완료")), O::Unknown);
    }
}

// The yeses the screens' rules show and the sample shop's own answers stay done on their own
// calls: the booking's message, the tags a call reads (the withdrawal's counts, the grade's
// bounds, a new entry's number, the sign-in's fields), and the shop's plain words.
TEST(ChangeOutcomes, TheShownYesesAndTheSampleShopsAnswersAreDoneOnTheirOwnCalls) {
    const CallSigns none, success{.word = QStringLiteral("성공")}, complete{.word = QStringLiteral("완료")};
    const struct {
        const char* call;
        CallSigns signs;
        std::vector<const char*> answers;
    } calls[] = {
        {"계산 완료",
         MvkSavingUseSigns(),
         {"완료msgText[적립 1500p!줄바꿈!잔여 33600p]msgText", "완료msgText[적립 0p!줄바꿈!잔여 0p]msgText", "완료"}},
        {"적립 취소, 사용 취소, 쿠폰 취소", CancelSigns(), {"변경 성공", "포인트 발송 성공", "쿠폰 발송 성공", "성공"}},
        {"인증번호 전송", ConfirmSendSigns(), {"전송 성공", "성공"}},
        {"회원 탈퇴", WithdrawalSigns(), {"탈퇴 성공", "성공"}},
        {"회원 생성", store_reg::MemberAddSigns(), {"회원 등록 완료", "완료"}},
        {"준회원 등록", store_reg::AssociateAddSigns(), {"가입 성공", "성공"}},
        {"매장 등록: 인증번호 전송", store_reg::CodeSendSigns(), {"전송 성공", "재전송 성공"}},
        {"등급 수정", grades::EditSigns(), {"수정 성공", "성공"}},
        {"등급 추가", grades::AddSigns(), {"등록 완료", "완료"}},
        {"등급 삭제", grades::DeleteSigns(), {"삭제 완료", "완료"}},
        {"일괄등록", batch::RowSigns(), {"전송 성공", "가입 성공"}},
        {"이벤트/공지 저장", event_board::SaveSigns(), {"성공 codes[1]codes", "성공 codes[17]codes", "성공"}},
        {"관리자용 앱 승인", admin_app::ApprovalSigns(), {"성공"}},
        {"the calls with the word 성공",
         success,
         {"성공", "수정 성공", "변경 성공", "전송 성공", "재전송 성공", "저장 성공", "쿠폰 발송 성공", "포인트 발송 성공"}},
        {"the calls with the word 완료", complete, {"완료", "등록 완료", "회원 등록 완료"}},
        {"the calls that name no word", none, {"OK", "성공", "재전송 성공", "전송 성공", "저장 성공"}},
    };
    for (const auto& c : calls) {
        for (const char* answer : c.answers) {
            SCOPED_TRACE(std::string(c.call) + ": " + answer);
            EXPECT_EQ(OutcomeOf(Answer(200, QString::fromUtf8(answer)), c.signs), O::Done);
        }
    }
    // A tag a call reads is its own: elsewhere a bare status in it tells nothing.
    EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("성공 codes[1]codes")), success), O::Unknown);
    const ChangeReading pending = ReadChange(
        Answer(200, QStringLiteral("대기있음 checkcount[1]checkcount zzimlistcount[0]zzimlistcount")), WithdrawalSigns());
    EXPECT_EQ(pending.outcome, O::Refused);
    EXPECT_EQ(pending.marker, 0);
    EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("limit확인 first[0]first last[1]last")), grades::EditSigns()), O::Refused);
    EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("limit확인 first[0]first last[1]last")), none), O::Unknown);
    // The sign-in's answer, as the sample shop writes it, passes its check.
    EXPECT_TRUE(sign_in::Succeeded(QStringLiteral(
        "로그인 성공 번호[1]번호 storename[큐엔타 1호점]storename QRC[q1]QRC cash[1]cash card[0]card cashcard[1.5]cashcard")));
}

// A check's word (the code check, the sign-in) passes anywhere, also inside a longer text and a
// value, unless it is denied there.
TEST(ChangeOutcomes, ACheckPassesOnItsWordUnlessItIsDenied) {
    const struct {
        const char* text;
        bool passes;
    } answers[] = {
        {"성공", true},
        {"인증 성공", true},
        {"인증성공입니다", true},
        {"로그인 성공 numt[3001]numt storename[성공식당]storename", true},
        {"xx성공yy", true},
        {"SavingUSECouponCashCheck 성공 OK", true},
        {"성공하지 못했습니다", false},
        {"인증에 성공하지 않았습니다", false},
        {"비성공", false},
        {"불성공", false},
        {"미성공", false},
        {"성공 X", false},
        {"성공 ❌", false},
        {"성공: N", false},
        {"성공 안 됨", false},
        {"성공못함", false},
        {"성공 실패", false},
        {"인증 성공 memo[성공하지 못한 이벤트]memo", false},
        {"실패", false},
        {"", false},
        {"성\u200B공", true},
        // A count or a status of 0 or below beside it, the polite "아닙니다", and a clause that
        // says none of it was.
        {"0건 성공", false},
        {"성공 0건", false},
        {"성공: 0", false},
        {"성공 -1", false},
        {"성공이 아닙니다", false},
        {"성공 아닙니다", false},
        {"성공한 건 없음", false},
        {"성공된 내역이 없습니다", false},
        {"3,000건 성공", true},
        {"성공 1건", true},
        {"성공 - 1건 처리", true},
        {"인증 성공한 회원입니다", true},
        // Its failure, a status or a name that says no beside it.
        {"인증 성공 여부: 실패", false},
        {"성공 후 실패", false},
        {"result[0]result 성공", false},
        {"error[1]error 성공", false},
        {"실패[1]실패 인증 성공", false},
        {"result[1]result 성공", true},
        // A no right after the noun the word qualifies, a count of 0 of the check's noun, a
        // status that says no or a tag no check shows beside it.
        {"인증 성공 여부: 0", false},
        {"성공 여부 N", false},
        {"인증 성공 여부는 N", false},
        {"성공 여부: 불가", false},
        {"성공 여부 X", false},
        {"성공 여부: false", false},
        {"인증 성공 건수: 0", false},
        {"성공 결과: 실패", false},
        {"성공 상태 - 0", false},
        {"성공 여부: Y", true},
        {"인증 성공 건수: 3", true},
        {"인증 성공 결과 정상", true},
        {"성공 result[fail]result", false},
        {"성공 success_yn[N]success_yn", false},
        {"성공 is_success[0]is_success", false},
        {"거부[Y]거부 성공", false},
        {"성공 state[fail]state", false},
        {"성공 번호[3001]번호", false},
        {"성공 memo[실패]memo", true},
        // A word of no right after it, or after the noun it qualifies, in Korean or Latin.
        {"성공 error", false},
        {"성공 failure", false},
        {"인증 성공 denied", false},
        {"인증 성공 오류", false},
        {"성공 에러 발생", false},
        {"인증성공오류", false},
        {"성공 여부: 오류", false},
        {"성공 여부: error", false},
        {"성공 부족", false},
        {"인증 성공 (이상 없음)", true},
        // A word of no anywhere else beside it, before it or apart from it; one that is itself
        // denied says no no.
        {"인증 오류 성공", false},
        {"인증 만료 성공", false},
        {"오류: 인증 성공 코드 없음", false},
        {"인증번호 불일치 - 성공", false},
        {"이오류님 성공", false},
        {"NG 성공", false},
        {"인증 성공 처리 중 장애가 있었습니다", false},
        {"오류 없이 인증 성공", true},
        {"문제없이 인증 성공", true},
        {"실패하지 않고 성공", true},
        {"오류 0건, 인증 성공", true},
        // A word that says no by itself anywhere beside it, a Latin one after another Latin
        // word, the service's markers of refusal, a message that is a bare no.
        {"성공 but error", false},
        {"성공 not ok", false},
        {"인증 성공, 회원 없음", false},
        {"성공 처리 안됨", false},
        {"인증 성공 번호 틀림", false},
        {"성공 잔액 모자람", false},
        {"성공 / 쿠폰모잘람", false},
        {"인증 성공 이미가입", false},
        {"인증 성공 msg[N]msg", false},
        {"인증 성공 msg[0]msg", false},
        {"인증 성공 msg_yn[N]msg_yn", false},
        {"인증 성공 안내", true},
        {"오류 없음, 인증 성공", true},
        {"인증 성공 msg[인증되었습니다]msg", true},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.text);
        EXPECT_EQ(AffirmsWord(QString::fromUtf8(a.text), QStringLiteral("성공")), a.passes);
    }
    // The sign-in's own tags are data there: its answer passes, and fails beside a no as any
    // check does.
    const QString signIn = QStringLiteral(
        "로그인 성공 번호[1]번호 storename[성공식당]storename QRC[abc]QRC cash[5]cash card[1]card cashcard[0]cashcard");
    EXPECT_TRUE(AffirmsWord(signIn, sign_in::Signs()));
    EXPECT_TRUE(sign_in::Succeeded(signIn));
    EXPECT_FALSE(AffirmsWord(signIn, QStringLiteral("성공")));
    for (const char* beside : {" result[0]result", " 로그인 성공 여부: N", " 실패", " 거부[Y]거부", " error[1]error"})
        EXPECT_FALSE(sign_in::Succeeded(signIn + QString::fromUtf8(beside))) << beside;
    // No negation of the word in the answer table passes a check either.
    const auto negations = std::find_if(families::kPathFamilies.begin(), families::kPathFamilies.end(), [](const auto& f) {
        return std::string_view(f.name) == "the word negated by tense, politeness and form";
    });
    ASSERT_NE(negations, families::kPathFamilies.end());
    for (const families::PathAnswer& a : negations->answers) {
        SCOPED_TRACE(a.text);
        EXPECT_FALSE(AffirmsWord(QString::fromUtf8(a.text), QStringLiteral("성공")));
    }
}

// A table written afresh of what hand-written services answer, on every path: no word, "성공",
// "완료" and the calls with ordered markers. No failure and no yes-and-no is done, no yes-and-no
// is refused, a yes is never refused and at least nine in ten are done on their own path, and
// every marker keeps its call's outcome. The figures are printed.
TEST(ChangeOutcomes, AFreshTableOfHandWrittenAnswersOnEveryPath) {
    const struct {
        const char* name;
        CallSigns signs;
    } paths[] = {
        {"", {}},
        {"성공", {.word = QStringLiteral("성공")}},
        {"완료", {.word = QStringLiteral("완료")}},
        {"계산 완료", MvkSavingUseSigns()},
        {"인증번호 전송", ConfirmSendSigns()},
        {"회원 탈퇴", WithdrawalSigns()},
        {"등급 추가", grades::AddSigns()},
        {"등급 삭제", grades::DeleteSigns()},
        {"취소", CancelSigns()},
    };
    const auto signsOf = [&paths](std::string_view name) -> const CallSigns* {
        for (const auto& p : paths)
            if (name == p.name) return &p.signs;
        return nullptr;
    };
    using fresh::Says;
    int count[4] = {}, failuresDone = 0, bothDone = 0, bothRefused = 0, yesesRefused = 0, yesesDoneOnTheirPath = 0, markersKept = 0;
    int figures[std::size(paths)][4][3] = {};  // path, what the answer says, done/refused/unknown
    for (const fresh::Answer& a : fresh::kAnswers) {
        SCOPED_TRACE(a.text);
        const HttpReply reply = Answer(200, QString::fromUtf8(a.text));
        ++count[int(a.says)];
        for (std::size_t k = 0; k < std::size(paths); ++k) {
            const auto& p = paths[k];
            const O o = OutcomeOf(reply, p.signs);
            ++figures[k][int(a.says)][o == O::Done ? 0 : o == O::Refused ? 1 : 2];
            failuresDone += a.says == Says::No && o == O::Done;
            bothDone += a.says == Says::YesAndNo && o == O::Done;
            bothRefused += a.says == Says::YesAndNo && o == O::Refused;
            yesesRefused += a.says == Says::Yes && o == O::Refused;
            if (a.says == Says::No || a.says == Says::YesAndNo) EXPECT_NE(o, O::Done) << "on " << p.name;
            if (a.says == Says::YesAndNo || a.says == Says::Yes) EXPECT_NE(o, O::Refused) << "on " << p.name;
        }
        const CallSigns* own = signsOf(a.path);
        ASSERT_NE(own, nullptr) << a.path;
        const ChangeReading r = ReadChange(reply, *own);
        if (a.says == Says::Yes) {
            yesesDoneOnTheirPath += r.outcome == O::Done;
            if (r.outcome != O::Done) std::printf("a yes not done on %s: %s\n", a.path, a.text);
        }
        if (a.says == Says::Marker) {
            const bool kept = r.marker >= 0 && r.outcome == own->order[r.marker].outcome;
            EXPECT_TRUE(kept) << "on " << a.path;
            markersKept += kept;
        }
    }
    std::printf("fresh answers: %d failures, %d yes-and-no, %d yeses, %d markers, on %zu paths\n", count[0], count[1], count[2],
                count[3], std::size(paths));
    for (std::size_t k = 0; k < std::size(paths); ++k) {
        const auto& f = figures[k];
        std::printf("  %-14s failures %3d/%3d/%3d  yes-and-no %2d/%2d/%2d  yeses %3d/%2d/%3d  markers %2d/%2d/%2d\n",
                    *paths[k].name ? paths[k].name : "(no word)", f[0][0], f[0][1], f[0][2], f[1][0], f[1][1], f[1][2], f[2][0],
                    f[2][1], f[2][2], f[3][0], f[3][1], f[3][2]);
    }
    std::printf("  (done/refused/unknown)\n");
    std::printf("failures done %d, yes-and-no done %d, yes-and-no refused %d, yeses refused %d\n", failuresDone, bothDone,
                bothRefused, yesesRefused);
    std::printf("yeses done on their own path %d/%d (%.1f %%), markers kept %d/%d\n", yesesDoneOnTheirPath, count[2],
                100.0 * yesesDoneOnTheirPath / count[2], markersKept, count[3]);
    EXPECT_GE(count[0] + count[1] + count[2] + count[3], 250);
    EXPECT_EQ(failuresDone + bothDone + bothRefused + yesesRefused, 0);
    EXPECT_GE(yesesDoneOnTheirPath * 10, count[2] * 9);
    EXPECT_EQ(markersKept, count[3]);
}

}  // namespace
