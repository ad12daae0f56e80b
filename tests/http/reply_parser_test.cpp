// The request object's reply parser fed from a buffer: whole, and one byte at a time as a slow
// socket would hand it over.
#include <gtest/gtest.h>

#include "platform/http_request.h"

namespace {
// One reply as it comes off the wire, with what the parser must report. The status is 0 while the
// head is unfinished, and the body holds what was gathered even if the reply was cut short.
struct Case {
    const char* name;
    QByteArray wire;
    bool complete;      // whole before the close
    bool wholeAtClose;  // whole once the peer closes
    int status;
    QByteArray body;
};

// feed returns true once the reply is whole, and the bytewise loop stops there. Fed in one piece,
// the parser also gets the bytes behind the reply, such as "-extra", and must leave them out of
// the body.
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
    // Lengths, chunks and the close are the three ways a body can end. An interim 100 head is
    // skipped in favour of the reply after it, and the ";x=y" behind a chunk size is ignored.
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
            // closed() answers whether the reply counts as whole if the peer ends the stream now.
            // Without a usable length that is true, but 3 bytes of an announced 10 remain a cut
            // reply.
            EXPECT_EQ(p.closed(), c.wholeAtClose) << c.name << bytewise;
            EXPECT_EQ(p.status(), c.status) << c.name;
            EXPECT_EQ(p.body(), c.body) << c.name << bytewise;
        }
    }
    // A reply to HEAD may announce a length without sending a body. The parser has to know the
    // method, or it would wait for 99 bytes that never come.
    HttpReplyParser head("HEAD");
    EXPECT_TRUE(head.feed("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n"));
    EXPECT_TRUE(head.body().isEmpty());
}

TEST(HttpReplyParser, ABodyBeyondItsBoundIsRefusedAndLetGo) {
    struct Bound {
        const char* name;
        QByteArray wire;
        bool complete, tooLarge;
    };
    const QByteArray ten(10, 'b');
    // The bound counts body data only, not heads or chunk size lines: chunks of 4 + 6 = 10 pass, 4
    // + 7 = 11 do not. A head that never ends is refused by a limit of its own.
    const Bound cases[] = {
        {"length at the bound", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n" + ten, true, false},
        {"length one more, refused by its head", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n", false, true},
        {"chunks at the bound", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nbbbb\r\n6\r\nbbbbbb\r\n0\r\n\r\n",
         true, false},
        {"chunks one more", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nbbbb\r\n7\r\nbbbbbbb\r\n0\r\n\r\n", false,
         true},
        {"a chunk announced beyond", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7ffffffffffffffe\r\n", false, true},
        {"until close, one more", "HTTP/1.1 200 OK\r\n\r\n" + ten + "b", false, true},
        {"a head without end", "HTTP/1.1 200 OK\r\nX: " + QByteArray(70000, 'h'), false, true},
    };
    for (const Bound& c : cases) {
        for (bool bytewise : {false, true}) {
            HttpReplyParser p("POST", 10);
            // A refusal makes feed return false, just as a need for more bytes does, so the
            // bytewise run keeps feeding past it. Callers have to ask tooLarge() to tell the two
            // apart.
            Feed(p, c.wire, bytewise);
            EXPECT_EQ(p.complete(), c.complete) << c.name << bytewise;
            EXPECT_EQ(p.tooLarge(), c.tooLarge) << c.name << bytewise;
            // Once refused, a reply stays refused: the close does not make it whole, the gathered
            // bytes are gone and later input changes nothing.
            if (c.tooLarge) {
                EXPECT_FALSE(p.closed()) << c.name;
                EXPECT_TRUE(p.body().isEmpty()) << c.name;
                EXPECT_FALSE(p.feed("more")) << c.name;
            } else {
                EXPECT_EQ(p.body(), ten) << c.name;
            }
        }
    }
    // The request layer's own bound, refused by the head alone.
    HttpReplyParser real;
    EXPECT_FALSE(real.feed("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(HttpRequest::kDefaultMaxReplyBytes + 1) +
                           "\r\n\r\n"));
    EXPECT_TRUE(real.tooLarge());
    HttpReplyParser atBound;
    // A length equal to the bound is still allowed. One body byte is enough here, since the
    // announced length is what gets judged.
    atBound.feed("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(HttpRequest::kDefaultMaxReplyBytes) + "\r\n\r\nb");
    EXPECT_FALSE(atBound.tooLarge());
}
