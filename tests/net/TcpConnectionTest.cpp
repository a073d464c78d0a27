/*
 * Runs the network module and packet client over a loopback TCP connection to an in-process peer,
 * covering framing, queueing, batching, resending and the ways a connection ends. A test connects,
 * optionally plans a fault on the peer, sends messages and pumps frames until a condition holds.
 * It then compares three records: the connection events in events_, the answers passed to message
 * handlers, and the packets the peer received. Since I/O happens on other threads, results are
 * waited for with bounded pumping and not expected straight after a call.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "core/framework/FrameworkEntry.h"
#include "devserver/TcpPeer.h"
#include "net/NexwireClient.h"
#include "net/NexwireMsgProcessor.h"
#include "net/NexwireUtil.h"
#include "net/Trace.h"
#include "net/netutils/cmds.pb.h"
#include "net/netutils/common.pb.h"
#include "net/tcp/NetworkManager.h"

namespace bingo {
namespace {

using devserver::TcpFault;
using devserver::TcpPeer;
using tessaro::framework::FrameworkEntry;
using tessaro::framework::network::NetworkManager;
using namespace std::chrono_literals;

// The peer's answer carries the same timestamp back, so the stamp tells which ping an answer
// belongs to.
netutils::Ping Ping(std::int64_t stamp) {
    netutils::Ping ping;
    ping.set_timestamp(stamp);
    return ping;
}

// A packet without messages; the sequence id is all the ordering test needs to recognise it at the
// peer.
std::vector<std::uint8_t> PacketBytes(std::int32_t seq) {
    netutils::RawPacket packet;
    packet.set_version(1);
    packet.set_sequenceid(seq);
    const std::string bytes = packet.SerializeAsString();
    return {bytes.begin(), bytes.end()};
}

// The network module and the packet client against the development server's TCP peer, pumped frame
// by frame as the game module does.
class TcpConnectionTest : public ::testing::Test {
protected:
    TcpConnectionTest() {
        // State left by an earlier test is cleared before anything is initialised or attached; the
        // peer is started here so that Port() is usable in Connect.
        Reset();
        NexwireUtil::Instance().Init();
        peer_.Start();
        client().AttachTo(network());
        network().onConnectSuccess.AddFunction([this] { events_.push_back("connected"); });
        network().onConnectFailed.AddFunction([this] { events_.push_back("failed"); });
        network().onDisconnect.AddFunction([this](const std::string& desc) { events_.push_back(desc); });
    }
    ~TcpConnectionTest() override {
        // The event handlers capture this fixture, so the framework is reset while events_ still
        // exists, and before the peer stops.
        FrameworkEntry::ResetForTesting();
        peer_.Stop();
        Reset();
    }
    static void Reset() {
        FrameworkEntry::ResetForTesting();
        NexwireClient::ResetForTesting();
        NexwireMsgProcessor::ResetForTesting();
        NexwireUtil::ResetForTesting();
        Trace::ResetForTesting();
        BLog::ResetForTesting();
    }
    static NetworkManager& network() { return FrameworkEntry::GetModule<NetworkManager>(); }
    static NexwireClient& client() { return NexwireClient::Instance(); }

    // One frame of the game module. The trace is left undrained so that tests can read it.
    void Frame() {
        client().Update();
        FrameworkEntry::Update(0.02F, 0.02F);
    }
    // Frames until `done` holds, with a short wait for the I/O threads between them; bounded.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        // The condition is tested after a frame, so at least one frame runs even if it already
        // holds. With the 1 ms sleep, the default 5000 frames give up after no less than about
        // five seconds.
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    void Pump(int frames) {
        // The predicate never holds, so exactly `frames` frames run; the false result is expected
        // and dropped.
        PumpUntil([] { return false; }, frames);
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events_.begin(), events_.end(), event));
    }
    bool Connect() {
        network().StartTcpConnect("127.0.0.1", peer_.Port());
        // Waits for exactly one "connected" in events_. A test that connects again through this
        // helper must clear events_ first, or the count would reach two and the wait would run
        // out.
        return PumpUntil([&] { return Count("connected") == 1; });
    }
    std::vector<std::string> Traced() {
        std::vector<std::string> lines;
        // Reading empties the queue, so a second call returns only what was traced since the
        // first.
        Trace::Instance().update(
            [&](auto, auto, const std::string& text, auto&&...) { lines.push_back(text); });
        return lines;
    }
    // A ping whose answer's timestamp is appended to `answers`.
    void SendPing(std::int64_t stamp, std::vector<std::int64_t>& answers) {
        // The handler keeps a reference to `answers`, which must outlive the wait for the answer.
        // An answer of another type makes the reference dynamic_cast throw std::bad_cast.
        client().SendMessage(Ping(stamp), [&answers](const google::protobuf::Message& answer) {
            answers.push_back(dynamic_cast<const netutils::PingAck&>(answer).timestamp());
        });
    }

    TcpPeer peer_;
    std::vector<std::string> events_;
};

TEST_F(TcpConnectionTest, AMessageGoesOutAsOneFrameAndItsAnswerComesBackToItsHandler) {
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(network().Client()->IsConnect());
    std::vector<std::int64_t> answers;
    SendPing(42, answers);
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::int64_t>{42});
    ASSERT_EQ(peer_.ReceivedCount(), 1U);
    // The uri is the protobuf full name of the message, the same form that AddReSendName takes
    // below.
    EXPECT_EQ(peer_.Received()[0].rawany(0).uri(), "netutils.Ping");
    EXPECT_EQ(client().BatchRecords(), 0U);
    EXPECT_EQ(events_, std::vector<std::string>{"connected"});
}

TEST_F(TcpConnectionTest, QueuedMessagesWaitForAConnectionThenLeaveOnePerFrameInOrder) {
    // Sent before any connection exists; the three frames that follow must neither drop nor send
    // them.
    for (std::int32_t seq = 1; seq <= 5; ++seq) network().SendMessage(PacketBytes(seq), "m");
    Pump(3);
    EXPECT_EQ(network().QueuedSends(), 5U);
    network().StartTcpConnect("127.0.0.1", peer_.Port());
    std::size_t last = network().QueuedSends();
    ASSERT_TRUE(PumpUntil([&] {
        const std::size_t now = network().QueuedSends();
        // Both values are unsigned: going from 5 to 4 gives 1 and passes, 5 to 3 gives 2 and
        // fails, and a queue that grew would wrap to a huge number and fail too.
        EXPECT_LE(last - now, 1U);
        last = now;
        return now == 0;
    }));
    // An empty queue only means the packets were handed over, so their arrival at the peer is
    // waited for separately.
    ASSERT_TRUE(PumpUntil([&] { return peer_.ReceivedCount() == 5; }));
    const auto received = peer_.Received();
    for (std::int32_t seq = 1; seq <= 5; ++seq) EXPECT_EQ(received[seq - 1].sequenceid(), seq);
}

TEST_F(TcpConnectionTest, BatchModeCarriesSeveralMessagesInOnePacket) {
    // Batching is set to three before connecting, so the three pings below share one packet and
    // the peer counts one arrival with three entries.
    client().Init(true, 3);
    ASSERT_TRUE(Connect());
    std::vector<std::int64_t> answers;
    for (int stamp = 1; stamp <= 3; ++stamp) SendPing(stamp, answers);
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<std::int64_t>{1, 2, 3}));
    ASSERT_EQ(peer_.ReceivedCount(), 1U);
    EXPECT_EQ(peer_.Received()[0].rawany_size(), 3);
}

TEST_F(TcpConnectionTest, AKeptPacketWhoseAnswerWasLostIsSentAgainAndAnsweredOnce) {
    // The name is registered before the ping is sent, so that its packet is kept until an answer
    // arrives.
    client().AddReSendName("netutils.Ping");
    ASSERT_TRUE(Connect());
    // The peer takes the packet in but does not answer it, which stands in for a lost answer.
    peer_.Plan(TcpFault::Stall());
    std::vector<std::int64_t> answers;
    SendPing(7, answers);
    ASSERT_TRUE(PumpUntil([&] { return peer_.ReceivedCount() == 1; }));
    // The packet has already arrived, so these frames give an unexpected answer time to show up.
    Pump(20);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client().NoRespMessages(), 1U);

    client().ReSendAllNoRespMessage();
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
    const auto received = peer_.Received();
    ASSERT_EQ(received.size(), 2U);
    // The resend is byte for byte the first packet, sequence id included, not a newly built one.
    EXPECT_EQ(received[0].SerializeAsString(), received[1].SerializeAsString());
    EXPECT_EQ(answers, std::vector<std::int64_t>{7});
    EXPECT_EQ(client().NoRespMessages(), 0U);
}

TEST_F(TcpConnectionTest, AnswersSplitAcrossReadsOrJoinedInOneReadAllArriveInOrder) {
    struct Case {
        const char* name;
        TcpFault fault;
        int messages;
    };
    // Split cuts the answers into small pieces and Join merges several into one read. The joined
    // cases send as many pings as the join count: Join(3) goes with three messages.
    for (const Case& c :
         {Case{"one byte at a time", TcpFault::Split(1), 2},
          Case{"head split from body", TcpFault::Split(3), 2},
          Case{"three in one read", TcpFault::Join(3), 3}, Case{"five in one read", TcpFault::Join(5), 5}}) {
        SCOPED_TRACE(c.name);
        events_.clear();
        ASSERT_TRUE(Connect());
        peer_.Plan(c.fault);
        std::vector<std::int64_t> answers;
        std::vector<std::int64_t> expected;
        for (int stamp = 1; stamp <= c.messages; ++stamp) {
            SendPing(stamp, answers);
            expected.push_back(stamp);
        }
        ASSERT_TRUE(PumpUntil([&] { return answers.size() == expected.size(); }));
        EXPECT_EQ(answers, expected);
        EXPECT_EQ(events_, std::vector<std::string>{"connected"});
        // The extra frame delivers this case's disconnect event now; otherwise it could land in
        // the next case's list after the clear.
        network().Disconnect();
        Frame();
    }
}

TEST_F(TcpConnectionTest, AFrameLongerThanOneReceiveIsAssembledWhole) {
    ASSERT_TRUE(Connect());
    netutils::CmdCheckup big;
    big.set_custommeasurements(std::string(200 << 10, '\x5a'));
    // Zero marks "not answered yet", which works because the expected size, 200 << 10 = 204800
    // bytes, is not zero.
    std::size_t answered = 0;
    client().SendMessage(big, [&](const google::protobuf::Message& answer) {
        answered = dynamic_cast<const netutils::CmdCheckup&>(answer).custommeasurements().size();
    });
    ASSERT_TRUE(PumpUntil([&] { return answered != 0; }));
    EXPECT_EQ(answered, 200U << 10);
}

TEST_F(TcpConnectionTest, ABadFrameEndsTheConnectionOnceWithTheReceiveReason) {
    struct Case {
        const char* name;
        TcpFault fault;
        std::string desc;
        bool traced;
    };
    // An impossible length is reported as an exception and traced; a peer that closes halfway
    // through a frame is a passive end and leaves no warning.
    for (const Case& c :
         {Case{"negative length", TcpFault::Negative(), "Type=Exception, Desc=HandleReceive2", true},
          Case{"length above the limit", TcpFault::Oversized(), "Type=Exception, Desc=HandleReceive2", true},
          Case{"closed mid-frame", TcpFault::CloseMidFrame(), "Type=Passive, Desc=HandleReceive1", false}}) {
        SCOPED_TRACE(c.name);
        // Both records start empty: Connect counts events from zero, and a warning left from an
        // earlier case would be taken for this one's.
        events_.clear();
        (void)Traced();
        ASSERT_TRUE(Connect());
        peer_.Plan(c.fault);
        std::vector<std::int64_t> answers;
        SendPing(1, answers);
        ASSERT_TRUE(PumpUntil([&] { return events_.size() == 2; }));
        EXPECT_FALSE(network().Client()->IsConnect());
        // Closed already: a later disconnect posts nothing more.
        network().Client()->Disconnect();
        // Gives a second disconnect event time to appear before the exact list is compared.
        Pump(10);
        EXPECT_EQ(events_, (std::vector<std::string>{"connected", c.desc}));
        EXPECT_TRUE(answers.empty());
        const auto lines = Traced();
        // rfind at position 0 is a starts-with test, so the prefix has to match the traced text
        // letter for letter.
        const bool warned = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("recevie message throw exception. exception = frame length", 0) == 0;
        });
        EXPECT_EQ(warned, c.traced);
    }
}

TEST_F(TcpConnectionTest, APeerThatClosesAtOnceIsAPassiveDisconnect) {
    peer_.CloseNextConnections(1);
    network().StartTcpConnect("127.0.0.1", peer_.Port());
    // The connection still counts as made, so two events are expected, in this order.
    ASSERT_TRUE(PumpUntil([&] { return events_.size() == 2; }));
    EXPECT_EQ(events_, (std::vector<std::string>{"connected", "Type=Passive, Desc=HandleReceive1"}));
}

TEST_F(TcpConnectionTest, DisconnectIsActiveOnceAndForgetsTheClient) {
    ASSERT_TRUE(Connect());
    network().Disconnect();
    EXPECT_EQ(network().Client(), nullptr);
    // The client is already gone, so a repeated call must be harmless and add no second event.
    network().Disconnect();
    Pump(3);
    EXPECT_EQ(events_, (std::vector<std::string>{"connected", "Type=Active, Desc=Disconnect"}));
}

TEST_F(TcpConnectionTest, AConnectThatCannotBeMadeFailsInALaterFrame) {
    // Starting and stopping a spare peer yields a port on which nothing listens any more, so
    // connecting to it is refused.
    TcpPeer closed;
    closed.Start();
    const int refusedPort = closed.Port();
    closed.Stop();
    struct Case {
        const char* host;
        int port;
    };
    // Three ways to fail: no host, a refused port, and a port above the TCP maximum of 65535.
    for (const Case& c : {Case{"", 80}, Case{"127.0.0.1", refusedPort}, Case{"127.0.0.1", 70'000}}) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        events_.clear();
        network().StartTcpConnect(c.host, c.port);
        ASSERT_TRUE(PumpUntil([&] { return !events_.empty(); }));
        // Never connected: nothing to disconnect.
        network().Client()->Disconnect();
        Pump(3);
        EXPECT_EQ(events_, std::vector<std::string>{"failed"});
    }
}

TEST_F(TcpConnectionTest, ANewConnectCutsTheOldClientSilently) {
    ASSERT_TRUE(Connect());
    // No Disconnect comes first: replacing the client must not post an event for the old
    // connection, though the peer accepts both.
    network().StartTcpConnect("127.0.0.1", peer_.Port());
    ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 2; }));
    Pump(10);
    EXPECT_EQ(events_, (std::vector<std::string>{"connected", "connected"}));
    EXPECT_EQ(peer_.Accepted(), 2);
}

TEST_F(TcpConnectionTest, ShuttingDownWithTrafficInFlightLeavesNothingRunning) {
    ASSERT_TRUE(Connect());
    netutils::CmdCheckup big;
    big.set_custommeasurements(std::string(64 << 10, '\x33'));
    // Twenty messages against ten frames: with at most one queued packet leaving per frame,
    // shutdown comes while sends are still pending.
    for (int i = 0; i < 20; ++i) client().SendMessage(big, [](const google::protobuf::Message&) {});
    for (int i = 0; i < 10; ++i) Frame();
    // Called while the peer still runs, so the event list shows that shutting down posts no
    // disconnect.
    FrameworkEntry::ShutDown();
    EXPECT_EQ(events_, std::vector<std::string>{"connected"});
}

TEST_F(TcpConnectionTest, TheLateFrameStepDrainsTheTrace) {
    ASSERT_TRUE(Connect());
    // Frame leaves the trace alone, so the entries made while connecting are still queued here.
    EXPECT_GT(Trace::Instance().QueuedCount(), 0U);
    FrameworkEntry::LateUpdate();
    EXPECT_EQ(Trace::Instance().QueuedCount(), 0U);
}

}  // namespace
}  // namespace bingo
