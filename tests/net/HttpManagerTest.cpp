/*
 * Runs HttpManager against a local lobby server and follows the configuration request from the
 * choice of an address to an answer, a transport failure or an error reply. Configure feeds a
 * server document to the game entity, Start creates and initialises the manager, and PumpManager
 * updates it until a condition holds. The failure counts and the fallback index live in the
 * engine's preferences, where the tests set and read them. The address is taken from the document,
 * so Configure has to come before the request.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/Fault.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "net/invariant/HttpManager.h"
#include "platform/engine/Engine.h"
#include "startup/VantorManager.h"
#include "tests/net/LobbyFixture.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/VantorDocument.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {
namespace {

using devserver::Fault;
using invariant::HttpManager;

class HttpManagerTest : public testing::LobbyFixture {
protected:
    HttpManagerTest() {
        // This version lies inside the 1.0 to 2.0 range of the document that Configure builds.
        GameEntityTestAccess::SetVersion("1.4.0");
        GameEntityTestAccess::SetChannel("kp-online");
        IntEventSystem::Register(
            Event::VantorReceived, EventHandler::From([this](const std::any& payload) {
                // The payload is a shared pointer to the base message type. The cast to a
                // reference below throws if the message is of another type, so a wrong answer
                // cannot pass unnoticed.
                const auto* message =
                    EventPayloadAs<std::shared_ptr<const google::protobuf::Message>>(payload);
                ASSERT_NE(message, nullptr);
                received_.push_back(dynamic_cast<const ::msg::VantorResp&>(**message).vantorid());
            }));
    }
    void TearDown() override {
        // The order matters: the game entity was given a plain pointer to the object vantor_ owns,
        // so it is reset before that object is destroyed. The manager goes before both.
        manager_.reset();
        GameEntity::ResetForTesting();
        vantor_.reset();
        LobbyFixture::TearDown();
    }

    // A server configuration whose lobby is "{server}/main" with the given fallbacks ("/fb1"...).
    void Configure(const std::vector<std::string>& fallbacks, bool maintenance = false,
                   bool forceUpdate = false, const std::string& lobby = "") {
        std::vector<std::string> urls;
        urls.reserve(fallbacks.size());
        for (const std::string& path : fallbacks) urls.push_back(Url(path));
        // A lobby passed by the caller is used as it stands, which lets a test name a host other
        // than the test server. The fallbacks are always paths on the test server.
        const auto document =
            testing::VantorDocument("doc-1",
                                    {{.min = "1.0",
                                      .max = "2.0",
                                      .version = 3,
                                      .confVersion = 1,
                                      .forceUpdate = forceUpdate,
                                      .maintenance = maintenance}},
                                    {{.url = lobby.empty() ? Url("/main") : lobby, .urlFallback = urls}});
        vantor_ = std::make_unique<VantorManager>(
            VantorManager::Seams{[] { return std::string("42"); }, [](std::int32_t) {}, {}});
        // The document is handed over as a finished download, so the request log stays empty until
        // the manager itself sends something.
        vantor_->OnQpidGot({});
        vantor_->OnDownloadResponded(true, document.dump());
        // A failed assertion leaves just this helper, before the game entity gets its pointer; the
        // test body would carry on.
        ASSERT_NE(vantor_->Info(), nullptr);
        GameEntityTestAccess::SetVantor(vantor_.get());
    }
    void Start() {
        // In tests that loop over cases, the assignment destroys the previous manager after the
        // new one is constructed but before Init runs on it.
        manager_ = std::make_unique<HttpManager>();
        manager_->Init();
    }
    bool PumpManager(const std::function<bool()>& done) {
        // The manager is updated before each check, so the condition sees the effects of the same
        // turn.
        return PumpUntil([&] {
            manager_->Update();
            return done();
        });
    }
    static int Pref(std::string_view key) {
        // A key that was never written reads as 0, the same as a stored zero.
        return engine::Engine::Current().GetPreferences().GetInt(key, 0);
    }
    static void SetPref(std::string_view key, int value) {
        engine::Engine::Current().GetPreferences().SetInt(key, value);
    }
    // The HTTP client keeps a request that failed in transport here, for a later retry.
    static bool Parked() { return NexwireHttpClient::Instance().LastFailedRequest != nullptr; }
    std::size_t Sent(const std::string& base) { return Server().Requests().Count(base + "/api/auth"); }

    std::unique_ptr<VantorManager> vantor_;
    std::unique_ptr<HttpManager> manager_;
    std::vector<std::string> received_;
};

TEST_F(HttpManagerTest, AFreshInstallAsksTheMainLobbyAndRaisesTheAnswer) {
    Configure({"/fb1"});
    Start();
    manager_->SendVantorReq();
    EXPECT_EQ(manager_->LobbyAuthAddr(), Url("/main/api/auth"));
    ASSERT_TRUE(PumpManager([&] { return !received_.empty(); }));
    EXPECT_EQ(received_, (std::vector<std::string>{"doc-1"}));
    // Both failure counts are 0 on a fresh install, and equal counts choose the main address.
    EXPECT_TRUE(Logged("HttpManager::SetLobbyUrl useFallback=False, fallbackIndex=0"));
    EXPECT_TRUE(CountLog("HttpManager::SendRequest msg={") == 1);
    EXPECT_EQ(Sent("/main"), 1U);
}

TEST_F(HttpManagerTest, TransportFailuresAreCountedOnceAndRotateThroughEveryFallback) {
    Configure({"/fb1", "/fb2"});
    for (const char* base : {"/main/api/auth", "/fb1/api/auth"})
        Server().Faults().Always(base, Fault::Drop());
    Start();
    manager_->SendVantorReq();
    // main fails -> fb1 fails -> main (counts equal) fails -> fb2 answers
    const std::vector<std::string> expected = {"/main", "/fb1", "/main", "/fb2"};
    for (std::size_t attempt = 0; attempt < expected.size(); ++attempt) {
        SCOPED_TRACE(expected[attempt]);
        // The first attempt is already under way from SendVantorReq, so retries start with the
        // second.
        if (attempt > 0) manager_->OnHttpRetry();
        EXPECT_EQ(manager_->LobbyAuthAddr(), Url(expected[attempt] + "/api/auth"));
        ASSERT_TRUE(PumpManager([&] { return Parked() || !received_.empty(); }));
    }
    EXPECT_EQ(received_.size(), 1U);
    // The counts, main to fallback, go from 0:0 to 1:0, 1:1 and 2:1. The failure of fb1 also moves
    // the index from 0 to 1, which is why the last attempt asks fb2. Its success changes none of
    // the three values.
    EXPECT_EQ(Pref(HttpManager::kMainFailures), 2);
    EXPECT_EQ(Pref(HttpManager::kFallbackFailures), 1);
    EXPECT_EQ(Pref(HttpManager::kFallbackIndex), 1);
    EXPECT_EQ(CountLog("HttpManager::HttpRequestFailed => vantor req send fail"), 3);
    // The answer from fb2 does not take down the board that the failures opened.
    EXPECT_EQ(ShownBoard(), static_cast<int>(BoardType::VantorReqSendFailPingFail));
}

TEST_F(HttpManagerTest, StoredCountersChooseTheSideAndTheIndexIsKeptInRange) {
    struct Case {
        const char* name;
        int main, fallback, index;
        std::vector<std::string> fallbacks;
        std::string address;
        const char* log;
        int indexAfterFailure;
    };
    // The fallback side is chosen when its count is below the main one, and the index is first
    // brought into range: 7 with three addresses becomes 2, and -4 becomes 0. A failure then moves
    // on from the corrected index and wraps, so 2 goes to 0; counting on from the raw 7 would give
    // 2. A failure of the main side leaves the index alone. With no fallback address the log still
    // says True, but the main address is used.
    const std::vector<Case> cases = {
        {"main when equal", 1, 1, 0, {"/fb1"}, "/main", "useFallback=False, fallbackIndex=0", 0},
        {"fallback when lower",
         1,
         0,
         0,
         {"/fb1", "/fb2", "/fb3"},
         "/fb1",
         "useFallback=True, fallbackIndex=0",
         1},
        {"index past the end",
         1,
         0,
         7,
         {"/fb1", "/fb2", "/fb3"},
         "/fb3",
         "useFallback=True, fallbackIndex=2",
         0},
        {"negative index", 1, 0, -4, {"/fb1", "/fb2"}, "/fb1", "useFallback=True, fallbackIndex=0", 1},
        {"no fallback address", 1, 0, 0, {}, "/main", "useFallback=True, fallbackIndex=0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.fallbacks);
        // The preferences outlast each case, so all three are written every time.
        SetPref(HttpManager::kMainFailures, c.main);
        SetPref(HttpManager::kFallbackFailures, c.fallback);
        SetPref(HttpManager::kFallbackIndex, c.index);
        // This manager needs no Init, because the two methods under test are called directly and
        // no request is sent.
        HttpManager manager;
        ASSERT_TRUE(manager.SetLobbyUrl());
        EXPECT_EQ(manager.LobbyAuthAddr(), Url(c.address + "/api/auth"));
        EXPECT_TRUE(Logged(std::string("HttpManager::SetLobbyUrl ") + c.log));
        // Reports a failure of the side that SetLobbyUrl has just chosen, so the two calls must
        // come in this order.
        manager.SetLobbyFailureConfig();
        EXPECT_EQ(Pref(HttpManager::kFallbackIndex), c.indexAfterFailure);
    }
}

TEST_F(HttpManagerTest, ARequestWithNoAddressIsNotSentAndOpensTheBoardWithItsRetry) {
    struct Case {
        const char* name;
        std::function<void()> configure;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"no configuration yet", [] {}, "HttpManager::SetLobbyUrl no server configuration yet"},
        // A developer build asks for the stored test server, "test1" by default, which this document
        // does not name, so no server is chosen.
        {"a document without the chosen server",
         [&] {
             GameEntityTestAccess::SetDev(true);
             Configure({});
         },
         "HttpManager::SetLobbyUrl refused lobby address "},
    };
    // The case without a configuration has to run first, since what Configure sets up stays in
    // place for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the board first keeps one left by the previous case from satisfying the check
        // below.
        WindowBoardManager::Instance().CloseBoardWindow(false);
        c.configure();
        Start();
        manager_->SendVantorReq();
        // There is no event to wait for when nothing is sent, so the test lets a fixed number of
        // turns pass before it counts requests.
        Pump(20);
        EXPECT_EQ(Server().Requests().Count(), 0U);
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(ShownBoard(), static_cast<int>(BoardType::VantorReqSendFailPingFail));
        EXPECT_TRUE(WindowBoardManager::HasButtonAction(BoardButtonEvent::VantorReqSend));
        EXPECT_EQ(Pref(HttpManager::kMainFailures), 0) << "no lobby was asked";
    }
}

TEST_F(HttpManagerTest, ADocumentWhoseAddressTheRuleRefusesLeavesNoAddressToTake) {
    // Plain http to a host that is not this machine carries the token in the clear: refused outside
    // developer builds.
    Configure({}, false, false, "http://lobby.example");
    Start();
    EXPECT_FALSE(manager_->SetLobbyUrl());
    EXPECT_TRUE(manager_->LobbyAuthAddr().empty());
    EXPECT_TRUE(Logged("HttpManager::SetLobbyUrl refused lobby address "));
}

TEST_F(HttpManagerTest, OnlyACommonErrorOfTheConfigurationRequestCountsAndOpensTheBoard) {
    Configure({"/fb1"});
    Start();
    // The last argument names the request that the error answers. For any request but the
    // configuration's, the manager neither counts a failure nor opens a board; -1 means that none
    // is shown.
    manager_->GetProtoCommonError(15, "maintenance", "msg.Other");
    EXPECT_EQ(Pref(HttpManager::kMainFailures), 0);
    EXPECT_EQ(ShownBoard(), -1);

    // The lobby does answer this time, but with an error. It counts against the main address as a
    // transport failure would.
    Lobby().AddError(devserver::Lobby::Maintenance());
    manager_->SendVantorReq();
    ASSERT_TRUE(PumpManager([&] { return ShownBoard() != -1; }));
    EXPECT_EQ(ShownBoard(), static_cast<int>(BoardType::VantorReqSendFailPingFail));
    EXPECT_EQ(Pref(HttpManager::kMainFailures), 1);
    EXPECT_TRUE(Logged("HttpManager::GetProtoCommonError => vantor req send fail"));
    EXPECT_TRUE(received_.empty());
    EXPECT_FALSE(Parked());  // answered, so nothing is parked
}

TEST_F(HttpManagerTest, ASuccessfulReachabilityCheckReplacesTheBoardByTheInternetFineOne) {
    Configure({});
    std::shared_ptr<int> life = std::make_shared<int>(0);
    // The check reports success at once, so the outcome does not depend on a real network.
    WindowBoardManager::RegisterReachabilityCheck([](const std::function<void(bool)>& done) { done(true); },
                                                  life);
    // A reply with status 500 is treated like a dropped connection: the request ends up parked.
    Server().Faults().Always("/main/api/auth", Fault::Status(500));
    Start();
    manager_->SendVantorReq();
    ASSERT_TRUE(PumpManager([&] { return Parked(); }));
    // A few more turns after the failure give the result of the check time to reach the board.
    Pump(5);
    EXPECT_EQ(ShownBoard(), static_cast<int>(BoardType::VantorReqSendFailPingSuccess));
}

TEST_F(HttpManagerTest, RetryWithNothingParkedFollowsTheConfiguration) {
    struct Case {
        const char* name;
        bool maintenance;
        bool forceUpdate;
        int board;
        std::size_t sent;
    };
    // The last case sets both flags and expects the update board, so a forced update takes
    // precedence over maintenance.
    const std::vector<Case> cases = {
        {"a new request", false, false, -1, 1},
        {"maintenance", true, false, static_cast<int>(BoardType::SystemMaintenance), 0},
        {"force update", true, true, static_cast<int>(BoardType::ForceUpdateAndroid), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowBoardManager::Instance().CloseBoardWindow(false);
        // The request log is cleared so that each case counts its own requests alone.
        Server().Requests().Clear();
        Configure({}, c.maintenance, c.forceUpdate);
        Start();
        manager_->OnHttpRetry();
        EXPECT_TRUE(Logged("HttpManager::OnHttpRetry => vantor req send fail"));
        // With 0 expected requests the wait comes down to the client being idle. Its result is not
        // checked; the exact count below also catches a request too many.
        PumpManager([&] {
            return Server().Requests().Count() >= c.sent &&
                   NexwireHttpClient::Instance().CurRequest == nullptr;
        });
        EXPECT_EQ(ShownBoard(), c.board);
        EXPECT_EQ(Server().Requests().Count(), c.sent);
    }
}

TEST_F(HttpManagerTest, TheBoardsRetryButtonResendsTheParkedRequest) {
    Configure({"/fb1"});
    Server().Faults().Add("/main/api/auth", Fault::Drop());
    Start();
    manager_->SendVantorReq();
    ASSERT_TRUE(PumpManager([&] { return Parked(); }));
    EXPECT_TRUE(WindowBoardManager::HasButtonAction(BoardButtonEvent::VantorReqSend));
    // The button carries nothing but its event, which is enough to reach the retry action that the
    // failed request registered.
    BoardInfo::Button button;
    button.SetButtonEvent(BoardButtonEvent::VantorReqSend);
    WindowBoardManager::Instance().TriggerButtonEvent(BoardType::VantorReqSendFailPingFail, button);
    // The flag is on from the press of the button until the answer arrives, so the waiting display
    // that goes with a retry is taken down once.
    EXPECT_TRUE(NexwireHttpClient::Instance().HideUIWaitingWhenReceiveMsg);
    ASSERT_TRUE(PumpManager([&] { return !received_.empty(); }));
    EXPECT_EQ(Sent("/fb1"), 1U);  // main failed once, so the fallback's count is lower
    EXPECT_FALSE(NexwireHttpClient::Instance().HideUIWaitingWhenReceiveMsg);
}

TEST_F(HttpManagerTest, ShutdownUnsubscribesAndLeavesTheClientsWorkInPlace) {
    Configure({});
    Server().Faults().Always("/main/api/auth", Fault::Status(500));
    Start();
    manager_->SendVantorReq();
    // Shutdown comes before the first turn, so the request is still queued in the client and has
    // not gone out yet.
    manager_->Shutdown();
    EXPECT_TRUE(manager_->LobbyAuthAddr().empty());
    EXPECT_EQ(NexwireHttpClient::Instance().QueuedMessages(), 1U);
    // The manager no longer drives the client, so the test updates it directly. The request still
    // goes out, fails and is parked.
    PumpUntil([&] {
        NexwireHttpClient::Instance().Update();
        return Parked();
    });
    EXPECT_EQ(Pref(HttpManager::kMainFailures), 0);  // nobody counts any more
}

}  // namespace
}  // namespace bingo
