#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// One ICMP echo to an address (its text form, IPv4 or IPv6). The request goes out when the ping is
// made; `IsDone` looks, without waiting, whether the reply has come. Done means a reply arrived: an
// address that cannot be reached, an error or a refused socket never reads as done, so a caller's
// own time limit decides. Main thread or any one thread at a time.
class Ping {
public:
    explicit Ping(const std::string& address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    bool IsDone();
    // Milliseconds from the request to the reply; -1 until done.
    int Time() const { return timeMs_; }
    // Why no echo could be sent ("" when it went out).
    const std::string& Error() const { return error_; }
    // Blocks until the reply or `timeout`; true when done. For code off the main thread and tests.
    bool Wait(std::chrono::milliseconds timeout);

private:
    bool Open(int family);
    void Send(const std::string& address);
    bool TakeReply();

    int socket_ = -1;
    bool raw_ = false;  // a raw socket sees every ICMP packet, with the IPv4 header in front
    int family_ = 0;
    std::uint16_t id_ = 0;
    std::uint16_t sequence_ = 1;
    std::chrono::steady_clock::time_point sentAt_;
    int timeMs_ = -1;
    std::string error_;
};

}  // namespace engine
