#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <asio.hpp>

#include "devserver/TcpFault.h"

namespace bingo::devserver {

class TcpPeer;

// One accepted connection of the TCP peer: reads frames, answers them through the peer's rules and
// fault plan, writes one buffer after another. Lives on the peer's I/O thread.
class TcpPeerConnection : public std::enable_shared_from_this<TcpPeerConnection> {
public:
    TcpPeerConnection(asio::ip::tcp::socket socket, TcpPeer& peer);

    void Start();
    void Close();
    // Queued after what is being written.
    void Write(std::vector<std::uint8_t> bytes, bool closeAfter = false);

private:
    struct Out {
        std::vector<std::uint8_t> bytes;
        bool pauseAfter = false;
        bool closeAfter = false;
    };

    void Read();
    // Answers every whole frame received; false when the connection was closed for a bad frame.
    bool CutFrames();
    void Answer(const std::vector<std::uint8_t>& frame, const TcpFault* fault);
    void Queue(Out out);
    void WriteNext();

    asio::ip::tcp::socket socket_;
    asio::steady_timer pause_;
    TcpPeer& peer_;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> pending_;  // received, not yet cut
    std::deque<Out> outgoing_;
    bool writing_ = false;
    std::vector<std::uint8_t> held_;  // answers being joined
    int joinRemaining_ = 0;
};

}  // namespace bingo::devserver
