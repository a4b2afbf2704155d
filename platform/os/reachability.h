// Whether a server can be reached: a TCP connection to the host and port of
// an address, given up after a time-out.
#pragma once

#include <optional>
#include <string>

namespace os {

struct Endpoint {
    std::string host;
    int port = 0;
};

// The host and port of a URL ("http://host:port/path"; without a port the
// scheme's: http 80, https 443, ftp 21; without a scheme http). nullopt when
// it names no host.
std::optional<Endpoint> endpoint_of(const std::string& url);

// True when a connection to the endpoint opens within the time-out; it is
// closed again at once.
bool can_connect(const Endpoint& at, int timeout_seconds);

inline constexpr int kConnectTimeoutSeconds = 5;

}  // namespace os
