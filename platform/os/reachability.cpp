// Reachability by a non-blocking connect to each address the resolver gives.
#include "platform/os/reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QUrl>
#include <cerrno>
#include <chrono>
#include <memory>

namespace os {

namespace {

// Turns a URL into a host and port and tests whether a TCP connection to them opens in time.
// endpoint_of fills in a missing scheme or port; can_connect resolves the host and tries its
// addresses in turn until one accepts. One deadline, set before the name is resolved, is shared by
// the attempts, so a slow address leaves less time for the next.
int default_port(const QString& scheme) {
    if (scheme == QLatin1String("https")) return 443;
    if (scheme == QLatin1String("ftp")) return 21;
    return 80;
}

// Whether one address accepts a connection before the deadline.
bool connects(const addrinfo& a, std::chrono::steady_clock::time_point deadline) {
    const int fd =
        ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) return false;
    bool open = ::connect(fd, a.ai_addr, a.ai_addrlen) == 0;
    if (!open && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int rc = 0;
        do {
            // The time left is worked out anew after each interruption by a signal, so signals
            // cannot stretch the wait. Past the deadline it is 0, and poll only looks once.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            rc = ::poll(&p, 1, int(std::max<int64_t>(0, left.count())));
        } while (rc < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        // A refused connection wakes poll as well, so SO_ERROR has to tell success from failure.
        // An rc of 0 means that time ran out.
        open =
            rc == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return open;
}

}  // namespace

std::optional<Endpoint> endpoint_of(const std::string& url) {
    QString text = QString::fromStdString(url).trimmed();
    // Without a scheme, QUrl would not see a host in "server"; with the prefix, "server:8080"
    // gives port 8080 and "server" alone gives 80.
    if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("http://"));
    const QUrl parsed(text);
    if (!parsed.isValid() || parsed.host().isEmpty()) return std::nullopt;
    return Endpoint{parsed.host().toStdString(),
                    parsed.port(default_port(parsed.scheme().toLower()))};
}

bool can_connect(const Endpoint& at, int timeout_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(at.port);
    if (::getaddrinfo(at.host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    // Frees the resolver's list on both ways out of the loop.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
    for (const addrinfo* a = found; a; a = a->ai_next)
        if (connects(*a, deadline)) return true;
    return false;
}

}  // namespace os
