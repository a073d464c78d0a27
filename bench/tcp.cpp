// The TCP packet stack against plain code doing the same work in the same run. The frame codec
// writes and reads a 64 KiB frame beside a memcpy of the same bytes; round trips go from the packet
// client through the network module and the socket client to the development server's TCP peer and
// back, beside the same frames written and read directly on Asio, for small and for 64 KiB messages.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <asio.hpp>
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "core/framework/FrameworkEntry.h"
#include "devserver/TcpPeer.h"
#include "net/NexwireClient.h"
#include "net/NexwireMsgProcessor.h"
#include "net/NexwireUtil.h"
#include "net/netutils/cmds.pb.h"
#include "net/tcp/ByteStream.h"
#include "net/tcp/NetworkManager.h"

namespace {

using bingo::NexwireClient;
using bingo::NexwireMsgProcessor;
using tessaro::framework::FrameworkEntry;
using tessaro::framework::network::ByteStream;
using tessaro::framework::network::NetworkManager;

constexpr std::size_t kFrameBody = 64 << 10;

// A body that sits 1 KiB into its block. On some processors a copy between two blocks whose distance
// is near a multiple of 4 KiB runs many times slower; where the allocator happens to put the blocks
// must not decide the ratio.
struct Body {
    std::vector<std::uint8_t> block = std::vector<std::uint8_t>(kFrameBody + 2048, 0x5a);
    std::span<const std::uint8_t> bytes() const { return {block.data() + 1024, kFrameBody}; }
};

// The body copied behind a head, as a frame holds it.
void BM_Memcpy(benchmark::State& state) {
    const Body from;
    std::vector<std::uint8_t> to(kFrameBody + 4);
    for (auto _ : state) {
        std::memcpy(to.data() + 4, from.bytes().data(), kFrameBody);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(to.size()));
}

void BM_FrameEncode(benchmark::State& state) {
    const Body body;
    NexwireMsgProcessor& codec = NexwireMsgProcessor::Instance();
    ByteStream stream;
    for (auto _ : state) {
        codec.WriteSendBytes(body.bytes(), stream);
        benchmark::DoNotOptimize(stream.View().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBody + 4));
}

void BM_FrameDecode(benchmark::State& state) {
    NexwireMsgProcessor& codec = NexwireMsgProcessor::Instance();
    ByteStream stream;
    codec.WriteSendBytes(std::vector<std::uint8_t>(kFrameBody, 0x5a), stream);
    std::vector<std::uint8_t> body;
    for (auto _ : state) {
        stream.SetPosition(0);
        benchmark::DoNotOptimize(codec.ReadRecvBytes(stream, body));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBody + 4));
}

netutils::CmdCheckup Message(std::int64_t payload) {
    netutils::CmdCheckup message;
    message.set_code(1);
    message.set_custommeasurements(std::string(static_cast<std::size_t>(payload), '\x5a'));
    return message;
}

// 1,000 round trips through the whole stack, one message in flight at a time, the frame loop spun.
void BM_PacketRoundTrips(benchmark::State& state) {
    bingo::devserver::TcpPeer peer;
    peer.Start();
    bingo::NexwireUtil::Instance().Init();
    NexwireClient& client = NexwireClient::Instance();
    NetworkManager& network = FrameworkEntry::GetModule<NetworkManager>();
    client.AttachTo(network);
    bool connected = false;
    network.onConnectSuccess.AddFunction([&] { connected = true; });
    network.StartTcpConnect("127.0.0.1", peer.Port());
    // Frames back to back, as fast as the loop goes.
    const auto frame = [&] {
        client.Update();
        FrameworkEntry::Update(0, 0);
        FrameworkEntry::LateUpdate();
    };
    while (!connected) frame();
    const netutils::CmdCheckup message = Message(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            bool answered = false;
            client.SendMessage(message, [&](const google::protobuf::Message&) { answered = true; });
            while (!answered) frame();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    FrameworkEntry::ShutDown();
    NexwireClient::ResetForTesting();
}

// The same frames written and read directly on Asio, blocking.
void BM_AsioRoundTrips(benchmark::State& state) {
    bingo::devserver::TcpPeer peer;
    peer.Start();
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(peer.Port())});
    socket.set_option(asio::ip::tcp::no_delay(true));
    netutils::RawPacket packet;
    packet.set_version(1);
    packet.set_sequenceid(1);
    netutils::RawAny* any = packet.add_rawany();
    any->set_uri(netutils::CmdCheckup::descriptor()->full_name());
    any->set_raw(Message(state.range(0)).SerializeAsString());
    any->set_passthrough("0.00:00:01_1");
    const std::vector<std::uint8_t> request = bingo::devserver::TcpPeer::Frame(packet.SerializeAsString());
    std::vector<std::uint8_t> answer;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            asio::write(socket, asio::buffer(request));
            std::uint8_t head[4];
            asio::read(socket, asio::buffer(head));
            std::int32_t length = 0;
            std::memcpy(&length, head, sizeof length);
            answer.resize(static_cast<std::size_t>(length));
            asio::read(socket, asio::buffer(answer));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_FrameEncode);
BENCHMARK(BM_FrameDecode);
BENCHMARK(BM_PacketRoundTrips)->Arg(16)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsioRoundTrips)->Arg(16)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bingo::bench::RunWithRatios(
        argc, argv,
        {{"BM_FrameEncode", "BM_Memcpy", 0.5},
         {"BM_FrameDecode", "BM_Memcpy", 0.5},
         {"BM_PacketRoundTrips/16/real_time", "BM_AsioRoundTrips/16/real_time", 0.8},
         {"BM_PacketRoundTrips/65536/real_time", "BM_AsioRoundTrips/65536/real_time", 0}});
}
