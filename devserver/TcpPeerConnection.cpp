/*
 * Turns the byte stream of one socket into packets and sends the answers back through a single
 * write queue. Read appends each chunk to pending_, CutFrames takes whole frames out of it, and
 * Answer applies the fault before handing buffers to Queue. WriteNext sends one buffer at a time
 * and starts the next from its completion handler. Everything runs on the peer's I/O thread
 * without locks, and each handler holds a shared pointer that keeps the connection alive until it
 * has run.
 */
#include "devserver/TcpPeerConnection.h"

#include <chrono>
#include <span>
#include <string>
#include <utility>

#include "core/LittleEndian.h"
#include "devserver/TcpPeer.h"

namespace bingo::devserver {

namespace {
constexpr std::size_t kHead = 4;
// Long enough for the client to take each piece in a read of its own.
constexpr auto kSplitPause = std::chrono::milliseconds(2);
}  // namespace

// The timer takes its executor from socket_, which works because socket_ is declared, and so
// initialised, first. The 64 KiB buffer limits one read, not a frame, as longer frames gather in
// pending_.
TcpPeerConnection::TcpPeerConnection(asio::ip::tcp::socket socket, TcpPeer& peer)
    : socket_(std::move(socket)), pause_(socket_.get_executor()), peer_(peer), buffer_(64 << 10) {}

void TcpPeerConnection::Start() {
    asio::error_code ignored;
    // Turns off the merging of small writes, which would otherwise undo the pieces of a split
    // frame.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    Read();
}

void TcpPeerConnection::Close() {
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    pause_.cancel();
}

void TcpPeerConnection::Read() {
    socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](const asio::error_code& error,
                                                                               std::size_t received) {
        if (error) {
            self->Close();
            return;
        }
        self->pending_.insert(self->pending_.end(), self->buffer_.begin(),
                              self->buffer_.begin() + static_cast<std::ptrdiff_t>(received));
        // The next read starts only after the chunk was copied and cut, so buffer_ is never
        // overwritten while in use.
        if (self->CutFrames()) self->Read();
    });
}

bool TcpPeerConnection::CutFrames() {
    std::size_t at = 0;
    while (pending_.size() - at >= kHead) {
        const auto length =
            LoadLittleEndian<std::int32_t>(std::span<const std::uint8_t>(pending_).subspan(at));
        if (length < 0 || length > TcpPeer::kMaxFrameBody) {
            Close();
            return false;
        }
        // The frame is incomplete, so its bytes wait for the next read. With 10 bytes pending and
        // a length of 8, only 6 body bytes are there.
        if (pending_.size() - at - kHead < static_cast<std::size_t>(length)) break;
        const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(at + kHead);
        const std::vector<std::uint8_t> body(begin, begin + length);
        at += kHead + static_cast<std::size_t>(length);
        netutils::RawPacket packet;
        if (!packet.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
            Close();
            return false;
        }
        // Recorded before the fault is applied, so a request whose answer is stalled still counts
        // as received.
        peer_.Record(packet);
        const std::optional<TcpFault> fault = peer_.TakeFault();
        Answer(TcpPeer::Frame(TcpPeer::Answer(packet).SerializeAsString()), fault ? &*fault : nullptr);
        if (!socket_.is_open()) return false;
    }
    // Consumed frames are dropped in one step after the loop, which leaves a partial frame at the
    // front for the next chunk.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void TcpPeerConnection::Answer(const std::vector<std::uint8_t>& frame, const TcpFault* fault) {
    // A join in progress takes in this frame whole. With Join(3) the first frame sets the counter
    // to 2, and the third brings it to 0 and sends all three in one buffer.
    if (joinRemaining_ > 0) {
        held_.insert(held_.end(), frame.begin(), frame.end());
        if (--joinRemaining_ == 0) Queue({std::exchange(held_, {})});
        return;
    }
    if (fault == nullptr) {
        Queue({frame});
        return;
    }
    switch (fault->kind) {
        case TcpFault::Kind::Split:
            // A frame of 10 bytes in pieces of 4 goes out as 4, 4 and 2, each followed by the
            // pause.
            for (std::size_t at = 0; at < frame.size(); at += fault->bytes) {
                const std::size_t end = std::min(frame.size(), at + fault->bytes);
                Queue({std::vector<std::uint8_t>(frame.begin() + static_cast<std::ptrdiff_t>(at),
                                                 frame.begin() + static_cast<std::ptrdiff_t>(end)),
                       true});
            }
            return;
        case TcpFault::Kind::Join:
            held_ = frame;
            joinRemaining_ = fault->frames - 1;
            // A join of one frame has nothing to wait for and goes out at once.
            if (joinRemaining_ <= 0) Queue({std::exchange(held_, {})});
            return;
        case TcpFault::Kind::Oversized:
        case TcpFault::Kind::Negative: {
            std::vector<std::uint8_t> head(kHead);
            StoreLittleEndian<std::int32_t>(fault->kind == TcpFault::Kind::Negative ? -1 : INT32_MAX, head);
            // Only the head is replaced; the real body still follows it.
            head.insert(head.end(), frame.begin() + kHead, frame.end());
            Queue({std::move(head)});
            return;
        }
        case TcpFault::Kind::Stall:
            return;
        case TcpFault::Kind::CloseMidFrame:
            // With a body of 11 bytes this sends the head and 5 of them, 9 bytes in all, and
            // closes once they are written.
            Queue({std::vector<std::uint8_t>(
                       frame.begin(),
                       frame.begin() + static_cast<std::ptrdiff_t>(kHead + (frame.size() - kHead) / 2)),
                   false, true});
            return;
    }
}

void TcpPeerConnection::Write(std::vector<std::uint8_t> bytes, bool closeAfter) {
    Queue({std::move(bytes), false, closeAfter});
}

void TcpPeerConnection::Queue(Out out) {
    outgoing_.push_back(std::move(out));
    // Two overlapping async_write calls could mix their bytes on the socket, so a new buffer only
    // waits in the queue while writing_ is set.
    if (!writing_) WriteNext();
}

void TcpPeerConnection::WriteNext() {
    if (outgoing_.empty() || !socket_.is_open()) {
        writing_ = false;
        return;
    }
    writing_ = true;
    // asio does not copy the bytes, so the buffer stays at the front of the queue until the
    // handler runs. Appending to a deque leaves that element in place.
    asio::async_write(socket_, asio::buffer(outgoing_.front().bytes),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t /*sent*/) {
                          if (error) {
                              self->Close();
                              return;
                          }
                          const Out done = std::move(self->outgoing_.front());
                          self->outgoing_.pop_front();
                          if (done.closeAfter) {
                              self->Close();
                              return;
                          }
                          if (!done.pauseAfter) {
                              self->WriteNext();
                              return;
                          }
                          // writing_ stays true during the pause, so an answer queued meanwhile
                          // cannot slip in between two pieces.
                          self->pause_.expires_after(kSplitPause);
                          self->pause_.async_wait([self](const asio::error_code& waited) {
                              // Close cancels the timer, which arrives here as an error and ends
                              // the chain of writes.
                              if (!waited) self->WriteNext();
                          });
                      });
}

}  // namespace bingo::devserver
