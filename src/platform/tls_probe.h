#pragma once
// Telling a peer that speaks TLS from one that never did, where a failed handshake does not say
// which: a peer that answers a client's hello with a TLS record speaks TLS, whatever it then
// refuses; one that answers in plain text, closes or stays silent does not.
#include <QByteArray>
#include <QString>

// A TLS client's hello naming serverName (none for an address), offering every version from
// TLS 1.0 on and every cipher, so that any TLS server answers it with a record of its own. Made by
// OpenSSL; it is only sent to see what answers, never used for an exchange.
QByteArray TlsClientHello(const QString& serverName);
// Whether bytes begin with the header of a TLS record (change cipher spec, alert, handshake or
// application data; version 3.x). Fewer than three bytes tell nothing.
bool StartsWithTlsRecord(const QByteArray& bytes);
// The bytes the peer has sent on a connected TCP socket so far, as the kernel counts them (read
// or not); 0 when it cannot tell.
qint64 BytesReceivedOn(qintptr socketDescriptor);
