/*
 * Builds the affirming word and data tags a sign-in reply is judged by and leaves the verdict
 * itself to AffirmsWord.
 */
#include "foundation/sign_in_signs.h"

namespace sign_in {

CallSigns Signs() {
    CallSigns s{.word = QStringLiteral("성공")};
    s.data << QString::fromUtf8(kStoreNumberTag) << QString::fromLatin1(kStoreNameTag) << QString::fromLatin1(kQrCodeTag);
    for (const char* t : kRateTags) s.data << QString::fromLatin1(t);
    return s;
}

bool Succeeded(const QString& reply) { return AffirmsWord(reply, Signs()); }

}  // namespace sign_in
