/*
 * Runs the external osslsigncode tool twice on the same file, first to verify it and then to
 * export its signature as DER, which OpenSSL parses in-process for the signer's names. The steps
 * run in order and the first failure ends them, leaving ok false and a reason set. Parsing the
 * names proves nothing by itself, so it has to come after the verification. The calling thread
 * blocks while the tool runs.
 */
#include "platform/code_signature.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

namespace {
const int kToolTimeoutMs = 60000;

QString findTool() {
    const QString p = QStandardPaths::findExecutable(QStringLiteral("osslsigncode"));
    return p.isEmpty() ? QStringLiteral("/usr/bin/osslsigncode") : p;
}

// False covers a tool that did not start, ran out of time, crashed or exited non-zero. Starting
// and running each get the full timeout. The output holds stdout and stderr together.
bool runTool(const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(findTool(), args);
    if (!p.waitForStarted(kToolTimeoutMs)) return false;
    // End-of-file on stdin keeps a tool that reads input from waiting until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output) *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Starts the search at -1 and passes each found index back in, so a subject with two organisation
// entries adds both to the list; a negative index ends it.
QString entryText(X509_NAME* name, int nid, QStringList* all) {
    QString first;
    for (int i = X509_NAME_get_index_by_NID(name, nid, -1); i >= 0; i = X509_NAME_get_index_by_NID(name, nid, i)) {
        ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i));
        unsigned char* utf8 = nullptr;
        const int len = ASN1_STRING_to_UTF8(&utf8, data);
        // A negative length means this entry could not be converted; the others still count.
        if (len < 0) continue;
        const QString v = QString::fromUtf8(reinterpret_cast<const char*>(utf8), len);
        OPENSSL_free(utf8);
        if (first.isNull()) first = v;
        all->append(v);
    }
    return first;
}

// Names of the certificate that made the primary signature, read from the signature itself
// (never from printed text, where a "/" inside a value could pass for another field).
bool signerNames(const QByteArray& der, QStringList* names, QString* subject) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS7* p7 = d2i_PKCS7(nullptr, &p, der.size());
    if (!p7) return false;
    bool ok = false;
    if (PKCS7_type_is_signed(p7)) {
        STACK_OF(X509)* signers = PKCS7_get0_signers(p7, nullptr, 0);
        // Exactly one signer is accepted, so the names cannot come from a mix of certificates. The
        // stack only borrows them from p7, which must therefore be freed last.
        if (signers && sk_X509_num(signers) == 1) {
            X509_NAME* name = X509_get_subject_name(sk_X509_value(signers, 0));
            char* line = X509_NAME_oneline(name, nullptr, 0);
            if (line) {
                *subject = QString::fromUtf8(line);
                OPENSSL_free(line);
            }
            entryText(name, NID_commonName, names);
            entryText(name, NID_organizationName, names);
            ok = true;
        }
        sk_X509_free(signers);
    }
    PKCS7_free(p7);
    return ok;
}
}  // namespace

QString SystemTrustedRoots() { return QStringLiteral("/etc/ssl/certs/ca-certificates.crt"); }

CodeSignatureResult VerifyCodeSignature(const QString& file, const QString& publisher, const QString& trustedRootsFile) {
    CodeSignatureResult r;
    if (!QFileInfo(file).isFile()) {
        r.reason = QStringLiteral("file missing");
        return r;
    }
    // An empty publisher would otherwise match a certificate whose name field is empty.
    if (publisher.trimmed().isEmpty()) {
        r.reason = QStringLiteral("no publisher configured");
        return r;
    }
    const QString roots = trustedRootsFile.isEmpty() ? SystemTrustedRoots() : trustedRootsFile;
    if (!QFileInfo(roots).isFile()) {
        r.reason = QStringLiteral("trusted roots missing: ") + roots;
        return r;
    }
    QString out;
    // Exit code and text must agree: one "failed" line rejects the file even if another says "ok".
    if (!runTool({QStringLiteral("verify"), QStringLiteral("-in"), file, QStringLiteral("-CAfile"), roots,
                  QStringLiteral("-TSA-CAfile"), roots},
                 &out) ||
        !out.contains(QStringLiteral("Signature verification: ok")) ||
        out.contains(QStringLiteral("Signature verification: failed"))) {
        r.reason = QStringLiteral("signature not valid or not trusted");
        return r;
    }
    // Removed with the extracted signature on every return below.
    QTemporaryDir tmp;
    const QString sigPath = tmp.filePath(QStringLiteral("signature.der"));
    if (!tmp.isValid() ||
        !runTool({QStringLiteral("extract-signature"), QStringLiteral("-in"), file, QStringLiteral("-out"), sigPath}, nullptr)) {
        r.reason = QStringLiteral("signature could not be read");
        return r;
    }
    QFile sig(sigPath);
    if (!sig.open(QIODevice::ReadOnly)) {
        r.reason = QStringLiteral("signature could not be read");
        return r;
    }
    QStringList names;
    if (!signerNames(sig.readAll(), &names, &r.signer)) {
        r.reason = QStringLiteral("signer could not be read");
        return r;
    }
    // Whole strings are compared, case included: "Example" does not match "Example Ltd".
    if (!names.contains(publisher)) {
        r.reason = QStringLiteral("signed by another publisher: ") + r.signer;
        return r;
    }
    r.ok = true;
    return r;
}
