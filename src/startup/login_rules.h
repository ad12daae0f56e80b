#pragma once
// The sign-in's rules without the window: the saved login record, the login body, how the
// reply fills the login state, and the program's end.
#include <QString>

#include "platform/secret_store.h"

struct HttpReply;

// The saved login as read from the settings store (Zorvel / Login / A).
struct SavedLoginParts {
    bool remember = false;   // part 0
    bool autoLogin = false;  // part 1
    QString id;              // part 2
    QString password;        // part 3, in the clear (opened from its protected form)
    // How part 3 opened: a protected password that did not open is empty above and must be typed.
    SecretOpening passwordOpening = SecretOpening::Opened;
};

// The record text in the settings store ("" when missing).
QString ReadSavedLoginRecord();
void WriteSavedLoginRecord(const QString& record);
// Splits a record at "◈"; anything but exactly four parts gives the default "False◈False◈◈".
SavedLoginParts ParseSavedLogin(const QString& record);
// Why the saved password is not in the box, for the clerk (with signInByItself, that the window
// did not sign in by itself either); empty when it opened or none was saved.
QString SavedPasswordNotice(const SavedLoginParts& saved, bool signInByItself);
// The record a successful first login writes: flags, then ID and protected password when
// remember is on; with remember off the flags are followed by three separators (five parts,
// read back as the default at the next start).
QString BuildSavedLogin(bool remember, bool autoLogin, const QString& id, const QString& password);
// The record the main window's exit writes: the stored record's first four parts, its flags
// kept; when its remember flag is on, the third and fourth parts become id and the protected
// password, otherwise both are emptied (no password is kept that the user did not ask to keep).
// A record with fewer parts is filled up with empty parts first. False when nothing must be
// written (no record).
bool SavedLoginForExit(const QString& record, const QString& id, const QString& password, QString& out);

// "ID=" id "&PassWord=" password, both escaped like every other value (a "&" in a password
// never adds a field).
QString LoginBody(const QString& id, const QString& password);
// Eleven rounds of CR CR -> CR and LF LF -> LF (CR LF pairs stay).
QString CollapseBlankLines(QString reply);
// The reply holds only blanks.
bool IsBlankReply(const QString& reply);
// Whether a sign-in whose https attempt gave `https` may be sent again over http: only when
// https could not be reached at all (name not resolved, connection refused or not made in
// time, or a peer that never answered in TLS: plain text, a close or silence). Never after a
// certificate that failed verification, a TLS peer's refusal (a version or cipher it does not
// share, an alert, a close after its first TLS bytes), once any byte may have reached the
// server, or for a host that has answered over https before; the ID and password then never go
// out in the clear.
bool MayFallBackToHttp(const HttpReply& https, bool hostAnsweredHttps);
// Why the secure connection of a sign-in failed, for the clerk: the certificate, or a TLS the
// service speaks that the program does not (an old version, say); empty for any other failure.
QString SecureConnectionFailure(const HttpReply& https);
// Hosts that have answered a sign-in over https (settings store Zorvel / HttpsHosts).
bool HostAnsweredHttps(const QString& host);
void RememberHttpsHost(const QString& host);
// Hosts whose peer answered a sign-in's handshake in TLS this run and refused it, or showed a
// certificate that failed (SecureConnectionFailure): a later press that meets a close or silence
// there still sends nothing in the clear. Kept for the run only.
void NoteTlsAnswer(const QString& host, const HttpReply& https);
bool HostAnsweredTls(const QString& host);
void ForgetTlsAnswers();  // tests
// The service host from Qenta.ini [Service] Host.
QString ServiceHost();
// "https://" or "http://" + host.
QString LoginBaseUrl(bool https, const QString& host);
// Tests that have only a plain loopback service let the first attempt use "http://" too.
void SetFirstLoginScheme(const QString& scheme);

// Success: "성공" anywhere in the reply, and never denied (AffirmsWord).
bool IsLoginSuccess(const QString& reply);
// gStoreNumber from "번호" and gStoreName from "storename" (missing tags change nothing).
void ApplyLoginStore(const QString& reply);
// gStoreQrUrl = gServerBaseUrl + "/" + QRC (missing tag changes nothing).
void ApplyLoginQrUrl(const QString& reply);
// The three default point rates from "cash", "card", "cashcard"; a missing tag or a text that
// is not a number leaves that rate as it was.
void ApplyLoginRates(const QString& reply);
