#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "devserver/TcpFault.h"
#include "net/netutils/packet.pb.h"
#include "platform/engine/Mutex.h"

namespace bingo::devserver {

class TcpPeerConnection;

// The game server's side of the packet connection, on 127.0.0.1 with an I/O thread of its own. It
// cuts what it receives into frames (a four-byte little-endian signed length, then a `RawPacket`),
// records each packet and answers it with one packet of the same sequence id carrying one answer per
// message, with the same token: "netutils.Ping" gets "netutils.PingAck", "netutils.CmdPing" gets
// "netutils.CmdPingAck" (same timestamp), anything else comes back as it came. Planned faults spoil
// the next answers in order. A frame that is not a packet, or a length it cannot take, closes that
// connection. Safe to plan and to read while it serves.
class TcpPeer {
public:
    // Bodies longer than this close the connection.
    static constexpr std::int32_t kMaxFrameBody = 64 << 20;

    TcpPeer();
    ~TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    // Listens on 127.0.0.1 at `port`, 0 for a free one; std::system_error when it cannot.
    void Start(int port = 0);
    // Closes every connection and waits for the I/O thread.
    void Stop();
    int Port() const { return port_; }

    // For the next `times` answer frames, after the faults planned before.
    void Plan(TcpFault fault, int times = 1);
    // The next `count` connections are closed as soon as they are accepted.
    void CloseNextConnections(int count);
    // Sends `bytes` as they are to every open connection.
    void SendRaw(std::vector<std::uint8_t> bytes);

    std::vector<netutils::RawPacket> Received() const;
    std::size_t ReceivedCount() const;
    int Accepted() const;

    // One frame: the head, then `body`.
    static std::vector<std::uint8_t> Frame(const std::string& body);
    // The answer packet to `request`.
    static netutils::RawPacket Answer(const netutils::RawPacket& request);

private:
    friend class TcpPeerConnection;
    void Accept();
    void Record(const netutils::RawPacket& packet);
    std::optional<TcpFault> TakeFault();

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::ip::tcp::acceptor acceptor_;
    std::vector<std::weak_ptr<TcpPeerConnection>> connections_;  // I/O thread only
    std::thread thread_;
    int port_ = 0;

    mutable engine::Mutex mutex_;
    std::deque<TcpFault> faults_ BINGO_GUARDED_BY(mutex_);
    std::vector<netutils::RawPacket> received_ BINGO_GUARDED_BY(mutex_);
    int closeNext_ BINGO_GUARDED_BY(mutex_) = 0;
    int accepted_ BINGO_GUARDED_BY(mutex_) = 0;
};

}  // namespace bingo::devserver
