#pragma once
// The loopback test service: a real HTTP server on 127.0.0.1 (ephemeral port) on its own
// thread. Scripted mode answers what a test set per path; sample-shop mode answers like a
// small shop. Requests received are kept for the test to read back.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class SampleShop;

namespace testsvc {

struct Request {
    QString method;
    QString path;
    QMap<QString, QString> headers;  // names as sent
    QByteArray rawBody;
    QList<QPair<QString, QString>> fields;     // form fields in order, percent-decoded (UTF-8)
    QList<QPair<QString, QString>> rawFields;  // form fields in order, as sent
    QString field(const QString& name) const;  // first field of that name, decoded ("" if none)
    QStringList fieldNames() const;
};

struct Reply {
    int status = 200;
    QByteArray body;  // sent as is
    QByteArray contentType = "text/html; charset=UTF-8";
    int delayMs = 0;                               // wait before answering
    bool drop = false;                             // close the connection without answering
    bool chunked = false;                          // send the body in chunks of 7 bytes
    int trickleMs = 0;                             // send head and body a piece at a time, this far apart
    int tricklePiece = 1;                          // the bytes of each piece
    bool endless = false;                          // the body again and again without a length, until the
                                                   // client goes (kEndlessBytes at most), trickleMs apart
    QList<QPair<QByteArray, QByteArray>> headers;  // further reply headers (e.g. Location)
    static Reply text(const QString& utf8Body, int status = 200);
};

// Where an endless body ends all the same, so a client that never stops cannot fill the disk.
inline constexpr qint64 kEndlessBytes = qint64(256) << 20;

using Handler = std::function<Reply(const Request&)>;

// What the service does wrong to one answer. The request is answered as usual first (the shop
// books it), then the answer is spoiled, so a client never knows whether it went through.
enum class Fault {
    None,
    DropBeforeReply,   // the connection closes, nothing sent back
    DropMidReply,      // the head and half the body, then the connection closes
    DelayPastTimeout,  // the answer waits faultDelayMs (set it past the client's time-out)
    Status500,         // status 500 with the body it would have sent
    Garbage,           // bytes that are no HTTP reply at all, then the connection closes
    EmptyBody,         // status 200 with an empty body
    DoubleLength,      // a valid reply twice as long: its body sent twice over
    NoWord,            // status 200 with "OK": no word of any endpoint, no refusal
    WarningPage,       // status 200 with a PHP warning page (kWarningPage)
    Status413,         // status 413, the request not handled at all (nothing booked)
    Redirect307,       // status 307 pointing at RedirectTarget(path) on this service
    Redirect301,       // the same with 301, 302, 303 and 308 (a page that booked and sent the browser on)
    Redirect302,
    Redirect303,
    Redirect308,
    FatalPage,          // status 200 with PHP's uncaught-error page over several lines (kFatalPage)
    FatalPageUnbooked,  // the same page from a script that failed before it booked anything
    Page,               // status 200 with the page setFaultPage set (one of kStackPages, say)
};
// What NoWord answers, and the warning page WarningPage answers.
inline constexpr const char* kNoWordBody = "OK";
inline constexpr const char* kWarningPage =
    "<br />\n<b>Warning</b>:  mysqli_query(): MySQL server has gone away in <b>/home/shop/www/program/save.php</b> on "
    "line <b>41</b><br />\n";
// PHP 8's page of an uncaught error, spread over lines by its stack trace.
inline constexpr const char* kFatalPage =
    "<br />\n<b>Fatal error</b>:  Uncaught mysqli_sql_exception: Duplicate entry '3001' for key 'PRIMARY' in "
    "/home/shop/www/program/save.php:41\nStack trace:\n#0 /home/shop/www/program/save.php(41): mysqli_query(Object(mysqli), "
    "'INSERT INTO ...')\n#1 {main}\n  thrown in <b>/home/shop/www/program/save.php</b> on line <b>41</b><br />\n";
// Error pages of the stacks a shop's service may run on and its database's messages, each as it
// comes with a 200 (a proxy, a framework's handler, a script that prints its failure): none tells
// whether the change was made.
struct StackPage {
    const char* name;
    const char* body;  // UTF-8
    bool html;         // a page of HTML; else a text a screen may show as the service wrote it
};
inline constexpr StackPage kStackPages[] = {
    {"Laravel",
     "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Whoops! There was an error.</title>\n"
     "</head>\n<body>\n<div class=\"Whoops container\"><div class=\"exception-message\">SQLSTATE[HY000] [2002] "
     "Connection refused</div></div>\n</body>\n</html>\n",
     true},
    {"Django",
     "Traceback (most recent call last):\n  File \"/srv/shop/program/views.py\", line 41, in save\n    "
     "cursor.execute(sql, params)\ndjango.db.utils.OperationalError: (2006, 'MySQL server has gone away')\n",
     false},
    {"ASP.NET",
     "<html>\r\n    <head>\r\n        <title>Runtime Error</title>\r\n    </head>\r\n    <body bgcolor=\"white\">"
     "\r\n            <span><H1>Server Error in '/' Application.<hr width=100% size=1 color=silver></H1>\r\n"
     "            <h2> <i>Runtime Error</i> </h2></span>\r\n    </body>\r\n</html>\r\n",
     true},
    {"MySQL syntax",
     "You have an error in your SQL syntax; check the manual that corresponds to your MySQL server version "
     "for the right syntax to use near '' at line 1",
     false},
    {"Rails",
     "NoMethodError (undefined method `points' for nil:NilClass):\n  app/controllers/points_controller.rb:12:in "
     "`create'\n",
     false},
    {"Express",
     "Error: connect ECONNREFUSED 127.0.0.1:3306\n    at TCPConnectWrap.afterConnect [as oncomplete] "
     "(node:net:1555:16)\n",
     false},
    {"Tomcat",
     "java.lang.NullPointerException\n\tat com.shop.program.SaveServlet.doPost(SaveServlet.java:42)\n\tat "
     "javax.servlet.http.HttpServlet.service(HttpServlet.java:681)\n",
     false},
    {"nginx",
     "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1>"
     "</center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n",
     true},
    {"a database refusing the script", "Access denied for user 'shop'@'localhost' (using password: YES)", false},
    {"Korean", "오류가 발생했습니다. 잠시 후 다시 시도해 주세요.", false},
    {"Korean database", "DB 연결 오류", false},
    // A script that prints its database's message bare ("or die(mysqli_error($c))"), as the test
    // MariaDB gives them in English and with lc_messages 'ko_KR'.
    {"MariaDB deadlock", "Deadlock found when trying to get lock; try restarting transaction", false},
    {"MariaDB 4-byte character", "Incorrect string value: '\\xF0\\x9F\\x98\\x80' for column `shop`.`member`.`name` at row 1", false},
    {"MariaDB duplicate key, Korean", "중복된 입력 값 '010-1234-5678': key 'uk_phone'", false},
    {"MariaDB refused sign-in, Korean",
     "Connection failed: 'shop'@'localhost' 사용자는 접근이 거부 되었습니다. (using password: 예)", false},
};
// The status of a redirect fault (0 for any other fault).
int RedirectStatus(Fault f);
// Where the redirects point for path: a path of this service that books nothing, so a client
// that follows the redirect is seen there.
QString RedirectTarget(const QString& path);
const char* FaultName(Fault f);

// Chaos mode: each request is treated at random, drawn from a seed.
enum class Treatment {
    AtOnce,             // answered as usual
    LateInTime,         // handled, answered late but before the client's time-out
    LatePastTimeout,    // handled (booked), answered after the client's time-out
    DropUnhandled,      // the connection closes before the request is handled: nothing booked
    DropAfterBooking,   // handled (booked), then the connection closes unanswered
    Status500,          // handled (booked), answered with status 500 and the body it would have sent
    Refused,            // not handled, answered "실패"
    NoWord,             // handled (booked), answered 200 "OK"
    EmptyAfterBooking,  // handled (booked), answered 200 with an empty body
    WarningPage,        // handled (booked), answered 200 with a PHP warning page
    Status413,          // not handled, answered 413
    Redirect,           // handled (booked), answered 301, 302, 303, 307 or 308 to RedirectTarget(path)
    FatalPage,          // handled (booked), answered 200 with kFatalPage
    FatalPageUnbooked,  // not handled, answered 200 with kFatalPage
};
inline constexpr int kTreatments = 14;
const char* TreatmentName(Treatment t);

struct ChaosSettings {
    unsigned seed = 1;
    int clientTimeoutMs = 1000;  // the client's (shortened) receive time-out
    int spoiledPercent = 35;     // requests not answered at once, the other treatments alike
    // Read on the service's thread as each request comes in (the user action in progress, say).
    std::function<qint64()> tag;
};

// One request as the chaos mode treated it.
struct Exchange {
    Request request;
    qint64 tag = 0;
    Treatment treatment = Treatment::AtOnce;
    bool handled = false;  // the shop (or the path's handler) ran: what it books is booked
    Reply reply;           // the handler's answer before the treatment spoiled it
};

class TestService {
public:
    // Http: plain HTTP. Tls: HTTPS with a self-signed certificate for 127.0.0.1 made for this
    // service, which the client does not trust unless a test adds certificateFile() to it.
    // OldTls: the same speaking TLS 1.0 alone, as a service on an old stack does.
    enum class Transport { Http, Tls, OldTls };

    TestService();                   // listens at once on an ephemeral port
    explicit TestService(int port);  // a fixed port (0: ephemeral); port() is -1 when it cannot listen
    explicit TestService(Transport transport, int port = 0);
    ~TestService();  // stops and joins
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    int port() const;
    QString host() const;     // "127.0.0.1:<port>"
    QString baseUrl() const;  // "http://127.0.0.1:<port>" ("https://" for Tls)
    // The PEM certificate of a Tls service (empty for Http).
    QString certificateFile() const;

    // Scripted mode: a fixed reply, or a handler, for one path. Takes precedence over the shop.
    void setReply(const QString& path, const Reply& reply);
    void setReply(const QString& path, const QString& utf8Body, int status = 200);
    void setHandler(const QString& path, Handler handler);
    void clearReplies();

    // Fault mode: the next `times` requests to path get the fault (-1: every one until cleared).
    void setFault(const QString& path, Fault fault, int times = 1);
    void clearFaults();
    // How long DelayPastTimeout holds its answer back.
    void setFaultDelayMs(int ms);
    // What Fault::Page answers (UTF-8).
    void setFaultPage(const QByteArray& page);

    // Chaos mode from now on (scripted replies and faults still apply), and its record.
    void setChaos(const ChaosSettings& settings);
    void clearChaos();                                    // answers at once again; the record stays
    QList<Exchange> exchanges(qsizetype from = 0) const;  // from the from-th on
    int treated(Treatment t) const;                       // how many requests got t

    // Sample-shop mode: every path without a scripted reply is answered by the shop.
    SampleShop& shop();

    QList<Request> requests() const;
    QList<Request> requests(const QString& path) const;
    Request lastRequest(const QString& path) const;
    int count(const QString& path) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Points the client at the service: gServerBaseUrl = baseUrl() and Qenta.ini [Service] Host.
void PointClientAt(const TestService& svc);
// Makes the client trust a Tls service's certificate for the rest of the process.
void TrustCertificateOf(const TestService& svc);
// PointClientAt, then the sample shop's ID and password as the signed-in login.
void SignInToShop(TestService& svc);
// Sets [Service] Host in the INI file at iniPath, keeping everything else.
void WriteServiceHost(const QString& iniPath, const QString& host);
// The first request to path is held back until atGui has run on the GUI thread (which waits
// for this very reply meanwhile); answer then answers it, and every later one at once. Without
// atGui nothing is held back.
void HoldFirstReply(TestService& svc, const QString& path, std::function<void()> atGui, Handler answer);
// The same for the n-th request to path (1 = the first).
void HoldNthReply(TestService& svc, const QString& path, int n, std::function<void()> atGui, Handler answer);

}  // namespace testsvc
