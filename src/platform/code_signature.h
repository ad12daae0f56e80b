#pragma once
// Authenticode check of a downloaded installer: osslsigncode verifies the signature and its
// chain against the trusted roots, and the signing certificate's subject must name the
// expected publisher (its common name or its organisation, compared exactly).
#include <QString>

struct CodeSignatureResult {
    bool ok = false;  // valid, trusted and signed by the publisher
    QString signer;   // the signing certificate's subject, when one was read
    QString reason;   // why it failed (for the day log)
};

// The trusted roots used when no other file is configured: the system's bundle.
QString SystemTrustedRoots();

CodeSignatureResult VerifyCodeSignature(const QString& file, const QString& publisher,
                                        const QString& trustedRootsFile = SystemTrustedRoots());
