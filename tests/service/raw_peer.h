#pragma once
// A TCP peer on 127.0.0.1 (ephemeral port, its own thread) for the tests of what goes over the
// wire: it keeps every byte each connection's client sends it, and either passes the bytes on to
// a server behind it (a relay: the client meets that server, and the test sees what it sent in
// the clear), or answers each connection with fixed bytes once the client's first bytes are in,
// then closes it or holds it open until the client goes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace testsvc {

class RawPeer {
public:
    struct Script {
        QByteArray answer;  // sent once the client's first bytes are in (nothing: none)
        bool hold = false;  // keep the connection open after it, until the client closes it
    };
    // Answers every connection with the script.
    explicit RawPeer(Script script);
    // Answers the n-th connection with the n-th script, every later one with the last.
    explicit RawPeer(QList<Script> scripts);
    // Passes every connection on to 127.0.0.1:backendPort, both ways.
    explicit RawPeer(int backendPort);
    ~RawPeer();  // closes every connection and joins
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    int port() const;      // -1 when it could not listen
    QString host() const;  // "127.0.0.1:<port>"
    // What the clients sent, one entry for each connection in the order they came.
    QList<QByteArray> received() const;
    QByteArray receivedAll() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace testsvc
