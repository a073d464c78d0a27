/*
 * Sends one ICMP echo request on a non-blocking socket and later looks for its reply. Construction
 * does the whole send: it reads the address, opens a socket, builds the packet and notes the time.
 * `IsDone` then empties the socket through `TakeReply`, and `Wait` repeats `IsDone` with a poll
 * between tries. An open `socket_` means a reply is still awaited; once it is closed, `timeMs_`
 * tells a finished ping from a failed one.
 */
#include "platform/engine/Ping.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

// The Internet checksum: 16-bit words, high byte first, are summed, carries above bit 15 are added
// back in, and the result is inverted. A sum of 0x1FFFE folds to 0xFFFE + 1 = 0xFFFF, which gives
// 0.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (size % 2 != 0) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while ((sum >> 16) != 0) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// Starts at the process id cut to 16 bits and wraps after 65535. The counter is atomic because
// pings may be made on several threads.
std::uint16_t NextId() {
    static std::atomic<std::uint16_t> next{static_cast<std::uint16_t>(::getpid())};
    return next++;
}

}  // namespace

Ping::Ping(const std::string& address) : id_(NextId()) { Send(address); }

Ping::~Ping() {
    if (socket_ >= 0) ::close(socket_);
}

bool Ping::Open(int family) {
    const int protocol =
        family == AF_INET ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);
    // An unprivileged echo socket where the system allows one, else a raw socket.
    socket_ = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    // `TakeReply` depends on this flag to know whether to skip an IPv4 header and whether to
    // compare ids.
    raw_ = false;
    if (socket_ < 0) {
        socket_ = ::socket(family, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
        raw_ = true;
    }
    if (socket_ < 0) error_ = std::string("no ICMP socket: ") + std::strerror(errno);
    return socket_ >= 0;
}

void Ping::Send(const std::string& address) {
    // Room for either family; `v4` and `v6` are two views of this one zeroed storage.
    sockaddr_storage target{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = family_ = AF_INET;
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = family_ = AF_INET6;
        length = sizeof(sockaddr_in6);
    } else {
        // No name lookup is made, so a host name ends here too, with no socket opened.
        error_ = "not an address: " + address;
        return;
    }
    if (!Open(family_)) return;

    // Eight header bytes (type, code, checksum, id, sequence), then eight of payload. The checksum
    // bytes must still be zero when the sum is taken.
    std::array<std::uint8_t, 16> packet{};
    packet[0] = family_ == AF_INET ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
    // High byte first: an id of 0x1234 goes out as 0x12, 0x34, and `TakeReply` puts it together
    // the same way.
    packet[4] = static_cast<std::uint8_t>(id_ >> 8);
    packet[5] = static_cast<std::uint8_t>(id_);
    packet[6] = static_cast<std::uint8_t>(sequence_ >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence_);
    std::memcpy(packet.data() + 8, "bingoping", 8);
    if (family_ == AF_INET) {  // the kernel computes the ICMPv6 checksum itself
        const std::uint16_t sum = Checksum(packet.data(), packet.size());
        packet[2] = static_cast<std::uint8_t>(sum >> 8);
        packet[3] = static_cast<std::uint8_t>(sum);
    }
    // Taken before the send, so even an immediate reply comes after it.
    sentAt_ = std::chrono::steady_clock::now();
    if (::sendto(socket_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                 length) < 0) {
        error_ = std::string("echo not sent: ") + std::strerror(errno);
        ::close(socket_);
        // With the socket marked closed, `IsDone` stays false and `Wait` gives up at once instead
        // of using its whole timeout.
        socket_ = -1;
    }
}

// Reads what has arrived; true once our echo reply is among it.
bool Ping::TakeReply() {
    std::array<std::uint8_t, 1500> buffer{};
    while (true) {
        const ssize_t got = ::recv(socket_, buffer.data(), buffer.size(), 0);
        if (got < 0) return false;  // nothing more now (or an error: still not a reply)
        std::size_t offset = 0;
        if (raw_ && family_ == AF_INET) {
            if (got < 20) continue;
            // The low four bits of the first byte count the IPv4 header in 32-bit words: 0x45
            // gives 5 * 4 = 20 bytes.
            offset = static_cast<std::size_t>(buffer[0] & 0x0F) * 4;
        }
        const auto size = static_cast<std::size_t>(got);
        // Too short for an ICMP header; skipping it keeps the reads below within what arrived.
        if (size < offset + 8) continue;
        const std::uint8_t* icmp = buffer.data() + offset;
        const bool isReply = family_ == AF_INET ? icmp[0] == ICMP_ECHOREPLY : icmp[0] == ICMP6_ECHO_REPLY;
        const auto id = static_cast<std::uint16_t>(icmp[4] << 8 | icmp[5]);
        const auto sequence = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
        // An echo socket rewrites the id to its own; only a raw socket's replies carry ours.
        if (isReply && sequence == sequence_ && (!raw_ || id == id_)) return true;
    }
}

bool Ping::IsDone() {
    // Once done, always done: the stored time answers after the socket is closed.
    if (timeMs_ >= 0) return true;
    if (socket_ < 0 || !TakeReply()) return false;
    // Measured when the reply is picked up, so the delay before this call counts too. Fractions
    // are dropped: a reply within 1 ms gives 0, which still reads as done.
    timeMs_ = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sentAt_)
            .count());
    ::close(socket_);
    socket_ = -1;
    return true;
}

bool Ping::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!IsDone()) {
        // Neither a time nor a socket: the echo was not sent, so no reply can come.
        if (socket_ < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // The poll may end early or for a packet that is not our reply. Its result is not needed,
        // as the loop looks again with the time left.
        pollfd watch{socket_, POLLIN, 0};
        ::poll(&watch, 1, static_cast<int>(left.count()));
    }
    return true;
}

}  // namespace engine
