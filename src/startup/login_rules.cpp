/*
 * Holds the decisions and stored state of the sign-in as plain functions. The saved record is read
 * and split by ParseSavedLogin, and rebuilt by BuildSavedLogin after a login or by
 * SavedLoginForExit at the end. For a request, LoginBaseUrl and LoginBody give the address and
 * body, and MayFallBackToHttp judges a failed https attempt. What is known about hosts lives in
 * two places: the settings store across runs, and a set in memory for this run. The Apply
 * functions copy a reply's tags into the program's globals, and gServerBaseUrl must be set before
 * ApplyLoginQrUrl.
 */
#include "startup/login_rules.h"

#include <QSet>
#include <QStringList>
#include <cmath>

#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/sign_in_signs.h"
#include "platform/secret_store.h"
#include "platform/settings_store.h"
#include "platform/utility_library.h"

namespace {
const QString kApp = QStringLiteral("Zorvel");
const QString kSection = QStringLiteral("Login");
const QString kKey = QStringLiteral("A");

// The spelling is the one stored in the record and read back through IsTrueValue.
QString flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QString ReadSavedLoginRecord() { return GetSetting(kApp, kSection, kKey); }

void WriteSavedLoginRecord(const QString& record) { SaveSetting(kApp, kSection, kKey, record); }

SavedLoginParts ParseSavedLogin(const QString& record) {
    QStringList parts = record.split(gSep1);
    // The replacement has four parts itself, so the fixed indexes below stay in range whatever was
    // stored.
    if (parts.size() != 4) parts = QStringLiteral("False◈False◈◈").split(QStringLiteral("◈"));
    SavedLoginParts out;
    out.remember = IsTrueValue(parts.at(0));
    out.autoLogin = IsTrueValue(parts.at(1));
    out.id = parts.at(2);
    out.passwordOpening = OpenSecret(parts.at(3), &out.password);
    return out;
}

QString SavedPasswordNotice(const SavedLoginParts& saved, bool signInByItself) {
    const QString key = QStringLiteral("비밀번호의 키 파일(") + SecretKeyPath() + QLatin1Char(')');
    QString why;
    // Opened leaves at once with no notice; the other cases each set a reason that is wrapped in
    // the common sentence below. A new SecretOpening value needs its own case, or the notice would
    // carry an empty reason.
    switch (saved.passwordOpening) {
    case SecretOpening::Opened: return {};
    case SecretOpening::NotKept:
        why = QStringLiteral("저장할 때 ") + key + QStringLiteral("을 만들 수 없어 비밀번호가 저장되지 않았습니다");
        break;
    case SecretOpening::NoKey: why = QStringLiteral("이 컴퓨터에 ") + key + QStringLiteral("이 없습니다"); break;
    case SecretOpening::KeyUnreadable: why = key + QStringLiteral("을 읽을 수 없습니다"); break;
    case SecretOpening::KeyDoesNotOpen: why = key + QStringLiteral("이 비밀번호를 저장할 때의 키가 아닙니다"); break;
    }
    QString text = QStringLiteral("저장된 비밀번호를 열 수 없습니다: ") + why + QLatin1Char('.');
    if (signInByItself) text += QStringLiteral("\r\n자동 로그인하지 않았습니다.");
    return text + QStringLiteral("\r\n비밀번호를 입력한 뒤 로그인해 주세요.");
}

// With remember off, autoLogin is lost as well: the five parts are read back as the default, which
// has both flags off.
QString BuildSavedLogin(bool remember, bool autoLogin, const QString& id, const QString& password) {
    QString record = flag(remember) + gSep1 + flag(autoLogin) + gSep1;
    if (remember)
        record += id + gSep1 + ProtectSecret(password);
    else
        record += gSep1 + gSep1;
    return record;
}

// out is written only when the result is true.
bool SavedLoginForExit(const QString& record, const QString& id, const QString& password, QString& out) {
    if (record.isEmpty()) return false;
    QStringList parts = record.split(gSep1);
    while (parts.size() < 4) parts << QString();
    // The ID and password are kept only when the user asked for it.
    const bool remember = IsTrueValue(parts[0]);
    parts[2] = remember ? id : QString();
    parts[3] = remember ? ProtectSecret(password) : QString();
    // Cutting to four parts makes a record from BuildSavedLogin with remember off readable again:
    // "False◈False◈◈◈" has five parts and leaves here as "False◈False◈◈".
    out = parts.mid(0, 4).join(gSep1);
    return true;
}

QString LoginBody(const QString& id, const QString& password) {
    return QStringLiteral("ID=") + EscapeFormValue(id) + QStringLiteral("&PassWord=") + EscapeFormValue(password);
}

QString CollapseBlankLines(QString reply) {
    // Each round roughly halves a run, since replace does not look again at what it has just
    // written: 5 line feeds become 3, then 2, then 1. Eleven rounds reduce runs of up to 2048 to a
    // single one.
    for (int i = 0; i < 11; ++i) {
        reply.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
        reply.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    }
    return reply;
}

// An empty reply counts as blank. Only the space character does, so a lone line break or tab makes
// the reply non-blank.
bool IsBlankReply(const QString& reply) {
    for (const QChar c : reply)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

bool MayFallBackToHttp(const HttpReply& https, bool hostAnsweredHttps) {
    using F = HttpRequest::Failure;
    if (hostAnsweredHttps || !https.transportFailed || https.reachedServer()) return false;
    // The failures that allow http are listed one by one, so a kind added later stays on https
    // until it is put here.
    switch (https.failure) {
    case F::NameNotResolved:
    case F::ConnectionRefused:
    case F::ConnectTimeout:
    case F::TlsFailed:
    case F::ConnectionDropped:  // closed during the handshake: nothing was sent
        return true;
    default: return false;
    }
}

// NoteTlsAnswer uses a non-empty text as its test, so giving another failure a text here also
// makes its host count as having answered in TLS.
QString SecureConnectionFailure(const HttpReply& https) {
    if (!https.transportFailed) return {};
    switch (https.failure) {
    case HttpRequest::Failure::TlsCertificateRejected: return QStringLiteral("서버 인증서를 확인할 수 없습니다");
    case HttpRequest::Failure::TlsRefused: return QStringLiteral("서버와 맞는 TLS 버전이나 암호 방식이 없습니다");
    default: return {};
    }
}

namespace {
const QString kHttpsHosts = QStringLiteral("HttpsHosts");
}

bool HostAnsweredHttps(const QString& host) {
    return !host.isEmpty() && IsTrueValue(GetSetting(kApp, kHttpsHosts, host.toLower()));
}

void RememberHttpsHost(const QString& host) {
    // Looks first, so a known host does not cause another write to the store. The key is in lower
    // case on both sides because host names ignore case.
    if (!host.isEmpty() && !HostAnsweredHttps(host)) SaveSetting(kApp, kHttpsHosts, host.toLower(), QStringLiteral("True"));
}

namespace {
// Created at first use and gone when the program ends, unlike the HttpsHosts entries.
QSet<QString>& tlsAnswers() {
    static QSet<QString> hosts;
    return hosts;
}
}  // namespace

void NoteTlsAnswer(const QString& host, const HttpReply& https) {
    if (!host.isEmpty() && !SecureConnectionFailure(https).isEmpty()) tlsAnswers().insert(host.toLower());
}

bool HostAnsweredTls(const QString& host) { return tlsAnswers().contains(host.toLower()); }

void ForgetTlsAnswers() { tlsAnswers().clear(); }

QString ServiceHost() { return QentaSetting(QStringLiteral("Service"), QStringLiteral("Host")).trimmed(); }

static QString& firstScheme() {
    static QString scheme = QStringLiteral("https://");
    return scheme;
}

void SetFirstLoginScheme(const QString& scheme) { firstScheme() = scheme; }

// The replaceable scheme applies only to the https attempt; the fallback address has its scheme
// fixed.
QString LoginBaseUrl(bool https, const QString& host) { return (https ? firstScheme() : QStringLiteral("http://")) + host; }

// "성공" anywhere, but never denied ("로그인 성공하지 못했습니다").
bool IsLoginSuccess(const QString& reply) { return sign_in::Succeeded(reply); }

void ApplyLoginStore(const QString& reply) {
    // This tag is converted from UTF-8 because its name is Korean; the other tags are plain Latin
    // text.
    GetTagValue(reply, QString::fromUtf8(sign_in::kStoreNumberTag), gStoreNumber);
    GetTagValue(reply, QString::fromLatin1(sign_in::kStoreNameTag), gStoreName);
}

void ApplyLoginQrUrl(const QString& reply) {
    QString qrc;
    if (GetTagValue(reply, QString::fromLatin1(sign_in::kQrCodeTag), qrc)) gStoreQrUrl = gServerBaseUrl + QLatin1Char('/') + qrc;
}

void ApplyLoginRates(const QString& reply) {
    const auto rate = [&](const QString& tag, double& target) {
        QString text;
        if (!GetTagValue(reply, tag, text)) return;
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (ok && std::isfinite(v)) target = v;
    };
    // The order of kRateTags must match these three targets: cash, card, cashcard.
    rate(QString::fromLatin1(sign_in::kRateTags[0]), gMvkPointRateCash);
    rate(QString::fromLatin1(sign_in::kRateTags[1]), gMvkPointRateCard);
    rate(QString::fromLatin1(sign_in::kRateTags[2]), gMvkPointRateCashCard);
}
