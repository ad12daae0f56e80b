/*
 * Runs one background thread that polls a wake pipe, a loopback listener and two slots per
 * connection, stores what clients send, and relays it or answers from a script. A constructor
 * fills in the scripts or the backend port before start() launches run(), so the thread reads them
 * without a lock. The received bytes are touched from both sides and sit behind the mutex. The
 * destructor wakes the thread through the pipe and joins it before closing the listener and the
 * pipe, which the thread polls until it ends.
 */
#include "service/raw_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace testsvc {

namespace {
// send may take fewer bytes than offered, so the loop goes on from the first unsent one: 4 of 10
// taken leaves 6. False can come after part of the data has gone out.
bool sendAll(int fd, const char* bytes, size_t size) {
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::send(fd, bytes + at, size - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += size_t(n);
    }
    return true;
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

struct RawPeer::Impl {
    QList<Script> scripts;
    int backendPort = 0;  // a relay's server, 0: scripted
    int listener = -1;
    int wake[2] = {-1, -1};
    int port = -1;
    std::thread thread;
    mutable std::mutex mu;
    // Entries are appended, not removed, so a connection's index stays valid after it closes.
    QList<QByteArray> received;

    struct Connection {
        int client = -1, backend = -1;
        qsizetype index = 0;  // in received
        bool answered = false;
    };

    void record(qsizetype index, const char* bytes, ssize_t n) {
        std::lock_guard<std::mutex> lock(mu);
        received[index].append(bytes, qsizetype(n));
    }

    void run() {
        std::vector<Connection> open;
        const auto drop = [](Connection& c) {
            if (c.client >= 0) ::close(c.client);
            if (c.backend >= 0) ::close(c.backend);
            c.client = c.backend = -1;
        };
        char buffer[16384];
        for (;;) {
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
            for (const Connection& c : open) {
                fds.push_back({c.client, POLLIN, 0});
                // poll skips a negative descriptor and reports no events for it, so a scripted
                // connection still fills two slots and the index arithmetic below holds.
                fds.push_back({c.backend, short(c.backend >= 0 ? POLLIN : 0), 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) continue;
            if (fds[0].revents) break;
            const size_t polled = open.size();  // a connection taken now is polled next round
            if (fds[1].revents & POLLIN) {
                const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    Connection c;
                    c.client = client;
                    {
                        std::lock_guard<std::mutex> lock(mu);
                        c.index = received.size();
                        received.append(QByteArray());
                    }
                    // When the backend cannot be reached the client is closed at once, but its
                    // empty entry in received stays and uses up an index.
                    if (backendPort > 0 && (c.backend = connectTo(backendPort)) < 0) drop(c);
                    if (c.client >= 0) open.push_back(c);
                }
            }
            for (size_t i = 0; i < polled; ++i) {
                Connection& c = open[i];
                // Slots 0 and 1 are the pipe and the listener, so connection 0 has slots 2 and 3,
                // connection 1 has 4 and 5. Erasing from open inside this loop would shift the
                // pairs.
                const pollfd& fromClient = fds[2 + 2 * i];
                const pollfd& fromBackend = fds[3 + 2 * i];
                if (fromClient.revents & (POLLIN | POLLHUP | POLLERR)) {
                    const ssize_t n = ::recv(c.client, buffer, sizeof buffer, 0);
                    if (n <= 0) {
                        drop(c);
                        continue;
                    }
                    record(c.index, buffer, n);
                    if (c.backend >= 0) {
                        if (!sendAll(c.backend, buffer, size_t(n))) drop(c);
                    } else if (!c.answered && !scripts.isEmpty()) {
                        // Bytes that arrive later on a held connection are recorded but get no
                        // second answer.
                        c.answered = true;
                        // With two scripts, connections 0 and 1 take scripts 0 and 1, and
                        // connection 5 takes min(5, 1) = 1.
                        const Script& script = scripts[qMin(c.index, scripts.size() - 1)];
                        if (!script.answer.isEmpty()) sendAll(c.client, script.answer.constData(), size_t(script.answer.size()));
                        if (!script.hold) drop(c);
                    }
                }
                // A drop in the client step above leaves backend at -1, so its old poll result is
                // ignored.
                if (c.backend >= 0 && (fromBackend.revents & (POLLIN | POLLHUP | POLLERR))) {
                    const ssize_t n = ::recv(c.backend, buffer, sizeof buffer, 0);
                    if (n <= 0 || !sendAll(c.client, buffer, size_t(n))) drop(c);
                }
            }
            std::erase_if(open, [](const Connection& c) { return c.client < 0; });
        }
        for (Connection& c : open) drop(c);
    }

    void start() {
        std::signal(SIGPIPE, SIG_IGN);
        if (::pipe2(wake, O_CLOEXEC) != 0) return;
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        // The address has port 0, so the system picks a free port on bind and getsockname writes
        // it back into a. A failure returns with port still -1 and no thread started.
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 16) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        port = ntohs(a.sin_port);
        thread = std::thread([this] { run(); });
    }
};

RawPeer::RawPeer(Script script) : RawPeer(QList<Script>{std::move(script)}) {}

RawPeer::RawPeer(QList<Script> scripts) : d(std::make_unique<Impl>()) {
    d->scripts = std::move(scripts);
    d->start();
}

RawPeer::RawPeer(int backendPort) : d(std::make_unique<Impl>()) {
    d->backendPort = backendPort;
    d->start();
}

RawPeer::~RawPeer() {
    if (d->wake[1] >= 0) {
        const char stop = 0;
        while (::write(d->wake[1], &stop, 1) < 0 && errno == EINTR) {
        }
    }
    if (d->thread.joinable()) d->thread.join();
    for (const int fd : {d->listener, d->wake[0], d->wake[1]})
        if (fd >= 0) ::close(fd);
}

int RawPeer::port() const { return d->port; }
QString RawPeer::host() const { return QStringLiteral("127.0.0.1:%1").arg(d->port); }

QList<QByteArray> RawPeer::received() const {
    std::lock_guard<std::mutex> lock(d->mu);
    return d->received;
}

// Joined connection by connection, not by time of arrival when several connections overlap.
QByteArray RawPeer::receivedAll() const {
    QByteArray all;
    for (const QByteArray& bytes : received()) all += bytes;
    return all;
}

}  // namespace testsvc
