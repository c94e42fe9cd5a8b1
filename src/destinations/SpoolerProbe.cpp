#include "destinations/SpoolerProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/AsciiCase.h"
#include "destinations/LpOptions.h"
#include "system/Descriptor.h"

namespace sw {
namespace {

// The spooler's socket and port where the lp commands look when nothing names a server.
constexpr const char* defaultSocket = "/run/cups/cups.sock";
constexpr int defaultPort = 631;

// A connection that is refused at once (or a socket that is not there) is a refusal; one made,
// or still being made, is not.
bool refused(int family, const sockaddr* address, socklen_t length) {
    SystemCalls calls;  // a socket, which no test's double of the file system stands in for
    const Descriptor socket(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), calls);
    if (!socket) return family != AF_UNIX;  // no such family here: nothing can listen on it
    const int fd = socket.get();
    int result = ::connect(fd, address, length);
    int error = result == 0 ? 0 : errno;
    if (result != 0 && error == EINPROGRESS) {
        pollfd pending{fd, POLLOUT, 0};
        socklen_t size = sizeof error;
        if (::poll(&pending, 1, 1) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            result = 0;
    }
    return result != 0 && (error == ECONNREFUSED || error == ENOENT || error == ENOTDIR || error == EADDRNOTAVAIL ||
                           error == ENETUNREACH || error == EAFNOSUPPORT);
}

bool socketRefuses(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return refused(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

bool localPortRefuses(int port) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(static_cast<std::uint16_t>(port));
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(static_cast<std::uint16_t>(port));
    v6.sin6_addr = in6addr_loopback;
    return refused(AF_INET, reinterpret_cast<const sockaddr*>(&v4), sizeof v4) &&
           refused(AF_INET6, reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

// A server as CUPS_SERVER or ServerName gives it: a socket's path, or a host with or without
// ":port".
bool serverRefuses(const std::string& server) {
    if (server.empty()) return true;
    if (server.front() == '/') return socketRefuses(server);
    std::string host = server;
    int port = defaultPort;
    if (const char* ippPort = std::getenv("IPP_PORT"); ippPort && std::atoi(ippPort) > 0) port = std::atoi(ippPort);
    if (const auto colon = host.rfind(':'); colon != std::string::npos && host.find(':') == colon) {
        port = std::atoi(host.c_str() + colon + 1);
        host.resize(colon);
        if (port <= 0) return false;
    }
    if (!equalsIgnoringAsciiCase(host, "localhost") && host != "127.0.0.1") return false;
    return localPortRefuses(port);
}

}  // namespace

bool spoolerMayAnswer() {
    if (const char* server = std::getenv("CUPS_SERVER"); server && *server) return !serverRefuses(server);
    std::vector<std::string> servers;
    if (const char* home = std::getenv("HOME"); home && *home)
        servers.push_back(settingIn(std::string(home) + "/.cups/client.conf", "ServerName"));
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    servers.push_back(
        settingIn(std::string(serverRoot && *serverRoot ? serverRoot : "/etc/cups") + "/client.conf", "ServerName"));
    servers.push_back(defaultSocket);
    servers.push_back("localhost");
    for (const std::string& server : servers)
        if (!serverRefuses(server)) return true;
    return false;
}

}  // namespace sw
