// The request object's reply parser fed from a buffer, in pieces as a socket might hand them
// over: the first byte picks the piece size, the rest is what the server sent.
#include "fuzz_input.h"
#include "platform/http_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int piece = 1 + data[0] % 97;
    const QByteArray wire = fuzz::Bytes(data + 1, size - 1);
    for (const QByteArray& method : {QByteArray("POST"), QByteArray("HEAD")}) {
        HttpReplyParser whole(method), pieces(method);
        const bool done = whole.feed(wire);
        bool piecesDone = false;
        for (qsizetype at = 0; at < wire.size() && !piecesDone; at += piece) piecesDone = pieces.feed(wire.mid(at, piece));
        // However the bytes arrive, the reply reads the same.
        fuzz::Check(done == piecesDone);
        if (done) {
            fuzz::Check(whole.status() == pieces.status() && whole.body() == pieces.body());
            fuzz::Check(whole.headers() == pieces.headers());
        }
        // The same under a small bound: refused alike in pieces, and nothing kept once refused.
        HttpReplyParser small(method, 64), smallPieces(method, 64);
        const bool smallDone = small.feed(wire);
        bool smallPiecesDone = false;
        for (qsizetype at = 0; at < wire.size() && !smallPiecesDone && !smallPieces.tooLarge(); at += piece)
            smallPiecesDone = smallPieces.feed(wire.mid(at, piece));
        fuzz::Check(smallDone == smallPiecesDone && small.tooLarge() == smallPieces.tooLarge());
        fuzz::Check(!small.tooLarge() || (!smallDone && small.body().isEmpty() && !small.closed()));
        fuzz::Check(small.body().size() <= 64);
        if (done && !small.tooLarge() && whole.body().size() <= 64) fuzz::Check(smallDone && small.body() == whole.body());
        const bool closedWhole = whole.closed();
        (void)closedWhole;
        (void)DecodeReplyText(whole.body(), whole.header("Content-Type"));
    }
    return 0;
}
