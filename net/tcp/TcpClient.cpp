#include "net/tcp/TcpClient.h"

#include <cerrno>
#include <exception>
#include <future>
#include <span>
#include <stdexcept>
#include <utility>

#include <sys/socket.h>

#include "net/Trace.h"
#include "net/tcp/Const.h"

namespace tessaro::framework::network {

namespace {
bingo::Trace& Tracer() { return bingo::Trace::Instance(); }
}  // namespace

// `thread_` is the last member, so the thread starts when everything its handlers use exists. The
// work guard keeps `run` from returning while nothing is pending.
TcpClient::TcpClient()
    : strand_(asio::make_strand(io_)),
      work_(asio::make_work_guard(io_)),
      resolver_(strand_),
      buffer(Const::Recv_Buffer_Size),
      thread_([this] { io_.run(); }) {}

// The order matters: the strand is silenced and the socket closed first, while the I/O thread
// still runs, because RunOnStrand waits for it. After that the loop can stop and the thread be
// joined.
TcpClient::~TcpClient() {
    RunOnStrand([this] {
        silent_ = true;
        resolver_.cancel();
        CloseSocket();
    });
    work_.reset();
    io_.stop();
    thread_.join();
}

// Called on the I/O thread, it runs `work` directly, since waiting there for a posted handler
// would block the thread that has to run it. Elsewhere the promise carries the end, or the
// exception, back to the waiting caller, whose wait also keeps the captured references alive.
void TcpClient::RunOnStrand(const std::function<void()>& work) {
    if (std::this_thread::get_id() == thread_.get_id()) {
        work();
        return;
    }
    std::promise<void> done;
    asio::post(strand_, [&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

void TcpClient::Post(OptionMsg msg) {
    if (!silent_ && PostOptionMsgEvent) PostOptionMsgEvent(std::move(msg));
}

// --- Connect ---------------------------------------------------------------------------------------------

void TcpClient::Connect(const std::string& host, int port) {
    // An earlier connection is closed without an event, as CloseSocket itself posts nothing.
    if (IsConnect()) RunOnStrand([this] { CloseSocket(); });
    asio::post(strand_, [this, host, port] { Resolve(host, port); });
}

void TcpClient::Resolve(const std::string& host, int port) {
    // Accepts 1 to 65535; 0 or 65536 gives a failed ConnectMsg without a lookup.
    if (port <= 0 || port > 65'535) {
        Tracer().error("connect throw exception. host = {0}, port = {1}, exception = {2}", host, port,
                       "port out of range");
        Post(ConnectMsg{false});
        return;
    }
    resolver_.async_resolve(
        host, std::to_string(port),
        asio::bind_executor(
            strand_, [this, host, port](const asio::error_code& error,
                                        const asio::ip::tcp::resolver::results_type& results) {
                if (silent_ || error == asio::error::operation_aborted) return;
                if (error || results.empty()) {
                    Tracer().error("connect throw exception. host = {0}, port = {1}, exception = {2}", host,
                                   port, error ? error.message() : std::string("no address"));
                    Post(ConnectMsg{false});
                    return;
                }
                BeginConnect(host, port, results);
            }));
}

void TcpClient::BeginConnect(const std::string& host, int port,
                             const asio::ip::tcp::resolver::results_type& results) {
    const asio::ip::tcp::endpoint first = results.begin()->endpoint();
    asio::error_code error;
    socket.emplace(io_);
    socket->open(first.protocol(), error);
    if (error) {
        socket.reset();
        Tracer().error("connect throw exception. host = {0}, port = {1}, exception = {2}", host, port,
                       error.message());
        Post(ConnectMsg{false});
        return;
    }
    // Later handlers compare this number with `generation_`: if the attempt starts as 1 and
    // CloseSocket raises it to 2, a completion still holding 1 returns at once.
    const std::uint64_t generation = ++generation_;
    Tracer().debug("BeginConnect. host = {0}, port = {1}", first.address().to_string(), port);
    asio::async_connect(*socket, results,
                        asio::bind_executor(strand_, [this, generation](const asio::error_code& failure,
                                                                        const asio::ip::tcp::endpoint&) {
                            HandleConnect(generation, failure);
                        }));
}

void TcpClient::HandleConnect(std::uint64_t generation, const asio::error_code& error) {
    if (silent_ || generation != generation_) return;
    ConnectMsg msg{false};
    asio::error_code failure = error;
    if (!failure && socket && socket->is_open()) {
        // Set after the connect: trying each address may reopen the socket and drop its options.
        socket->set_option(asio::ip::tcp::no_delay(true), failure);
    } else if (!failure) {
        failure = asio::error::not_connected;
    }
    if (failure) {
        Tracer().warn("HandleConnect throw exception. exception = {0}", failure.message());
        CloseSocket();
    } else {
        msg.Success = true;
        {
            const engine::MutexLock lock(sendMutex_);
            sendFd_ = socket->native_handle();
            sendGeneration_ = generation_;
        }
        connected_.store(true, std::memory_order_release);
        BeginReceive();
    }
    Post(msg);
}

// --- Receive ---------------------------------------------------------------------------------------------

void TcpClient::BeginReceive() {
    const std::uint64_t generation = generation_;
    socket->async_read_some(
        asio::buffer(buffer),
        asio::bind_executor(strand_, [this, generation](const asio::error_code& error, std::size_t received) {
            HandleReceive(generation, error, received);
        }));
}

void TcpClient::HandleReceive(std::uint64_t generation, const asio::error_code& error, std::size_t received) {
    if (silent_ || generation != generation_ || !socket || !IsConnect()) return;
    // End of stream, or a read of zero bytes, means the peer closed: reported as Passive, not as
    // an exception.
    if (error == asio::error::eof || (!error && received == 0)) {
        CloseSocket();
        Post(DisconnectMsg(DisconnectReason::Passive, "HandleReceive1"));
        return;
    }
    try {
        // Thrown so that a read error, a framing error and an exception from the message event end
        // in the same catch.
        if (error) throw asio::system_error(error);
        bufferStream.Append(std::span<const std::uint8_t>(buffer.data(), received));
        CutFrames();
    } catch (const std::exception& e) {
        Tracer().warn("recevie message throw exception. exception = {0}", e.what());
        // Closed at once: a connection that no longer receives must not look connected.
        Fail(DisconnectReason::Exception, "HandleReceive2");
        return;
    }
    BeginReceive();
}

void TcpClient::CutFrames() {
    if (MsgProcesser == nullptr) throw std::logic_error("TcpClient has no frame processor");
    // `start` marks the end of the last whole frame. With 10-byte frames and 25 bytes received it
    // goes from 0 to 10 to 20; the position returns to 20 and the last 5 bytes wait for the next
    // receive.
    std::size_t start = bufferStream.Position();
    std::vector<std::uint8_t> body;
    while (MsgProcesser->ReadRecvBytes(bufferStream, body)) {
        if (PostMsgEvent) PostMsgEvent(std::move(body));
        body = {};
        start = bufferStream.Position();
    }
    bufferStream.SetPosition(start);
    if (bufferStream.Remaining() == 0) {
        bufferStream.Clear();
    } else if (bufferStream.Position() >= static_cast<std::size_t>(Const::Recv_Buffer_Size)) {
        // Only past a whole buffer: a run of small frames is not copied each time.
        bufferStream.Compact();
        Tracer().debug("bufferStream overflow");
    }
}

// --- Send ------------------------------------------------------------------------------------------------

void TcpClient::SendMessage(MsgData data) {
    if (data.data.empty()) return;
    try {
        if (MsgProcesser == nullptr) throw std::logic_error("TcpClient has no frame processor");
        MsgProcesser->WriteSendBytes(data.data, sendStream);
    } catch (const std::exception& e) {
        Tracer().warn("send message throw exception. exception = {0}", e.what());
        RunOnStrand([this, url = data.url] {
            if (socket) Fail(DisconnectReason::Exception, "SendMessage Uri=" + url);
        });
        return;
    }
    SendFrame(sendStream.View());
}

void TcpClient::SendFrame(std::span<const std::uint8_t> bytes) {
    std::uint64_t generation = 0;
    asio::error_code failure;
    bool wakeStrand = false;
    {
        const engine::MutexLock lock(sendMutex_);
        // A socket closed meanwhile has reported its cause already.
        if (sendFd_ < 0) return;
        generation = sendGeneration_;
        std::size_t sent = 0;
        if (outgoing_.empty()) {
            sent = SendNow(sendFd_, bytes, failure);
            if (sent == bytes.size()) return;
            wakeStrand = !failure;
        }
        if (!failure)
            outgoing_.push_back(std::make_shared<Frame>(Frame{{bytes.begin() + sent, bytes.end()}}));
    }
    if (failure) {
        asio::post(strand_, [this, generation, failure] { FailSend(generation, failure); });
    } else if (wakeStrand) {
        asio::post(strand_, [this, generation] { WriteNext(generation); });
    }
}

std::size_t TcpClient::SendNow(int fd, std::span<const std::uint8_t> bytes, asio::error_code& failure) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) {
            sent += static_cast<std::size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;  // full: the strand waits for room
        } else if (errno != EINTR) {
            failure.assign(errno, asio::error::get_system_category());
            break;
        }
    }
    return sent;
}

void TcpClient::WriteNext(std::uint64_t generation) {
    if (silent_ || generation != generation_ || !socket) return;
    std::shared_ptr<Frame> frame;
    {
        const engine::MutexLock lock(sendMutex_);
        if (outgoing_.empty()) return;
        frame = outgoing_.front();
    }
    // The handler keeps the frame: a close empties the queue while the write may still be cancelling.
    asio::async_write(*socket, asio::buffer(frame->bytes),
                      asio::bind_executor(strand_, [this, generation, frame](const asio::error_code& error,
                                                                             std::size_t /*sent*/) {
                          HandleSend(generation, error);
                      }));
}

void TcpClient::HandleSend(std::uint64_t generation, const asio::error_code& error) {
    if (silent_ || generation != generation_ || !socket) return;
    if (error) {
        FailSend(generation, error);
        return;
    }
    bool more = false;
    {
        const engine::MutexLock lock(sendMutex_);
        if (!outgoing_.empty()) outgoing_.pop_front();
        more = !outgoing_.empty();
    }
    if (more) WriteNext(generation);
}

void TcpClient::FailSend(std::uint64_t generation, const asio::error_code& error) {
    if (silent_ || generation != generation_ || !socket) return;
    Tracer().warn("HandleSend throw exception. exception = {0}", error.message());
    Fail(DisconnectReason::Exception, "HandleSend");
}

// --- Close -----------------------------------------------------------------------------------------------

void TcpClient::Disconnect() {
    if (!IsConnect()) return;
    RunOnStrand([this] {
        // Asked again on the strand: the connection may have ended between the first test and this
        // point.
        if (socket && IsConnect()) Fail(DisconnectReason::Active, "Disconnect");
    });
}

// Closes before it posts, so a handler of the event already gets false from IsConnect.
void TcpClient::Fail(DisconnectReason reason, const std::string& desc) {
    CloseSocket();
    Post(DisconnectMsg(reason, desc));
}

void TcpClient::CloseSocket() {
    if (!socket) return;
    connected_.store(false, std::memory_order_release);
    {
        const engine::MutexLock lock(sendMutex_);
        sendFd_ = -1;
        outgoing_.clear();
    }
    asio::error_code error;
    // A peer that is gone already leaves nothing to shut down.
    socket->shutdown(asio::ip::tcp::socket::shutdown_both, error);
    if (error == asio::error::not_connected) error.clear();
    asio::error_code closing;
    socket->close(closing);
    if (!error) error = closing;
    socket.reset();
    ++generation_;
    bufferStream.Clear();
    if (error) {
        Tracer().warn("init socket throw exception. exception = {0}", error.message());
    } else {
        Tracer().debug("EndConnect.");
    }
}

}  // namespace tessaro::framework::network
