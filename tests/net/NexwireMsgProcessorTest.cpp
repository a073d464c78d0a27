/*
 * Checks the codec that puts frames on a TCP byte stream and takes them off again, and the step
 * that turns a frame's body into client events. A frame is a four-byte little-endian length
 * followed by that many bytes. `ReadRecvBytes` takes one frame per call from the stream's
 * position, and `DispatchMsg` then parses the body as a packet and raises its messages on the
 * client. The codec, client, log and trace are shared instances, so the fixture resets them before
 * and after each test.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "net/NexwireClient.h"
#include "net/NexwireMsgProcessor.h"
#include "net/NexwireUtil.h"
#include "net/Trace.h"
#include "net/netutils/packet.pb.h"
#include "net/tcp/FramingError.h"

namespace bingo {
namespace {

using tessaro::framework::network::ByteStream;
using tessaro::framework::network::Const;
using tessaro::framework::network::FramingError;
using Bytes = std::vector<std::uint8_t>;

// Builds the length by shifts, so the bytes do not depend on the machine's own order. The unsigned
// cast gives negative lengths a defined pattern: -1 becomes four bytes of 0xff.
Bytes Head(std::int32_t length) {
    const auto bits = static_cast<std::uint32_t>(length);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class NexwireMsgProcessorTest : public ::testing::Test {
protected:
    NexwireMsgProcessorTest() {
        BLog::ResetForTesting();
        // Every log line is kept, so the tests can also demand that nothing was logged.
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs_.push_back(text); });
        Trace::ResetForTesting();
        NexwireMsgProcessor::ResetForTesting();
        NexwireClient::ResetForTesting();
    }
    ~NexwireMsgProcessorTest() override {
        // The log callback refers to this fixture, so the log is reset before the fixture goes
        // away.
        BLog::ResetForTesting();
        Trace::ResetForTesting();
        NexwireMsgProcessor::ResetForTesting();
        NexwireClient::ResetForTesting();
    }
    // The stream is left at its start after the append, so reading can begin at once.
    static ByteStream StreamOf(const Bytes& bytes) {
        ByteStream stream;
        stream.Append(bytes);
        return stream;
    }

    NexwireMsgProcessor& codec_ = NexwireMsgProcessor::Instance();
    std::vector<std::string> logs_;
};

TEST_F(NexwireMsgProcessorTest, WritingReplacesTheStreamWithOneLittleEndianFrame) {
    // The old content is longer than the new frame, so bytes left behind would show in the length:
    // 4 for the head plus 300 for the body.
    ByteStream stream = StreamOf(Bytes(1000, 0xee));
    codec_.WriteSendBytes(Bytes(300, 0x11), stream);
    ASSERT_EQ(stream.Length(), 304U);
    // 300 is 0x012c, written with the low byte first.
    EXPECT_EQ(Bytes(stream.View().begin(), stream.View().begin() + 4), (Bytes{0x2c, 0x01, 0x00, 0x00}));
    EXPECT_EQ(stream.View()[4], 0x11);
    EXPECT_EQ(stream.View()[303], 0x11);
}

TEST_F(NexwireMsgProcessorTest, AFrameAndTheStartOfTheNextYieldTheBodyThenWaitForTheHead) {
    ByteStream stream = StreamOf(Concat({Head(3), {1, 2, 3}, {7, 0}}));
    Bytes body;
    ASSERT_TRUE(codec_.ReadRecvBytes(stream, body));
    EXPECT_EQ(body, (Bytes{1, 2, 3}));
    EXPECT_FALSE(codec_.ReadRecvBytes(stream, body));
    // The nine bytes are a head of 4, a body of 3 and 2 of the next head. The second read finds
    // too few for a head and leaves the position at 7, so it can be repeated once more bytes have
    // come.
    EXPECT_EQ(stream.Position(), 7U);
    EXPECT_EQ(logs_, std::vector<std::string>{
                         "NexwireMsgProcessor::ReadRecvBytes read separator failed, pos=7, length=9"});
}

TEST_F(NexwireMsgProcessorTest, AnEmptyFrameIsAFrameAndAnEmptyStreamReadsNothingQuietly) {
    ByteStream stream = StreamOf(Head(0));
    // Starts with a byte in it, to show that a frame of length zero clears the body. The return
    // value, not the size of the body, says whether there was a frame.
    Bytes body{9};
    ASSERT_TRUE(codec_.ReadRecvBytes(stream, body));
    EXPECT_TRUE(body.empty());
    EXPECT_FALSE(codec_.ReadRecvBytes(stream, body));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(NexwireMsgProcessorTest, AShortBodyConsumesTheHeadAndLogsWhatIsMissing) {
    ByteStream stream = StreamOf(Concat({Bytes(5, 0), Head(100), Bytes(60, 0)}));
    stream.SetPosition(5);
    Bytes body;
    EXPECT_FALSE(codec_.ReadRecvBytes(stream, body));
    // Reading starts at 5 and the head takes it to 9, where 100 bytes are wanted and 60 remain.
    // Unlike a short head, a short body leaves the position past the head.
    EXPECT_EQ(stream.Position(), 9U);
    EXPECT_EQ(logs_, std::vector<std::string>{"NexwireMsgProcessor::ReadRecvBytes read content failed, "
                                              "separator=100, pos=9, length=69"});
}

TEST_F(NexwireMsgProcessorTest, LengthsBelowZeroOrAboveTheLimitAreFramingErrors) {
    codec_.SetMaxFrameBody(Const::Recv_Buffer_Size);
    struct Case {
        std::int32_t length;
        bool refused;
    };
    // The limit is inclusive: a length equal to it passes the check and merely reads false, as
    // only ten bytes follow. One more, or anything negative, throws before the missing body
    // matters.
    for (const Case& c : {Case{-1, true}, Case{INT32_MIN, true}, Case{Const::Recv_Buffer_Size + 1, true},
                          Case{INT32_MAX, true}, Case{Const::Recv_Buffer_Size, false}}) {
        ByteStream stream = StreamOf(Concat({Head(c.length), Bytes(10, 0)}));
        Bytes body;
        if (c.refused) {
            EXPECT_THROW(codec_.ReadRecvBytes(stream, body), FramingError) << c.length;
        } else {
            EXPECT_FALSE(codec_.ReadRecvBytes(stream, body)) << c.length;
        }
    }
    // The receive buffer's size is the lowest limit accepted, and a refused value leaves the old
    // one in force.
    EXPECT_THROW(codec_.SetMaxFrameBody(Const::Recv_Buffer_Size - 1), std::invalid_argument);
    EXPECT_EQ(codec_.MaxFrameBody(), Const::Recv_Buffer_Size);
}

TEST_F(NexwireMsgProcessorTest, DispatchHandsEveryMessageToTheClientThenFinishesEvenAnEmptyPacket) {
    NexwireClient& client = NexwireClient::Instance();
    std::vector<std::string> seen;
    client.Evt_RecvMsg.AddFunction(
        [&](std::int32_t seq, const std::string& token, const std::string& uri, const std::string&) {
            seen.push_back(std::to_string(seq) + " " + token + " " + uri);
        });
    client.Evt_RecvPackFinish.AddFunction(
        [&](std::int32_t seq) { seen.push_back("finish " + std::to_string(seq)); });

    netutils::RawPacket packet;
    packet.set_sequenceid(7);
    for (const char* uri : {"a.One", "a.Two"}) {
        netutils::RawAny* any = packet.add_rawany();
        any->set_uri(uri);
        // Token and name differ, so swapped arguments would show up in the recorded text.
        any->set_passthrough(std::string("t-") + uri);
    }
    const std::string bytes = packet.SerializeAsString();
    // Takes the body alone, without the length head.
    codec_.DispatchMsg(Bytes(bytes.begin(), bytes.end()));
    netutils::RawPacket empty;
    empty.set_sequenceid(8);
    const std::string emptyBytes = empty.SerializeAsString();
    codec_.DispatchMsg(Bytes(emptyBytes.begin(), emptyBytes.end()));

    EXPECT_EQ(seen, (std::vector<std::string>{"7 t-a.One a.One", "7 t-a.Two a.Two", "finish 7", "finish 8"}));
}

TEST_F(NexwireMsgProcessorTest, AFrameThatIsNoPacketIsTracedAndDispatchesNothing) {
    int finished = 0;
    NexwireClient::Instance().Evt_RecvPackFinish.AddFunction([&](std::int32_t) { ++finished; });
    // In each of these bytes the top bit says that more follow, so the first field tag never ends
    // and the parse fails. The error goes to the trace and does not reach the caller.
    codec_.DispatchMsg(Bytes{0xff, 0xff, 0xff});
    std::vector<std::string> traced;
    Trace::Instance().update([&](auto, auto, const std::string& text, auto&&...) { traced.push_back(text); });
    EXPECT_EQ(finished, 0);
    ASSERT_EQ(traced.size(), 1U);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The text in between is left open.
    EXPECT_EQ(traced[0].rfind("Exception throw :", 0), 0U) << traced[0];
    EXPECT_NE(traced[0].find(" on parsing data"), std::string::npos);
}

}  // namespace
}  // namespace bingo
