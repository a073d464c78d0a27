/*
 * Drives the HTTP client against a test lobby server and checks what was sent, what was raised and
 * what was left behind. A posted message waits in a message queue until `Update` packs it into a
 * numbered request, which then waits for the send interval and becomes `CurRequest`. An answer
 * goes to the handlers and frees the records; a failure parks the request until `Retry` or `Stop`.
 * The client is a shared instance that the fixture sets up for each test, and `Recorder` turns its
 * events into one ordered list of strings.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/Fault.h"
#include "net/NexwireHttpClient.h"
#include "net/Trace.h"
#include "net/msg/vantor.pb.h"
#include "net/netutils/cmds.pb.h"
#include "net/netutils/packet.pb.h"
#include "tests/net/LobbyFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

using devserver::Fault;
using namespace std::chrono_literals;

::msg::VantorReq Request(const std::string& id) {
    ::msg::VantorReq request;
    request.set_playerid("1234567");
    // The lobby's answer carries this id back, which is how a test tells whose answer a handler
    // received.
    request.set_vantorid(id);
    return request;
}

// What the client raised, in order.
struct Recorder {
    std::vector<std::string> events;
    // Each event becomes one short string, so a test can compare a whole run, order included, with
    // a literal list. The lambdas keep `this`, so the recorder has to stay at its address for as
    // long as the client raises events.
    explicit Recorder(NexwireHttpClient& client) {
        client.Evt_ReqBegin.AddFunction([this] { events.push_back("begin"); });
        client.Evt_ReqEnd.AddFunction([this] { events.push_back("end"); });
        client.Evt_ReqFailed.AddFunction([this] { events.push_back("failed"); });
        client.Evt_RspFailed.AddFunction([this](std::int32_t status, const std::string& text) {
            events.push_back("rsp " + std::to_string(status) + " " + text);
        });
        client.Evt_RecvMsg.AddFunction([this](std::int32_t, const std::string&, const std::string& uri,
                                              const std::string&) { events.push_back("msg " + uri); });
        client.Evt_RecvPackFinish.AddFunction(
            [this](std::int32_t seq) { events.push_back("finish " + std::to_string(seq)); });
        client.Evt_RecvCommonError.AddFunction(
            [this](std::int32_t code, const std::string& message, const std::string& uri) {
                // An empty name still leaves the separator: code 15 with the text maintenance and
                // no name is recorded with a trailing space, and has to be counted in that form.
                events.push_back("common " + std::to_string(code) + " " + message + " " + uri);
            });
    }
    // Matches whole strings, not prefixes, so an event with arguments must be spelled out with all
    // of them.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class NexwireHttpClientTest : public testing::LobbyFixture {
protected:
    // The recorder subscribes before `Init` runs, and some tests call `Init` again later and still
    // count events, so they rely on subscriptions outliving it. `client_` has to be declared
    // before `recorder_`, which is built from it.
    NexwireHttpClientTest() : client_(NexwireHttpClient::Instance()), recorder_(client_) {
        GameEntityTestAccess::SetVersion("1.4.0");
        GameEntityTestAccess::SetChannel("kp-online");
        NexwireUtil::Instance().Init();
        // The three settings are batch mode, automatic resending and the limit of messages per
        // request. With both switches off, each message travels alone and the first failure parks
        // its request at once.
        client_.Init(false, false, 1);
    }
    // Decodes the bodies sent to one path, in the order the server recorded them. A body that does
    // not parse is reported but does not end the loop, since the fatal assertions cannot be used
    // in a function that returns a value.
    std::vector<netutils::RawPacket> Received(const std::string& path) {
        std::vector<netutils::RawPacket> packets;
        for (const auto& request : Server().Requests().ForPath(path)) {
            packets.emplace_back();
            EXPECT_TRUE(packets.back().ParseFromString(request.body));
        }
        return packets;
    }
    // Frames with the client pumped in each, as its owner does.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 2000, double frameSeconds = 0.02) {
        return LobbyFixture::PumpUntil(
            [&] {
                client_.Update();
                return done();
            },
            maxFrames, frameSeconds);
    }
    // The condition never holds, so all the frames are used up and the result is of no interest.
    // At the default step, 30 frames stand for 0.6 seconds.
    void Pump(int frames) {
        PumpUntil([] { return false; }, frames);
    }
    // Work can sit in three places: messages not packed yet, requests not sent yet, and the one in
    // flight. A parked request stays in `CurRequest`, so a client that has parked one is not idle.
    bool Idle() const {
        return !client_.CurRequest && client_.QueuedRequests() == 0 && client_.QueuedMessages() == 0;
    }
    bool Parked() const { return client_.LastFailedRequest != nullptr; }

    NexwireHttpClient& client_;
    Recorder recorder_;
};

TEST_F(NexwireHttpClientTest, AnAnswerReachesTheStandingAndTheOneShotHandlerThenEverythingIsFreed) {
    std::vector<std::string> seen;
    client_.RegisterMessageHandler(
        "msg.VantorResp", NexwireHttpClient::MessageHandler::From([&](const auto& message) {
            seen.push_back("standing " + static_cast<const ::msg::VantorResp&>(message).vantorid());
        }));
    client_.PostRequestMsgT<::msg::VantorResp>(
        Url("/api/auth"), Request("doc-7"),
        [&](const ::msg::VantorResp& answer) { seen.push_back("one-shot " + answer.vantorid()); });
    // Only the one-shot handler is counted. The standing one stays registered, yet the count is
    // back to zero after the answer.
    EXPECT_EQ(client_.PendingHandlers(), 1U);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2 && Idle(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"standing doc-7", "one-shot doc-7"}));
    // The end event comes last, after the message has been handed out and packet 1 has finished.
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"begin", "msg msg.VantorResp", "finish 1", "end"}));
    EXPECT_EQ(client_.PendingHandlers(), 0U);
    EXPECT_EQ(client_.BatchRecords(), 0U);

    const auto requests = Server().Requests().ForPath("/api/auth");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(requests[0].Header("x-vuk-request-id"), "1");
    EXPECT_EQ(requests[0].Header("Debug-Uri"), "msg.VantorReq");
    EXPECT_EQ(requests[0].Header("Debug-RequestCount"), "1");
    EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(requests[0].body.size()));
    const auto packets = Received("/api/auth");
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0].version(), 1);
    // The metadata is a flat list in which names and values alternate, so two settings make four
    // strings.
    EXPECT_EQ(std::vector<std::string>(packets[0].metadata().begin(), packets[0].metadata().end()),
              (std::vector<std::string>{"AppVersion", "1.4.0", "Channel", "kp-online"}));
    EXPECT_TRUE(Logged("create http request,uri = msg.VantorReq,seqId = 1"));
}

TEST_F(NexwireHttpClientTest, MessagesPostedTogetherGoOneRequestAtATimeAtLeastATenthOfASecondApart) {
    for (const char* id : {"a", "b", "c"}) client_.PostRequestMsg(Url("/api/auth"), Request(id));
    client_.Update();
    // One step packs all three messages, but without batch mode they become three requests, and
    // these are what the interval spaces out.
    EXPECT_EQ(client_.QueuedMessages(), 0U);
    // The moment each request leaves, on the engine's clock: when it reaches the server depends on the
    // machine's load. Holding the last one keeps its address from being reused by the next.
    std::vector<double> sentAt;
    NexwireHttpClient::RequestPtr last;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // A change of `CurRequest` marks a new send. The test looks once per frame of 0.01
            // seconds, which is fine enough to time gaps of a tenth of a second.
            if (client_.CurRequest && client_.CurRequest != last) {
                last = client_.CurRequest;
                sentAt.push_back(Engine().RealtimeSinceStartup());
            }
            return Idle() && Server().Requests().Count("/api/auth") == 3;
        },
        2000, 0.01));
    const auto packets = Received("/api/auth");
    ASSERT_EQ(packets.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(packets[static_cast<std::size_t>(i)].sequenceid(), i + 1);
        EXPECT_EQ(packets[static_cast<std::size_t>(i)].rawany_size(), 1);
    }
    ASSERT_EQ(sentAt.size(), 3U);
    // The small allowance absorbs rounding when two clock readings are subtracted.
    EXPECT_GE(sentAt[1] - sentAt[0], NexwireHttpClient::INTERALTIME - 1e-9);
    EXPECT_GE(sentAt[2] - sentAt[1], NexwireHttpClient::INTERALTIME - 1e-9);
}

TEST_F(NexwireHttpClientTest, BatchModePacksRunsOfTheSameAddressUpToTheLimit) {
    client_.Init(true, false, 5);
    // Only neighbours are merged. The first two share an address and travel together; the fourth
    // has that address too, but the one for `/b` stands between them, and joining them would
    // change the order. The limit of 5 is not reached here.
    for (const char* path : {"/a/api/auth", "/a/api/auth", "/b/api/auth", "/a/api/auth"}) {
        client_.PostRequestMsg(Url(path), Request(path));
    }
    ASSERT_TRUE(PumpUntil([&] { return Idle() && Server().Requests().Count() == 3; }));
    std::vector<std::pair<std::string, int>> sent;
    for (const auto& request : Server().Requests().All()) {
        netutils::RawPacket packet;
        ASSERT_TRUE(packet.ParseFromString(request.body));
        sent.emplace_back(request.path, packet.rawany_size());
        EXPECT_EQ(request.Header("Debug-Uri").value_or(""), "");  // batch packets carry no single name
    }
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int>>{
                        {"/a/api/auth", 2}, {"/b/api/auth", 1}, {"/a/api/auth", 1}}));
    EXPECT_THROW(client_.Init(true, false, 0), std::invalid_argument);
}

TEST_F(NexwireHttpClientTest, AFailingStatusIsResentUpToTheLimitThenParkedAndNothingElseGoes) {
    Server().Faults().Always("/api/auth", Fault::Status(503));
    client_.Init(false, true, 1);
    // The limit counts resends, not sends: 2 allows the first attempt plus two more, hence the
    // three begins and the request count of 3 below.
    client_.SetRetryLimit(2);
    client_.PostRequestMsg(Url("/api/auth"), Request("x"));
    ASSERT_TRUE(PumpUntil([&] { return Parked(); }));
    EXPECT_EQ(recorder_.Count("begin"), 3);
    EXPECT_EQ(recorder_.Count("rsp 503 response not success"), 3);
    // A bad status is raised for every attempt, but the failure event only once, when the client
    // gives up and parks the request.
    EXPECT_EQ(recorder_.Count("failed"), 1);
    EXPECT_EQ(client_.CurRequest->ResultCode, 503);
    EXPECT_EQ(client_.CurRequest->RequestCount, 3);
    EXPECT_EQ(Server().Requests().Count("/api/auth"), 3U);
    EXPECT_EQ(ShownBoard(), -1);  // the server answered: no transport failure

    // Parked: later posts wait, and every step raises only the end event.
    client_.PostRequestMsg(Url("/api/auth"), Request("later"));
    const std::size_t before = recorder_.events.size();
    for (int i = 0; i < 3; ++i) client_.Update();
    EXPECT_EQ(std::vector<std::string>(recorder_.events.begin() + static_cast<long>(before),
                                       recorder_.events.end()),
              (std::vector<std::string>{"end", "end", "end"}));
    // The later message is not even packed while a request is parked, so it still counts as a
    // message and not as a request.
    EXPECT_EQ(client_.QueuedMessages(), 1U);
}

TEST_F(NexwireHttpClientTest, ATransportFailureOpensTheLobbyBoardAndRetrySendsTheSameRequestElsewhere) {
    // The fault is tied to the first path alone, so the same request can succeed once it is sent
    // to the other one.
    Server().Faults().Always("/main/api/auth", Fault::Drop());
    std::optional<std::string> answered;
    client_.PostRequestMsgT<::msg::VantorResp>(
        Url("/main/api/auth"), Request("doc-1"),
        [&](const ::msg::VantorResp& answer) { answered = answer.vantorid(); });
    ASSERT_TRUE(PumpUntil([&] { return Parked(); }));
    EXPECT_EQ(ShownBoard(), static_cast<int>(BoardType::VantorReqSendFailPingFail));
    EXPECT_EQ(recorder_.Count("failed"), 1);
    EXPECT_EQ(recorder_.Count("rsp 0 response not success"), 0);

    // `Retry` takes a new address but keeps the packet. The sequence number and the passthrough
    // token stay the same, so the handler given with the original post still receives the answer,
    // and the send count goes on to 2.
    ASSERT_TRUE(client_.Retry(Url("/fallback/api/auth")));
    ASSERT_TRUE(PumpUntil([&] { return answered.has_value() && Idle(); }));
    EXPECT_EQ(answered, "doc-1");
    const auto first = Received("/main/api/auth");
    const auto second = Received("/fallback/api/auth");
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].sequenceid(), first[0].sequenceid());
    EXPECT_EQ(second[0].rawany(0).passthrough(), first[0].rawany(0).passthrough());
    EXPECT_EQ(Server().Requests().ForPath("/fallback/api/auth")[0].Header("Debug-RequestCount"), "2");
    EXPECT_EQ(CountLog("http_success_after_retry"), 0);  // parked once only
    // Success has cleared the parked request, so there is nothing left to retry: the call returns
    // false and logs why.
    EXPECT_FALSE(client_.Retry(Url("/api/auth")));
    EXPECT_TRUE(Logged("retry fail lastfailedReq is null"));
}

TEST_F(NexwireHttpClientTest, ARequestParkedTwiceThatThenSucceedsReportsTheRetry) {
    // The fault covers two requests. With automatic resending off each of them parks, and the
    // third send, made by the second `Retry`, gets through.
    Server().Faults().Add("/api/auth", Fault::Status(500), 2);
    client_.PostRequestMsg(Url("/api/auth"), Request("x"));
    ASSERT_TRUE(PumpUntil([&] { return Parked(); }));
    ASSERT_TRUE(client_.Retry(Url("/api/auth")));
    ASSERT_TRUE(PumpUntil([&] { return Parked(); }));
    ASSERT_TRUE(client_.Retry(Url("/api/auth")));
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    // Two parkings are reported as a count of 1; the test above shows that a single parking
    // reports nothing.
    EXPECT_EQ(CountLog("<TrackEvent>: http_success_after_retry {\"count\":1}"), 1);
    EXPECT_EQ(recorder_.Count("failed"), 2);
}

TEST_F(NexwireHttpClientTest, ARequestThatOutlastsItsTimeOutFailsWithTheBoard) {
    Server().Faults().Always("/api/auth", Fault::Delay(3s));
    client_.SetTimeOut(200);
    client_.SetExpectTime(0.05F);
    // Counts the notice that a request is slower than expected. It comes once for the request and
    // does not end it; the time-out does that separately.
    int slow = 0;
    client_.Evt_ReqTimeOutExpect.AddFunction([&] { ++slow; });
    client_.PostRequestMsg(Url("/api/auth"), Request("x"));
    ASSERT_TRUE(PumpUntil([&] { return Parked(); }));
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(ShownBoard(), static_cast<int>(BoardType::VantorReqSendFailPingFail));
}

TEST_F(NexwireHttpClientTest, CommonErrorsNameTheRequestTheyAnswer) {
    // A ready body queues at once, ahead of the messages packed at the next step: it is answered first.
    netutils::RawPacket bytesOnly;
    auto* any = bytesOnly.add_rawany();
    any->set_uri("msg.VantorReq");
    any->set_passthrough("by-hand");
    client_.PostRequestBytes(Url("/api/auth"), bytesOnly.SerializeAsString());
    // The errors are handed out in this order, one per request: maintenance to the ready body, the
    // logic exception to `x`, the timeout to `y`.
    Lobby().AddError(devserver::Lobby::Maintenance());
    Lobby().AddError({7, "ignored", true});
    Lobby().AddError({3, "timeout", false});
    bool oneShotCalled = false;
    client_.PostRequestMsg(Url("/api/auth"), Request("x"), [&](const auto&) { oneShotCalled = true; });
    client_.PostRequestMsg(Url("/api/auth"), Request("y"), [&](const auto&) { oneShotCalled = true; });
    ASSERT_TRUE(PumpUntil([&] { return Idle() && Server().Requests().Count() == 3; }));
    EXPECT_FALSE(oneShotCalled);
    EXPECT_EQ(recorder_.Count("common 15 maintenance "), 1);  // no batch record names a raw body's message
    EXPECT_EQ(recorder_.Count("common 3 timeout msg.VantorReq"), 1);
    EXPECT_EQ(recorder_.Count("common 7 ignored msg.VantorReq"), 0);  // a logic exception raises nothing
    // An error response is taken out of the normal path, so it is not raised as a message and the
    // one-shot handlers are not called, though they are still freed.
    EXPECT_EQ(recorder_.Count("msg netutils.ErrorResponse"), 0);
    EXPECT_EQ(client_.PendingHandlers(), 0U);
    bool warned = false;
    // Trace lines are held until `update` passes them to a callback, so this warning is looked for
    // here and not in the ordinary log.
    Trace::Instance().update(
        [&](Trace::TimePoint, ETracerLevel level, const std::string& text, const std::string&, int) {
            if (level == ETracerLevel::WARN &&
                text.find("receive common error. sequenceId=2") != std::string::npos)
                warned = true;
        });
    EXPECT_TRUE(warned);
}

TEST_F(NexwireHttpClientTest, AnEmptyOrUndecodableAnswerFailsTheRequestAndFreesItsHandlers) {
    for (const char* path : {"/empty/api/auth", "/junk/api/auth"}) {
        SCOPED_TRACE(path);
        // The second pass starts with the request that the first one parked. Without this call it
        // would hold up the new post and satisfy the wait for `Parked` too early.
        client_.Stop(true);
        bool called = false;
        // The recorder keeps its events across both passes, so the failure is checked as an
        // increase of one.
        const int failedBefore = recorder_.Count("failed");
        client_.PostRequestMsg(Url(path), Request("x"), [&](const auto&) { called = true; });
        ASSERT_TRUE(PumpUntil([&] { return Parked(); }));
        EXPECT_FALSE(called);
        EXPECT_EQ(recorder_.Count("failed"), failedBefore + 1);
        EXPECT_EQ(client_.PendingHandlers(), 0U);
        EXPECT_EQ(client_.BatchRecords(), 0U);
    }
}

TEST_F(NexwireHttpClientTest, AMessageThatDoesNotParseIsLoggedAndItsHandlerDropped) {
    bool called = false;
    client_.PostRequestMsg(Url("/badmsg/api/auth"), Request("x"), [&](const auto&) { called = true; });
    // The packet itself decodes and only the message inside it does not, so the request counts as
    // answered: the client becomes idle instead of parking it.
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    EXPECT_FALSE(called);
    EXPECT_EQ(client_.PendingHandlers(), 0U);
    EXPECT_EQ(
        CountLog("NexwireHttpClient RecvMsg catch exception : the body of msg.VantorResp does not parse"), 1);
    EXPECT_EQ(recorder_.Count("finish 1"), 1);  // the packet still finishes
}

TEST_F(NexwireHttpClientTest, StopDuringARequestCancelsItQuietly) {
    Server().Faults().Always("/api/auth", Fault::Delay(2s));
    client_.PostRequestMsg(Url("/api/auth"), Request("x"), [](const auto&) {});
    // Waiting until the server has the request makes sure that `Stop` meets one in flight and not
    // one still queued.
    ASSERT_TRUE(PumpUntil([&] { return client_.CurRequest && Server().Requests().Count() == 1; }));
    // Taken before `Stop`, so that events raised by the call itself would show as well as those
    // from the frames after it.
    const std::size_t before = recorder_.events.size();
    client_.Stop(false);
    Pump(30);
    EXPECT_EQ(recorder_.events.size(), before);
    EXPECT_EQ(ShownBoard(), -1);
    EXPECT_FALSE(client_.CurRequest);
    EXPECT_FALSE(Parked());
    EXPECT_EQ(client_.PendingHandlers(), 0U);

    // The client goes on with new work.
    Server().Faults().Clear();
    bool answered = false;
    // No new `Init` is needed after `Stop`; a plain post is answered as usual.
    client_.PostRequestMsg(Url("/api/auth"), Request("y"), [&](const auto&) { answered = true; });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
}

TEST_F(NexwireHttpClientTest, IsMsgInQueueLooksAtTheFirstWaitingRequestOnly) {
    client_.PostRequestMsg(Url("/api/auth"), Request("x"));
    netutils::CmdPing ping;
    // A second message type gives the two requests different names, so a match shows which place
    // in the queue was looked at.
    client_.PostRequestMsg(Url("/api/auth"), ping);
    EXPECT_FALSE(client_.IsMsgInQueue("msg.VantorReq"));  // not packed yet
    client_.Update();  // packs both; less than a tenth of a second after `Init`, nothing is sent
    EXPECT_EQ(client_.CurRequest, nullptr);
    EXPECT_TRUE(client_.IsMsgInQueue("msg.VantorReq"));
    EXPECT_FALSE(client_.IsMsgInQueue("netutils.CmdPing"));  // queued second
    EXPECT_FALSE(client_.IsMsgInQueue(""));
}

}  // namespace
}  // namespace bingo
