/*
 * Walks the process's descriptor directory, asks the system for both ends of each descriptor, and
 * shuts down the first whose ports match.
 */
#include "devserver/ConnectionDropper.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace bingo::devserver {

namespace {

// Ports are converted to host byte order for comparison; other address families give -1, which
// matches no real port.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

bool IsConnection(int fd, int localPort, int peerPort) {
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof(local);
    socklen_t peerSize = sizeof(peer);
    // Fails for files and pipes, which filters out descriptors that are not sockets; the peer
    // lookup then rules out listening sockets.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) return false;
    // The order matters when both ends live in this process: the other end has the two ports
    // swapped and does not match.
    return PortOf(local) == localPort && PortOf(peer) == peerPort;
}

}  // namespace

bool ConnectionDropper::Drop(int localPort, int peerPort) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0') continue;
        if (IsConnection(static_cast<int>(fd), localPort, peerPort)) {
            // Shut down, not closed: the server library still owns the descriptor and closes it.
            return shutdown(static_cast<int>(fd), SHUT_RDWR) == 0;
        }
    }
    return false;
}

}  // namespace bingo::devserver
