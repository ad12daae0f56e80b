// The text codecs: the menu texts' escaping, the percent encodings, code page 949 both ways,
// its byte measures, and the decoding of a reply by its charset; and the header of a downloaded
// picture.
#include "foundation/lib_encode.h"
#include "foundation/lib_picture.h"
#include "fuzz_input.h"
#include "platform/codepage.h"
#include "platform/http_request.h"
#include "platform/utility_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = fuzz::Text(bytes);

    (void)MvkDecodeAA(MvkEncodeAA(text));
    (void)MvkDecodeAA(text);
    fuzz::Check(URLEncodeUTF8(text).size() == text.toUtf8().size() * 3);
    fuzz::Check(URLEncodeBytes(text).size() == URLEncodeBytesLength(text));

    const QByteArray cp949 = ToCodePage949(text);
    (void)FromCodePage949(cp949);
    (void)FromCodePage949(bytes);
    for (const char* ct : {"text/html; charset=euc-kr", "text/plain; charset=\"CP949\"", "text/html", "charset=utf-8"})
        (void)DecodeReplyText(bytes, ct);

    // A cut never splits a character and never runs over its limit.
    const int len = UtilityLibrary::LenBytes(text);
    fuzz::Check(len >= 0 && len <= 2 * text.size());
    fuzz::Check(UtilityLibrary::LeftBytes(text, len) == text);
    const int limit = size > 0 ? data[0] % 64 : 0;
    const QString cut = UtilityLibrary::LeftBytes(text, limit);
    fuzz::Check(text.startsWith(cut) && UtilityLibrary::LenBytes(cut) <= limit);
    (void)UtilityLibrary::TrimAtNull(text);

    // A downloaded picture is told by its header alone, never past the pixels a picture may have.
    const QSize picture = PictureSize(bytes);
    fuzz::Check(!picture.isValid() || qint64(picture.width()) * picture.height() <= kMaxPicturePixels);
    // And what its read would hold, from the header alone, for any picture the header tells.
    const qint64 held = PictureReadBytes(bytes, QSize(146, 146));
    fuzz::Check(picture.isValid() ? held >= 0 : held == -1);
    return 0;
}
