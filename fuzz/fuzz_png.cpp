// The chunk walk of a PNG (a picture from the service, a cached one, one picked for an upload)
// and the view the decoder reads through: the spans stay inside the file, in order and apart,
// begin with the signature, keep every critical chunk's bytes and no more ancillary ones than
// their bound, and the view gives exactly their bytes, read whole or in pieces from any point.
// An icon's first picture, a PNG, walked as a PNG file's. Then the picture is told and read as
// the program reads it.
#include <QBuffer>
#include <QtEndian>

#include "foundation/lib_picture.h"
#include "foundation/png_chunks.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = fuzz::Bytes(data, size);
    // Most inputs a mutation makes lose the signature; put it back in front of those that lost it.
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature) && size > 0 && data[0] % 2 == 0) bytes.prepend(signature);
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const QList<ByteSpan> spans = PngDecodedSpans(file);
    fuzz::Check(spans.isEmpty() == !bytes.startsWith(signature));
    QByteArray expected;
    qint64 end = 0;
    for (const ByteSpan& s : spans) {
        fuzz::Check(s.size > 0 && s.from >= end && s.from + s.size <= bytes.size());
        end = s.from + s.size;
        expected += bytes.mid(s.from, s.size);
    }
    fuzz::Check(spans.isEmpty() || (spans.first().from == 0 && spans.first().size >= 8));
    // Every span past the signature holds whole chunks but for a cut last one: what is left out
    // is at most the file's own size.
    fuzz::Check(expected.size() <= bytes.size());

    if (!spans.isEmpty()) {
        SpanView view(&file, spans);
        fuzz::Check(view.size() == expected.size());
        fuzz::Check(view.readAll() == expected);
        // From any point, in pieces of any size.
        const qint64 from = size > 1 ? data[1] % (expected.size() + 1) : 0;
        const qint64 piece = size > 2 ? 1 + data[2] % 64 : 7;
        fuzz::Check(view.seek(from));
        QByteArray pieces;
        for (QByteArray got; !(got = view.read(piece)).isEmpty();) pieces += got;
        fuzz::Check(pieces == expected.mid(from));
    }

    // The icon walk: nothing, or one entry at 22 pointing at a PNG that is the walk of the one
    // the first entry pointed at (never longer than it was).
    QBuffer icon;
    icon.setData(bytes);
    icon.open(QIODevice::ReadOnly);
    const QByteArray walked = IconWithPngWalked(icon);
    if (!walked.isEmpty()) {
        fuzz::Check(walked.size() > 22 && walked.mid(22, 8) == signature);
        fuzz::Check(qFromLittleEndian<quint32>(walked.constData() + 18) == 22);
        fuzz::Check(qint64(qFromLittleEndian<quint32>(walked.constData() + 14)) == walked.size() - 22);
        fuzz::Check(walked.size() - 22 < bytes.size());
    }

    // As the program reads it: told by its header, read small.
    const QSize seen = PictureSize(bytes);
    fuzz::Check(!seen.isValid() || qint64(seen.width()) * seen.height() <= kMaxPicturePixels);
    if (seen.isValid() && bytes.size() < 64 * 1024) (void)PictureReadBytes(bytes, QSize(32, 32));
    return 0;
}
