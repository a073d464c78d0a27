#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <asio.hpp>
#include <gtest/gtest.h>

#include "core/BLog.h"
#include "net/NexwireMsgProcessor.h"
#include "net/Trace.h"
#include "net/tcp/LockedQueue.h"
#include "net/tcp/TcpClient.h"

namespace bingo {
namespace {

using tessaro::framework::network::ConnectMsg;
using tessaro::framework::network::DisconnectMsg;
using tessaro::framework::network::DisconnectReason;
using tessaro::framework::network::LockedQueue;
using tessaro::framework::network::MsgData;
using tessaro::framework::network::OptionMsg;
using tessaro::framework::network::TcpClient;
using namespace std::chrono_literals;

std::vector<std::uint8_t> Body(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> body(size);
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<std::uint8_t>(seed + i * 7);
    return body;
}

// A peer of the test's own on 127.0.0.1 that reads only when the test says so, so that the socket
// client meets a full send buffer.
class HeldPeer {
public:
    HeldPeer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {}
    int Port() const { return acceptor_.local_endpoint().port(); }
    void Accept() { acceptor_.accept(socket_); }
    // The next frame's body, read with blocking reads.
    std::vector<std::uint8_t> ReadFrame() {
        std::uint8_t head[4];
        asio::read(socket_, asio::buffer(head));
        std::int32_t length = 0;
        std::memcpy(&length, head, sizeof length);
        std::vector<std::uint8_t> body(static_cast<std::size_t>(length));
        asio::read(socket_, asio::buffer(body));
        return body;
    }
    // Ends the connection with a reset rather than an orderly close.
    void Reset() {
        socket_.set_option(asio::socket_base::linger(true, 0));
        socket_.close();
    }

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket socket_{io_};
};

// The socket client on its own, framing with the packet codec, its events collected as the network
// module collects them.
class TcpClientTest : public ::testing::Test {
protected:
    TcpClientTest() {
        client_.PostOptionMsgEvent = [this](OptionMsg msg) { events_.Push(std::move(msg)); };
        client_.PostMsgEvent = [](const std::vector<std::uint8_t>&) {};
        client_.SetMsgProcesser(&NexwireMsgProcessor::Instance());
    }
    ~TcpClientTest() override {
        Trace::ResetForTesting();
        BLog::ResetForTesting();
    }

    void Connect() {
        client_.Connect("127.0.0.1", peer_.Port());
        peer_.Accept();
        const std::optional<OptionMsg> event = NextEvent();
        ASSERT_TRUE(event.has_value());
        ASSERT_TRUE(std::holds_alternative<ConnectMsg>(*event));
        ASSERT_TRUE(std::get<ConnectMsg>(*event).Success);
    }
    // The next connection event, waited for within a bound.
    std::optional<OptionMsg> NextEvent() {
        for (int i = 0; i < 5000; ++i) {
            if (std::optional<OptionMsg> event = events_.TryPop()) return event;
            std::this_thread::sleep_for(1ms);
        }
        return std::nullopt;
    }

    HeldPeer peer_;
    LockedQueue<OptionMsg> events_;
    TcpClient client_;
};

TEST_F(TcpClientTest, FramesTheSocketCannotTakeAtOnceFollowInOrderBehindWhatLeftAlready) {
    Connect();
    // The first frame is far larger than a socket's buffers, so most of it waits for the peer to
    // read; the ones after it must not overtake it.
    const std::vector<std::vector<std::uint8_t>> bodies = {
        Body(16 << 20, 1), Body(16, 2), Body(64 << 10, 3), Body(1, 4), Body(3 << 20, 5), Body(16, 6),
    };
    for (const auto& body : bodies) client_.SendMessage(MsgData{body, ""});
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(peer_.ReadFrame(), bodies[i]) << "frame " << i;
    }
    // Once the queue has drained, a send goes out at once again.
    client_.SendMessage(MsgData{Body(16, 7), ""});
    EXPECT_EQ(peer_.ReadFrame(), Body(16, 7));
    EXPECT_FALSE(events_.TryPop().has_value());
}

TEST_F(TcpClientTest, APeerThatResetsEndsTheConnectionWithOneExceptionWhateverNoticesItFirst) {
    Connect();
    peer_.Reset();
    // Whether the receive or a send meets the reset first, one cause is reported, once.
    std::optional<OptionMsg> event;
    for (int i = 0; i < 5000 && !event; ++i) {
        client_.SendMessage(MsgData{Body(16, 1), ""});
        event = events_.TryPop();
        if (!event) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(event.has_value());
    ASSERT_TRUE(std::holds_alternative<DisconnectMsg>(*event));
    const DisconnectMsg& disconnect = std::get<DisconnectMsg>(*event);
    EXPECT_EQ(disconnect.Reason, DisconnectReason::Exception);
    EXPECT_TRUE(disconnect.Desc == "Type=Exception, Desc=HandleSend" ||
                disconnect.Desc == "Type=Exception, Desc=HandleReceive2")
        << disconnect.Desc;
    EXPECT_FALSE(client_.IsConnected());

    client_.SendMessage(MsgData{Body(16, 2), ""});
    client_.Disconnect();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(events_.TryPop().has_value());
}

}  // namespace
}  // namespace bingo
