// The TCP frame reader over a received byte stream taken in pieces, as the socket's reads hand it
// over, and every whole frame dispatched as a packet.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "net/NexwireMsgProcessor.h"
#include "net/NexwireUtil.h"
#include "net/tcp/ByteStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        bingo::NexwireUtil::Instance().Init();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    bingo::NexwireMsgProcessor& codec = bingo::NexwireMsgProcessor::Instance();
    tessaro::framework::network::ByteStream stream;
    // The first byte picks the read size, so that frames split across reads are covered.
    const std::size_t piece = 1 + data[0] % 64;
    const auto input = bingo::fuzz::Bytes(data + 1, size - 1);
    bingo::fuzz::Expect([&] {
        for (std::size_t at = 0; at < input.size(); at += piece) {
            stream.Append(input.subspan(at, std::min(piece, input.size() - at)));
            std::size_t start = stream.Position();
            std::vector<std::uint8_t> body;
            while (codec.ReadRecvBytes(stream, body)) {
                codec.DispatchMsg(body);
                start = stream.Position();
            }
            stream.SetPosition(start);
        }
    });
    return 0;
}
