#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "net/tcp/ByteStream.h"
#include "net/tcp/NetworkClient.h"
#include "net/tcp/OptionMsg.h"
#include "platform/engine/Mutex.h"

namespace tessaro::framework::network {

// One TCP connection on standalone Asio, with an I/O thread of its own. Name resolution, connect,
// receive and send complete on that thread; the received bytes are cut into frames by the frame
// processor and each body goes out through `PostMsgEvent`, each connection event through
// `PostOptionMsgEvent`, both called on the I/O thread.
//
//   auto client = std::make_unique<TcpClient>();
//   client->PostOptionMsgEvent = [&](OptionMsg msg) { events.Push(std::move(msg)); };
//   client->PostMsgEvent = [&](std::vector<std::uint8_t> body) { frames.Push(std::move(body)); };
//   client->SetMsgProcesser(&processer);
//   client->Connect("127.0.0.1", port);
//
// Every socket operation runs on the client's strand, so a close from a completion never races a
// send or a disconnect from the main thread. The one exception is a send to an idle socket: the
// caller's thread writes it itself, under the send lock that a close takes first, so that a round
// trip wakes the I/O thread only for the answer. What the socket does not take at once queues, and
// the strand writes the queue out frame by frame, each in a buffer of its own. Each cause of a lost
// connection posts one event and closes the socket once; a later `Disconnect` posts nothing. Set the
// two events and the processor before `Connect`. The destructor closes the socket without posting
// and joins the I/O thread: no completion runs after. A client serves one connection at a time; the
// network module makes a new one for each connect.
class TcpClient final : public NetworkClient {
public:
    using OptionMsgEvent = std::function<void(OptionMsg)>;
    using MsgEvent = std::function<void(std::vector<std::uint8_t>)>;

    TcpClient();
    ~TcpClient() override;

    // Resolves `host` and connects without blocking the caller; one `ConnectMsg` follows.
    void Connect(const std::string& host, int port) override;
    // Closes a connected socket and posts `DisconnectMsg(Active, "Disconnect")` before it returns;
    // nothing when not connected.
    void Disconnect() override;
    bool IsConnect() const override { return connected_.load(std::memory_order_acquire); }
    bool IsConnected() const { return IsConnect(); }
    // Frames `data` on the caller's thread and queues it for the socket; empty data is ignored.
    void SendMessage(MsgData data) override;
    void SetMsgProcesser(IMsgProcesser* processer) override { MsgProcesser = processer; }

    OptionMsgEvent PostOptionMsgEvent;
    MsgEvent PostMsgEvent;

private:
    struct Frame {
        std::vector<std::uint8_t> bytes;
    };
    using Strand = asio::strand<asio::io_context::executor_type>;

    void Resolve(const std::string& host, int port);
    void BeginConnect(const std::string& host, int port,
                      const asio::ip::tcp::resolver::results_type& results);
    void HandleConnect(std::uint64_t generation, const asio::error_code& error);
    void BeginReceive();
    void HandleReceive(std::uint64_t generation, const asio::error_code& error, std::size_t received);
    void CutFrames();
    // Writes what an idle socket takes at once and queues the rest for the strand.
    void SendFrame(std::span<const std::uint8_t> bytes);
    // Bytes of `bytes` the socket took without waiting; `failure` set when it refused them.
    std::size_t SendNow(int fd, std::span<const std::uint8_t> bytes, asio::error_code& failure)
        BINGO_REQUIRES(sendMutex_);
    void WriteNext(std::uint64_t generation);
    void HandleSend(std::uint64_t generation, const asio::error_code& error);
    void FailSend(std::uint64_t generation, const asio::error_code& error);
    // Posts `DisconnectMsg(reason, desc)` and closes the socket.
    void Fail(DisconnectReason reason, const std::string& desc);
    void CloseSocket();
    void Post(OptionMsg msg);
    // Runs `work` on the strand and waits for it.
    void RunOnStrand(const std::function<void()>& work);

    asio::io_context io_;
    Strand strand_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::ip::tcp::resolver resolver_;
    std::optional<asio::ip::tcp::socket> socket;
    IMsgProcesser* MsgProcesser = nullptr;
    std::vector<std::uint8_t> buffer;
    ByteStream bufferStream;
    ByteStream sendStream;  // main thread
    engine::Mutex sendMutex_;
    // The connected socket's descriptor, -1 while there is none: the caller's thread writes to it
    // only under the lock, which a close takes first.
    int sendFd_ BINGO_GUARDED_BY(sendMutex_) = -1;
    std::uint64_t sendGeneration_ BINGO_GUARDED_BY(sendMutex_) = 0;
    // Frames the socket has not taken yet; the front one is being written by the strand.
    std::deque<std::shared_ptr<Frame>> outgoing_ BINGO_GUARDED_BY(sendMutex_);
    bool silent_ = false;           // shutting down: completions post nothing
    std::uint64_t generation_ = 0;  // the socket that completions belong to
    std::atomic<bool> connected_{false};
    std::thread thread_;
};

}  // namespace tessaro::framework::network
