#include "platform/tls_probe.h"

#include <QHostAddress>
#include <QUrl>
#include <memory>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

QByteArray TlsClientHello(const QString& serverName) {
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx(SSL_CTX_new(TLS_client_method()), &SSL_CTX_free);
    if (!ctx) return {};
    // The widest hello: a server of any version and cipher answers it with a record of its own,
    // a refusal included.
    SSL_CTX_set_security_level(ctx.get(), 0);
    SSL_CTX_set_min_proto_version(ctx.get(), TLS1_VERSION);
    SSL_CTX_set_cipher_list(ctx.get(), "ALL:@SECLEVEL=0");
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(ctx.get()), &SSL_free);
    if (!ssl) return {};
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    if (!in || !out) {
        BIO_free(in);
        BIO_free(out);
        return {};
    }
    SSL_set_bio(ssl.get(), in, out);  // both now the SSL's
    if (!serverName.isEmpty() && QHostAddress(serverName).isNull())
        SSL_set_tlsext_host_name(ssl.get(), QUrl::toAce(serverName).constData());
    // With nothing to read it stops after writing its hello.
    SSL_connect(ssl.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    return size > 0 && data ? QByteArray(data, qsizetype(size)) : QByteArray();
}

bool StartsWithTlsRecord(const QByteArray& bytes) {
    if (bytes.size() < 3) return false;
    const auto type = uchar(bytes[0]), major = uchar(bytes[1]), minor = uchar(bytes[2]);
    return type >= 20 && type <= 23 && major == 3 && minor <= 4;
}

qint64 BytesReceivedOn(qintptr socketDescriptor) {
    if (socketDescriptor < 0) return 0;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(int(socketDescriptor), IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
    // An older kernel fills less of the record.
    if (size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) return 0;
    return qint64(info.tcpi_bytes_received);
}
