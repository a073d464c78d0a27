#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "net/tcp/ByteStream.h"
#include "net/tcp/Const.h"
#include "net/tcp/IMsgProcesser.h"

namespace bingo {

// The frames of the packet connection: a four-byte little-endian signed body length, then the body,
// one serialised `RawPacket`. Received packets go to `NexwireClient` message by message, then as a
// finished sequence. A length that is negative or above `MaxFrameBody()` is a `FramingError`, which
// ends the connection. The reader keeps no state: it serves several connections' I/O threads at once.
class NexwireMsgProcessor final : public tessaro::framework::network::IMsgProcesser {
public:
    using ByteStream = tessaro::framework::network::ByteStream;
    using Const = tessaro::framework::network::Const;

    static NexwireMsgProcessor& Instance();
    // Back to the default maximum frame body.
    static void ResetForTesting();

    // At least `Const::Recv_Buffer_Size`, so that frames longer than one receive still assemble
    // (std::invalid_argument below).
    void SetMaxFrameBody(std::int32_t bytes);
    std::int32_t MaxFrameBody() const { return maxFrameBody_.load(std::memory_order_relaxed); }

    void WriteSendBytes(std::span<const std::uint8_t> data, ByteStream& stream) override;
    bool ReadRecvBytes(ByteStream& stream, std::vector<std::uint8_t>& msgData) override;
    void DispatchMsg(const std::vector<std::uint8_t>& data) override;

private:
    NexwireMsgProcessor() = default;
    // The body length of the head at the stream's position, read past; false when fewer than
    // `Head_Size` bytes remain (nothing is read then).
    static bool ReadMsgHead(ByteStream& stream, std::int32_t& length);

    std::atomic<std::int32_t> maxFrameBody_{Const::Default_Max_Frame_Body};
};

}  // namespace bingo
