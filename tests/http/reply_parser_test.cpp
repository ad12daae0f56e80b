// The request object's reply parser fed from a buffer: whole, and one byte at a time as a slow
// socket would hand it over.
#include <gtest/gtest.h>

#include "platform/http_request.h"

namespace {
struct Case {
    const char* name;
    QByteArray wire;
    bool complete;      // whole before the close
    bool wholeAtClose;  // whole once the peer closes
    int status;
    QByteArray body;
};

void Feed(HttpReplyParser& p, const QByteArray& wire, bool bytewise) {
    if (!bytewise) {
        p.feed(wire);
        return;
    }
    for (char c : wire)
        if (p.feed(QByteArray(1, c))) break;
}
}  // namespace

TEST(HttpReplyParser, LengthChunksCloseAndBrokenChunkSizes) {
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello-extra", true, true, 200, "hello"},
        {"interim then reply", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 500 Oops\r\nContent-Length: 1\r\n\r\nx", true, true, 500, "x"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", true, true, 200,
         "abcde"},
        {"until close", "HTTP/1.1 200 OK\r\n\r\nall of it", false, true, 200, "all of it"},
        {"cut head", "HTTP/1.1 200 OK\r\nContent-Len", false, false, 0, ""},
        {"cut body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, false, 200, "abc"},
        {"negative length reads to the close", "HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\nab", false, true, 200, "ab"},
        // A size near the 64-bit limit must not wrap into "the chunk is here".
        {"huge chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7ffffffffffffffe\r\nab\r\n", false, false, 200, ""},
        {"negative chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-2\r\nab\r\n0\r\n\r\n", false, false, 200, ""},
        {"no chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n", false, false, 200, ""},
    };
    for (const Case& c : cases) {
        for (bool bytewise : {false, true}) {
            HttpReplyParser p;
            Feed(p, c.wire, bytewise);
            EXPECT_EQ(p.complete(), c.complete) << c.name << bytewise;
            EXPECT_EQ(p.closed(), c.wholeAtClose) << c.name << bytewise;
            EXPECT_EQ(p.status(), c.status) << c.name;
            EXPECT_EQ(p.body(), c.body) << c.name << bytewise;
        }
    }
    HttpReplyParser head("HEAD");
    EXPECT_TRUE(head.feed("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n"));
    EXPECT_TRUE(head.body().isEmpty());
}
