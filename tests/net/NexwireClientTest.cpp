/*
 * Checks how NexwireClient packs messages, dispatches answers and keeps packets for sending again,
 * with no connection involved. The frame sink set in the fixture parses each outgoing body into
 * sent_, and tests play the peer by calling RecvMsg and FinishRecvSequence. Messages are queued by
 * SendMessage and leave on Update, so a test must call Update before it reads sent_. The client,
 * the packet utilities, the trace and the log are process-wide, and the fixture resets them before
 * and after each test.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "net/NexwireClient.h"
#include "net/NexwireUtil.h"
#include "net/Trace.h"
#include "net/netutils/common.pb.h"
#include "net/netutils/packet.pb.h"
#include "schema/sample.pb.h"

namespace bingo {
namespace {

netutils::Ping Ping(std::int64_t stamp) {
    netutils::Ping ping;
    ping.set_timestamp(stamp);
    return ping;
}

std::string PingName() { return netutils::Ping::descriptor()->full_name(); }

class NexwireClientTest : public ::testing::Test {
protected:
    // The statics are reset before anything is hooked up, because a later reset would remove the
    // sink and the listeners. Events go to one list in order, so tests can count messages and
    // updates separately.
    NexwireClientTest() {
        BLog::ResetForTesting();
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs_.push_back(text); });
        Trace::ResetForTesting();
        NexwireUtil::ResetForTesting();
        NexwireUtil::Instance().Init();
        NexwireClient::ResetForTesting();
        client().SetFrameSink([this](const std::vector<std::uint8_t>& body, const std::string& url) {
            netutils::RawPacket packet;
            EXPECT_TRUE(packet.ParseFromArray(body.data(), static_cast<int>(body.size())));
            sent_.push_back(packet);
            urls_.push_back(url);
        });
        client().Evt_RecvMsg.AddFunction(
            [this](std::int32_t seq, const std::string&, const std::string& uri, const std::string&) {
                events_.push_back("msg " + uri + " " + std::to_string(seq));
            });
        client().Evt_Update.AddFunction([this] { events_.push_back("update"); });
    }
    // The sink, the event listeners and the log callback all capture this fixture, so they are
    // dropped before its members are destroyed.
    ~NexwireClientTest() override {
        NexwireClient::ResetForTesting();
        NexwireUtil::ResetForTesting();
        BLog::ResetForTesting();
        Trace::ResetForTesting();
    }
    static NexwireClient& client() { return NexwireClient::Instance(); }

    // The peer's answer to `request`, message by message, as the frame codec hands it over.
    static void Answer(const netutils::RawPacket& request, const std::string& uri = "") {
        // One acknowledgement is sent for each carried message, with that message's passthrough,
        // which is how the client finds its one-shot handler. Finishing the sequence afterwards
        // tells the client that the packet is fully answered.
        for (const netutils::RawAny& any : request.rawany()) {
            netutils::PingAck ack;
            client().RecvMsg(request.sequenceid(), any.passthrough(),
                             uri.empty() ? netutils::PingAck::descriptor()->full_name() : uri,
                             ack.SerializeAsString());
        }
        client().FinishRecvSequence(request.sequenceid());
    }
    bool Logged(const std::string& text) const {
        // Matches a part of any line logged since the fixture was built, so a negative check
        // covers the whole test so far.
        return std::any_of(logs_.begin(), logs_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<netutils::RawPacket> sent_;
    std::vector<std::string> urls_;
    std::vector<std::string> events_;
    std::vector<std::string> logs_;
};

TEST_F(NexwireClientTest, WithoutBatchingEachMessageIsAPacketOfItsOwnInOneFrame) {
    for (int i = 0; i < 3; ++i) client().SendMessage(Ping(i));
    // One Update sends all three packets, yet the update event is raised once. Nothing has been
    // answered, so three batch records remain.
    client().Update();
    ASSERT_EQ(sent_.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent_[i].version(), 1);
        EXPECT_EQ(sent_[i].metadata_size(), 0);
        ASSERT_EQ(sent_[i].rawany_size(), 1);
        EXPECT_EQ(urls_[i], PingName());
        if (i > 0) {
            EXPECT_GT(sent_[i].sequenceid(), sent_[i - 1].sequenceid());
        }
    }
    EXPECT_EQ(events_, std::vector<std::string>{"update"});
    EXPECT_EQ(client().BatchRecords(), 3U);
}

TEST_F(NexwireClientTest, BatchModeFillsAPacketUpToTheLimitPerFrame) {
    // With a limit of 2, three messages leave as 2, then 1, then nothing. The idle third frame
    // still raises the update event, which makes three in all. A limit of 0 is rejected with
    // std::invalid_argument.
    client().Init(true, 2);
    for (int i = 0; i < 3; ++i) client().SendMessage(Ping(i));
    client().Update();
    ASSERT_EQ(sent_.size(), 1U);
    EXPECT_EQ(sent_[0].rawany_size(), 2);
    client().Update();
    ASSERT_EQ(sent_.size(), 2U);
    EXPECT_EQ(sent_[1].rawany_size(), 1);
    client().Update();
    EXPECT_EQ(sent_.size(), 2U);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "update"), 3);
    EXPECT_THROW(client().Init(true, 0), std::invalid_argument);
}

TEST_F(NexwireClientTest, AnAnswerReachesBothHandlersAndFreesThePacketsRecord) {
    std::vector<std::string> seen;
    // The standing handler is registered by message name and runs before the one-shot handler
    // given with the request. After the answer both the one-shot entry and the packet's batch
    // record are gone.
    client().RegisterMessageHandler(netutils::PingAck::descriptor()->full_name(),
                                    PacketBook::MessageHandler::From([&](const google::protobuf::Message&) {
                                        seen.push_back("standing");
                                    }));
    client().SendMessage(Ping(5), [&](const google::protobuf::Message& answer) {
        seen.push_back("one-shot " + answer.GetDescriptor()->full_name());
    });
    client().Update();
    ASSERT_EQ(sent_.size(), 1U);
    Answer(sent_[0]);
    EXPECT_EQ(seen, (std::vector<std::string>{"standing", "one-shot netutils.PingAck"}));
    EXPECT_EQ(client().PendingHandlers(), 0U);
    EXPECT_EQ(client().BatchRecords(), 0U);
    EXPECT_TRUE(Logged("Socket OnReceive</color>:Name:<color=#00DEEE>netutils.PingAck</color> Body:"));
    EXPECT_TRUE(Logged("Socket SendMessage</color>:Name:<color=#00DEEE>netutils.Ping</color> Body:"));
}

TEST_F(NexwireClientTest, ARepeatedAnswerToAChosenNameRunsHandlersButRaisesNoSecondEvent) {
    const std::string ack = netutils::PingAck::descriptor()->full_name();
    // Choosing the request's name makes the client keep the sent packet; choosing the answer's
    // name makes it check whether a kept packet still exists when that answer arrives.
    client().AddReSendName(PingName());
    client().AddReSendName(ack);
    int standing = 0;
    client().RegisterMessageHandler(
        ack, PacketBook::MessageHandler::From([&](const google::protobuf::Message&) { ++standing; }));
    client().SendMessage(Ping(1));
    client().Update();
    ASSERT_EQ(client().NoRespMessages(), 1U);
    const std::int32_t seq = sent_[0].sequenceid();
    // The first answer forgets the kept packet; the second finds none.
    for (int round = 0; round < 2; ++round) {
        // The sequence is not finished between rounds, so the answer itself takes the kept count
        // from 1 to 0. The second round finds nothing kept: the standing handler runs again, but
        // the received event is skipped.
        client().RecvMsg(seq, "t", ack, netutils::PingAck().SerializeAsString());
    }
    EXPECT_EQ(standing, 2);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "msg " + ack + " " + std::to_string(seq)), 1);
    EXPECT_TRUE(
        Logged("AutoReSendMsg::Record netutils.Ping, seq_id:" + std::to_string(seq) + ", count from 0 to 1"));
    EXPECT_TRUE(
        Logged("AutoReSendMsg::Receive " + ack + ", seq_id:" + std::to_string(seq) + ", count from 1 to 0"));
    EXPECT_TRUE(Logged("AutoReSendMsg Receive " + ack + ", seq_id" + std::to_string(seq) +
                       " Again, Ignore processing"));
}

TEST_F(NexwireClientTest, KeptPacketsAreSentAgainUnchangedInAscendingSequence) {
    client().AddReSendName(PingName());
    for (const std::int32_t before : {8, 3, 6}) {
        // The second argument sets the sequence counter, and the next packet takes the value after
        // it: 8, 3 and 6 give 9, 4 and 7. Sending out of order shows that the resend sorts, giving
        // 4, 7, 9.
        NexwireUtil::Instance().SetCountersForTesting(0, before);
        client().SendMessage(Ping(before));
        client().Update();
    }
    const std::vector<netutils::RawPacket> first = sent_;
    sent_.clear();
    client().ReSendAllNoRespMessage();
    ASSERT_EQ(sent_.size(), 3U);
    EXPECT_EQ(sent_[0].sequenceid(), 4);
    EXPECT_EQ(sent_[1].sequenceid(), 7);
    EXPECT_EQ(sent_[2].sequenceid(), 9);
    // The packet with sequence 4 was the second one sent, hence first[1]. Comparing the serialized
    // bytes shows that a resend reuses the packet rather than building a new one.
    EXPECT_EQ(sent_[0].SerializeAsString(), first[1].SerializeAsString());
    // Sending again does not forget the packets; they stay kept until they are answered or
    // cleared.
    EXPECT_EQ(client().NoRespMessages(), 3U);
    client().ClearNoRespMessage();
    sent_.clear();
    client().ReSendAllNoRespMessage();
    EXPECT_TRUE(sent_.empty());
}

TEST_F(NexwireClientTest, AFinishedSequenceIsNotSentAgainWhateverTheAnswersName) {
    client().AddReSendName(PingName());
    client().SendMessage(Ping(1));
    client().Update();
    // Answered by a message whose name is not chosen: the kept packet still goes.
    Answer(sent_[0], netutils::NormalAck::descriptor()->full_name());
    EXPECT_EQ(client().NoRespMessages(), 0U);
    sent_.clear();
    client().ReSendAllNoRespMessage();
    EXPECT_TRUE(sent_.empty());
}

TEST_F(NexwireClientTest, ACommonErrorFirstInAPacketDropsTheOtherMessagesOneShotHandlers) {
    // A limit of 3 puts both messages into one packet, which the error below depends on.
    client().Init(true, 3);
    std::vector<std::string> called;
    std::vector<std::string> errors;
    client().Evt_RecvCommonError.AddFunction(
        [&](std::int32_t code, const std::string& message, const std::string& uri) {
            errors.push_back(std::to_string(code) + " " + message + " " + uri);
        });
    client().SendMessage(Ping(1), [&](const google::protobuf::Message&) { called.push_back("first"); });
    client().SendMessage(Ping(2), [&](const google::protobuf::Message&) { called.push_back("second"); });
    client().Update();
    ASSERT_EQ(sent_.size(), 1U);
    const netutils::RawPacket& packet = sent_[0];
    netutils::ErrorResponse error;
    error.set_code(8);
    error.set_message("token check");
    // The error answers the first message. The event reports the request's name, netutils.Ping,
    // rather than the name of the error message.
    client().RecvMsg(packet.sequenceid(), packet.rawany(0).passthrough(),
                     netutils::ErrorResponse::descriptor()->full_name(), error.SerializeAsString());
    // The second message gets a regular acknowledgement, but its handler was already dropped with
    // the error, so neither handler is called and none is left pending.
    client().RecvMsg(packet.sequenceid(), packet.rawany(1).passthrough(),
                     netutils::PingAck::descriptor()->full_name(), netutils::PingAck().SerializeAsString());
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"8 token check netutils.Ping"});
    EXPECT_EQ(client().PendingHandlers(), 0U);

    // A logic exception is left to the caller's own handling: no event.
    error.set_logicexception(true);
    client().RecvMsg(packet.sequenceid(), "x", netutils::ErrorResponse::descriptor()->full_name(),
                     error.SerializeAsString());
    EXPECT_EQ(errors.size(), 1U);
}

TEST_F(NexwireClientTest, AFailingHandlerIsLoggedAndTheNextMessageIsStillDispatched) {
    client().Init(true, 2);
    std::vector<std::string> called;
    client().SendMessage(Ping(1),
                         [&](const google::protobuf::Message&) { throw std::runtime_error("boom"); });
    client().SendMessage(Ping(2), [&](const google::protobuf::Message&) { called.push_back("second"); });
    client().Update();
    // Both answers belong to the same packet. The exception from the first handler is caught and
    // logged with its sequence id and uri, so the second handler still runs.
    Answer(sent_[0]);
    EXPECT_EQ(called, std::vector<std::string>{"second"});
    const std::string seq = std::to_string(sent_[0].sequenceid());
    EXPECT_TRUE(
        Logged("NexwireClient RecvMsg catch exception : boom, sequenceId=" + seq + ", uri=netutils.PingAck"));
}

TEST_F(NexwireClientTest, AMessageWithoutParserIsTracedAndItsHandlerDropped) {
    int called = 0;
    client().RegisterMessageHandler("game.Unknown", PacketBook::MessageHandler::From(
                                                        [&](const google::protobuf::Message&) { ++called; }));
    client().SendMessage(Ping(1), [&](const google::protobuf::Message&) { ++called; });
    client().Update();
    // The name has no parser, so neither the standing handler nor the one-shot handler can be
    // given a message. The one-shot entry is removed all the same, otherwise it would stay pending
    // with no answer left to come.
    client().RecvMsg(sent_[0].sequenceid(), sent_[0].rawany(0).passthrough(), "game.Unknown", "");
    std::vector<std::string> traced;
    // The trace holds its lines until update hands them to the callback, which is why they are
    // collected here and not through the log.
    Trace::Instance().update([&](auto, auto, const std::string& text, auto&&...) { traced.push_back(text); });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(client().PendingHandlers(), 0U);
    EXPECT_EQ(traced, (std::vector<std::string>{"can't find message parser, uri=game.Unknown",
                                                "can't find request parser, uri=game.Unknown, sequenceId=" +
                                                    std::to_string(sent_[0].sequenceid()) +
                                                    ", passthrough=" + sent_[0].rawany(0).passthrough()}));
}

TEST_F(NexwireClientTest, SecretsStayOutOfTheMessageLines) {
    sample::Outer outer;
    outer.mutable_inner()->set_token("tok-123");
    outer.set_name("visible");
    // The message line is written by SendMessage itself, so no Update is needed. The nested token
    // is left out while the plain name field is still shown.
    client().SendMessage(outer);
    EXPECT_TRUE(Logged("visible"));
    EXPECT_FALSE(Logged("tok-123"));
}

TEST_F(NexwireClientTest, WithoutAConnectionPacketsAreDroppedWithAWarningAndClearEmptiesTheQueue) {
    client().SetFrameSink({});
    client().SendMessage(Ping(1));
    // With an empty sink the packet is taken from the queue and dropped with a warning, not held
    // for a later connection.
    client().Update();
    EXPECT_TRUE(Logged("NexwireClient is attached to no connection"));
    // This message is still queued with its handler when Clear runs, so Clear has to empty the
    // queue and the handlers as well as the batch records.
    client().SendMessage(Ping(2), [](const google::protobuf::Message&) {});
    client().Clear();
    EXPECT_EQ(client().QueuedMessages(), 0U);
    EXPECT_EQ(client().PendingHandlers(), 0U);
    EXPECT_EQ(client().BatchRecords(), 0U);
}

}  // namespace
}  // namespace bingo
