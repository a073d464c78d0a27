#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/tcp/ByteStream.h"

namespace tessaro::framework::network {

// Cuts a connection's byte stream into frames and handles the frames received.
class IMsgProcesser {
public:
    virtual ~IMsgProcesser() = default;

    // Replaces the stream's content with one complete frame carrying `data` (main thread).
    virtual void WriteSendBytes(std::span<const std::uint8_t> data, ByteStream& stream) = 0;
    // One complete frame body from the stream's position into `msgData`; false when no complete frame
    // is there (the position may have moved). Throws `FramingError` when the stream cannot be framed.
    // Runs on the I/O threads, for several connections at once: it keeps no state of its own.
    virtual bool ReadRecvBytes(ByteStream& stream, std::vector<std::uint8_t>& msgData) = 0;
    // Handles one received frame body (main thread).
    virtual void DispatchMsg(const std::vector<std::uint8_t>& data) = 0;

protected:
    IMsgProcesser() = default;
    IMsgProcesser(const IMsgProcesser&) = default;
    IMsgProcesser& operator=(const IMsgProcesser&) = default;
};

}  // namespace tessaro::framework::network
