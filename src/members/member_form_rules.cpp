#include "members/member_form_rules.h"

#include "foundation/lib_winhttp.h"

namespace member_forms {

QString SnsText(bool insta, bool facebook, bool blog, bool other) {
    const auto piece = [](const char* tag, bool on) {
        const QString t = QString::fromLatin1(tag);
        return QLatin1Char(' ') + t + QLatin1Char('[') + YN(on) + QLatin1Char(']') + t;
    };
    return piece("snsi", insta) + piece("snsf", facebook) + piece("snsb", blog) + piece("snse", other);
}

QString MemoToServer(const QString& memo) {
    // Whole CR LF pairs become the marker: a CR left in front of it would come back as an
    // extra line break at every load and save.
    return ToLineBreakMarker(memo, true);
}

QString MemoFromServer(const QString& memo) {
    // The text box keeps LF line breaks.
    QString s = memo;
    s.replace(QStringLiteral("\r!줄바꿈!"), QStringLiteral("\n"));
    s.replace(QStringLiteral("!줄바꿈!"), QStringLiteral("\n"));
    return s;
}

}  // namespace member_forms
