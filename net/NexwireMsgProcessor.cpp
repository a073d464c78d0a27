/*
 * Frames packet bytes for a connection: one side puts a length head before a body, the other
 * checks that head and copies the body out, and a received body is then parsed and handed on to
 * `NexwireClient`. A frame that is not complete yet gives false, whereas an impossible length
 * throws. The one thing shared between calls is the body limit, an atomic that readers consult
 * while another thread may change it.
 */
#include "net/NexwireMsgProcessor.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/BLog.h"
#include "core/LittleEndian.h"
#include "net/NexwireClient.h"
#include "net/Trace.h"
#include "net/netutils/packet.pb.h"
#include "net/tcp/FramingError.h"

namespace bingo {

using tessaro::framework::network::FramingError;

NexwireMsgProcessor& NexwireMsgProcessor::Instance() {
    static NexwireMsgProcessor instance;
    return instance;
}

void NexwireMsgProcessor::ResetForTesting() { Instance().maxFrameBody_ = Const::Default_Max_Frame_Body; }

void NexwireMsgProcessor::SetMaxFrameBody(std::int32_t bytes) {
    if (bytes < Const::Recv_Buffer_Size)
        throw std::invalid_argument("NexwireMsgProcessor: the maximum frame body must be at least " +
                                    std::to_string(Const::Recv_Buffer_Size) + " bytes");
    // Relaxed order is enough: the limit is a lone number and publishes no other data to the
    // readers.
    maxFrameBody_.store(bytes, std::memory_order_relaxed);
}

void NexwireMsgProcessor::WriteSendBytes(std::span<const std::uint8_t> data, ByteStream& stream) {
    // The head stores a signed 32-bit length, so a larger size would not fit; the check comes
    // before the stream is touched. A 300-byte body gets the head 2C 01 00 00.
    if (data.size() > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("NexwireMsgProcessor: a frame body is limited to 2 GiB");
    std::array<std::uint8_t, Const::Head_Size> head{};
    StoreLittleEndian(static_cast<std::int32_t>(data.size()), head);
    stream.SetLength(0);
    stream.Reserve(head.size() + data.size());
    stream.Write(head);
    stream.Write(data);
}

bool NexwireMsgProcessor::ReadMsgHead(ByteStream& stream, std::int32_t& length) {
    if (stream.Remaining() < static_cast<std::size_t>(Const::Head_Size)) return false;
    // A local head: the reader runs for several sockets at once.
    std::array<std::uint8_t, Const::Head_Size> head{};
    stream.Read(head);
    length = LoadLittleEndian<std::int32_t>(head);
    return true;
}

bool NexwireMsgProcessor::ReadRecvBytes(ByteStream& stream, std::vector<std::uint8_t>& msgData) {
    if (stream.Remaining() == 0) return false;
    std::int32_t length = 0;
    if (!ReadMsgHead(stream, length)) {
        BLog::LogFormat("NexwireMsgProcessor::ReadRecvBytes read separator failed, pos={0}, length={1}",
                        stream.Position(), stream.Length());
        return false;
    }
    // Must come before the cast to `size_t`, where -1 would turn into a huge size; the upper limit
    // alone would let it through.
    if (length < 0) throw FramingError("frame length " + std::to_string(length) + " is negative");
    if (length > MaxFrameBody())
        throw FramingError("frame length " + std::to_string(length) + " is above the limit of " +
                           std::to_string(MaxFrameBody()) + " bytes");
    const auto size = static_cast<std::size_t>(length);
    // The head is already read here, so the position stands behind it; reading this frame again
    // has to start from its head.
    if (stream.Remaining() < size) {
        BLog::LogFormat(
            "NexwireMsgProcessor::ReadRecvBytes read content failed, separator={0}, pos={1}, length={2}",
            length, stream.Position(), stream.Length());
        return false;
    }
    const auto body = stream.View().subspan(stream.Position(), size);
    msgData.assign(body.begin(), body.end());
    stream.SetPosition(stream.Position() + size);
    return true;
}

void NexwireMsgProcessor::DispatchMsg(const std::vector<std::uint8_t>& data) {
    netutils::RawPacket packet;
    // A body that does not parse is logged and dropped, and its sequence is not reported as
    // finished.
    if (!packet.ParseFromArray(data.data(), static_cast<int>(data.size()))) {
        Trace::Instance().error("Exception throw :{0} on parsing data",
                                "a frame of " + std::to_string(data.size()) + " bytes is no packet");
        return;
    }
    NexwireClient& client = NexwireClient::Instance();
    for (const netutils::RawAny& any : packet.rawany())
        client.RecvMsg(packet.sequenceid(), any.passthrough(), any.uri(), any.raw());
    // Comes after the loop, so the client has been given the packet's messages before it hears
    // that the sequence ended; a packet without messages still gets this call.
    client.FinishRecvSequence(packet.sequenceid());
}

}  // namespace bingo
