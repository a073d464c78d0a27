/*
 * Runs an asio I/O thread that accepts connections on the loopback address and decides how packets
 * are answered, while TcpPeerConnection does the reading and writing. A connection passes each
 * parsed packet to Record, then takes at most one planned fault for it with TakeFault and has
 * Answer and Frame build the reply bytes. The mutex covers what both sides touch, which is the
 * fault queue, the recorded packets and the counters. The connection list has no lock, so other
 * threads reach it by posting to the I/O thread.
 */
#include "devserver/TcpPeer.h"

#include <array>
#include <utility>

#include "core/LittleEndian.h"
#include "devserver/TcpPeerConnection.h"
#include "net/netutils/cmds.pb.h"
#include "net/netutils/common.pb.h"

namespace bingo::devserver {

namespace {

// The acknowledgement of a ping, with its timestamp; none for any other message.
template <class Ping, class Ack>
std::optional<netutils::RawAny> AckOf(const netutils::RawAny& request) {
    // The carried message is recognised by its full protobuf type name. The parse result below is
    // ignored, so a malformed ping is still acknowledged.
    if (request.uri() != Ping::descriptor()->full_name()) return std::nullopt;
    Ping ping;
    (void)ping.ParseFromString(request.raw());
    Ack ack;
    ack.set_timestamp(ping.timestamp());
    netutils::RawAny answer;
    answer.set_uri(Ack::descriptor()->full_name());
    answer.set_raw(ack.SerializeAsString());
    return answer;
}

}  // namespace

TcpPeer::TcpPeer() : work_(asio::make_work_guard(io_)), acceptor_(io_) {}

TcpPeer::~TcpPeer() { Stop(); }

void TcpPeer::Start(int port) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"),
                                           static_cast<asio::ip::port_type>(port));
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    // Read back from the socket, because binding to port 0 lets the system choose the number.
    port_ = acceptor_.local_endpoint().port();
    // The first accept is queued before the thread starts, so run() finds it waiting.
    Accept();
    thread_ = std::thread([this] { io_.run(); });
}

void TcpPeer::Stop() {
    if (!thread_.joinable()) return;
    // Posted because the acceptor and the connection list belong to the I/O thread.
    asio::post(io_, [this] {
        asio::error_code ignored;
        acceptor_.close(ignored);
        for (const auto& weak : connections_) {
            if (const auto connection = weak.lock()) connection->Close();
        }
        connections_.clear();
    });
    // Without giving up the work guard, run() would never return and the join below would hang.
    work_.reset();
    thread_.join();
}

void TcpPeer::Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Closing the acceptor in Stop ends up here, and not calling Accept again ends the loop.
        if (error) return;
        bool closeAtOnce = false;
        {
            const engine::MutexLock lock(mutex_);
            ++accepted_;
            if (closeNext_ > 0) {
                --closeNext_;
                closeAtOnce = true;
            }
        }
        if (closeAtOnce) {
            asio::error_code ignored;
            socket.close(ignored);
        } else {
            auto connection = std::make_shared<TcpPeerConnection>(std::move(socket), *this);
            // Held weakly: a connection lives through its own pending handlers and goes away once
            // they are finished.
            connections_.push_back(connection);
            connection->Start();
        }
        Accept();
    });
}

void TcpPeer::Plan(TcpFault fault, int times) {
    const engine::MutexLock lock(mutex_);
    for (int i = 0; i < times; ++i) faults_.push_back(fault);
}

void TcpPeer::CloseNextConnections(int count) {
    const engine::MutexLock lock(mutex_);
    closeNext_ += count;
}

void TcpPeer::SendRaw(std::vector<std::uint8_t> bytes) {
    asio::post(io_, [this, bytes = std::move(bytes)] {
        for (const auto& weak : connections_) {
            if (const auto connection = weak.lock()) connection->Write(bytes);
        }
    });
}

std::vector<netutils::RawPacket> TcpPeer::Received() const {
    const engine::MutexLock lock(mutex_);
    return received_;
}

std::size_t TcpPeer::ReceivedCount() const {
    const engine::MutexLock lock(mutex_);
    return received_.size();
}

int TcpPeer::Accepted() const {
    const engine::MutexLock lock(mutex_);
    return accepted_;
}

void TcpPeer::Record(const netutils::RawPacket& packet) {
    const engine::MutexLock lock(mutex_);
    received_.push_back(packet);
}

std::optional<TcpFault> TcpPeer::TakeFault() {
    const engine::MutexLock lock(mutex_);
    if (faults_.empty()) return std::nullopt;
    const TcpFault fault = faults_.front();
    faults_.pop_front();
    return fault;
}

std::vector<std::uint8_t> TcpPeer::Frame(const std::string& body) {
    std::vector<std::uint8_t> frame(4 + body.size());
    // A body of 300 bytes gets the head 2C 01 00 00; the head does not count itself.
    StoreLittleEndian(static_cast<std::int32_t>(body.size()), std::span<std::uint8_t>(frame));
    std::copy(body.begin(), body.end(), frame.begin() + 4);
    return frame;
}

netutils::RawPacket TcpPeer::Answer(const netutils::RawPacket& request) {
    netutils::RawPacket answer;
    answer.set_version(1);
    answer.set_sequenceid(request.sequenceid());
    for (const netutils::RawAny& carried : request.rawany()) {
        std::optional<netutils::RawAny> reply = AckOf<netutils::Ping, netutils::PingAck>(carried);
        if (!reply) reply = AckOf<netutils::CmdPing, netutils::CmdPingAck>(carried);
        if (!reply) reply = carried;
        // Set on every kind of reply, since a fresh acknowledgement starts without it.
        reply->set_passthrough(carried.passthrough());
        *answer.add_rawany() = std::move(*reply);
    }
    return answer;
}

}  // namespace bingo::devserver
