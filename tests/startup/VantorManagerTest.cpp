/*
 * Checks how VantorManager gets its document and picks a server: a sign-in event creates a record,
 * a download fills it, and a later answer confirms the document or redirects to another. The
 * fixture points the manager at a development server and records bus events, boards and log lines.
 * Tests step frames together with the manager's Update until an event or a board arrives. The
 * usual order is sign in, publish, download, answer; the recorders are cleared between phases
 * because the waits look at everything collected so far.
 */
#include <any>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/BLog.h"
#include "devserver/VantorDocuments.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "net/netutils/common.pb.h"
#include "startup/VantorManager.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/TempDir.h"
#include "tests/support/VantorDocument.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {
namespace {

using devserver::Fault;
using devserver::VantorDocuments;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr const char* kChannel = "kp/kp-online";

// The single version range, 1.0 to 2.0, contains the fixture's app version 1.4.0, so `resVersion`
// is what Info()->ResVersion() reports after parsing. The three server names are the ones the
// tests expect to be chosen.
std::string Document(const std::string& id, int resVersion = 3) {
    return testing::VantorDocument(id,
                                   {{.min = "1.0", .max = "2.0", .version = resVersion, .confVersion = 1}},
                                   {testing::NamedServer("auto", "0.0.0", "0.0.50"),
                                    testing::NamedServer("test1", "9.0.0", "9.0.1"),
                                    testing::NamedServer("test7", "9.0.0", "9.0.1")})
        .dump();
}

// std::any matches the exact stored type, so the pointer is converted to the base message type
// first. An any holding shared_ptr<VantorResp> would not be found by a receiver asking for the
// base pointer.
std::any Answer(const std::string& vantorId, const std::string& hotfixUrl = "") {
    auto answer = std::make_shared<::msg::VantorResp>();
    answer->set_vantorid(vantorId);
    answer->set_hotfixurl(hotfixUrl);
    return std::shared_ptr<const google::protobuf::Message>(answer);
}

// The manager as the hub drives it, against the development server standing in for the four sources.
class VantorManagerTest : public testing::DevServerFixture {
protected:
    VantorManagerTest() : documents_(Server()) {
        StartServer();
        // The four sources are separate paths on one server. Publish below fills only
        // "/cdn/release", so the other three have no document from it.
        std::ofstream(builtin_.Path() / "appupdater.json") << Json{
            {"cdnUrl", Server().Url("/cdn")},
            {"cdnUrl2", Server().Url("/cdn2")},
            {"ossUrl", Server().Url("/oss")},
            {"serverUrl", Server().Url("/server")},
            {"remoteRoot", "release"}}.dump();
        UseBuiltinData(builtin_.Path());
        Engine().GetApplication().version = "1.4.0";
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            logs_.push_back(text);
            // Errors go into both lists, so a test can demand an exact set of errors while still
            // searching all lines.
            if (level == ELogLevel::Error) errors_.push_back(text);
        });
        GameEntityTestAccess::SetChannel("kp-online");
        GameEntityTestAccess::SetVersion("1.4.0");
        for (const Event event : {Event::VantorParsed, Event::VantorMatched}) {
            IntEventSystem::Register(
                event, EventHandler::From([this, event](const std::any&) { events_.push_back(event); }));
        }
        // The id is read at each call, so a change to qpid_ reaches later requests. Boards are
        // noted by number instead of being opened.
        manager_ = std::make_unique<VantorManager>(VantorManager::Seams{
            [this] { return qpid_; }, [this](std::int32_t board) { boards_.push_back(board); }, {}});
        manager_->Init();
    }
    ~VantorManagerTest() override {
        // Members die in reverse order of declaration, and events_, boards_ and the log lists are
        // declared after manager_. Without this reset they would be gone before the manager that
        // reports into them.
        manager_.reset();
        // The recorders hold this fixture.
        IntEventSystem::ResetForTesting();
        BLog::ResetForTesting();
    }

    // An empty id publishes the channel's default document, the one a download with std::nullopt
    // fetches. Publishing under the same id again replaces it.
    void Publish(const std::string& json, const std::string& id = "") {
        documents_.Publish("/cdn/release", kChannel, id, json);
    }
    std::string CdnPath(const std::string& id = "") {
        return VantorDocuments::Path("/cdn/release", kChannel, id);
    }
    // Handlers run inside Send, so a test may look at Info() on the next line.
    void SignIn() { IntEventSystem::Send(Event::TQLoginSuccess, false); }
    bool PumpUntil(const std::function<bool()>& done) {
        // The qualified name is needed: a plain PumpUntil would pick this function again and
        // recurse without end. The condition is checked before Update, so when it already holds
        // the manager is not advanced.
        return DevServerFixture::PumpUntil([&] {
            if (done()) return true;
            manager_->Update();
            return false;
        });
    }
    // Frames until `count` events arrived or a board opened.
    bool PumpUntilEventsOrBoard(std::size_t count) {
        // A board ends the wait as well, so a failure shows at once instead of after a timeout.
        // True therefore does not say which of the two came; the test must check.
        return PumpUntil([&] { return events_.size() >= count || !boards_.empty(); });
    }
    bool Logged(const std::string& line) const {
        return std::find(logs_.begin(), logs_.end(), line) != logs_.end();
    }

    testing::TempDir builtin_;
    VantorDocuments documents_;
    std::string qpid_ = "1234567";
    std::unique_ptr<VantorManager> manager_;
    std::vector<Event> events_;
    std::vector<std::int32_t> boards_;
    std::vector<std::string> logs_;
    std::vector<std::string> errors_;
};

TEST_F(VantorManagerTest, ASignInAndADownloadChooseTheServerAndAnnounceIt) {
    EXPECT_EQ(manager_->Info(), nullptr);
    SignIn();
    ASSERT_NE(manager_->Info(), nullptr);
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));

    EXPECT_EQ(events_, std::vector<Event>{Event::VantorParsed});
    EXPECT_TRUE(boards_.empty());
    EXPECT_EQ(manager_->Info()->Id(), "doc-1");
    EXPECT_EQ(manager_->Info()->ResVersion(), 3);
    EXPECT_EQ(manager_->Info()->Name(), "auto");
    EXPECT_EQ(manager_->Info()->Lobby(), "https://auto.lobby.example");
    // The fixture sets the channel "kp-online"; the download stores it as "kp/kp-online", the same
    // text kChannel uses for the published path.
    EXPECT_EQ(AppUpdaterContext::Current().Channel, "kp/kp-online");
    EXPECT_EQ(Server().Requests().Count(CdnPath()), 1U);
    // Logged compares whole lines, so nothing after "id=" shows that the absent id is printed as
    // empty text.
    EXPECT_TRUE(Logged("VantorManager::DownloadFromRemote id="));
    EXPECT_TRUE(Logged("VantorMan::OnDownloadResponded result=True"));
    EXPECT_TRUE(Logged("VantorManager::SelectServer name="));
}

// The stored name counts only in a developer build: with "test7" stored, a normal build still
// takes "auto". A developer build with nothing stored falls back to "test1".
TEST_F(VantorManagerTest, ADeveloperBuildTakesTheStoredTestServer) {
    struct Case {
        bool dev;
        std::optional<std::string> stored;
        std::string expected;
    };
    const std::vector<Case> cases = {{false, std::nullopt, "auto"},
                                     {false, "test7", "auto"},
                                     {true, std::nullopt, "test1"},
                                     {true, "test7", "test7"}};
    Publish(Document("doc-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GameEntityTestAccess::SetDev(c.dev);
        auto& preferences = Engine().GetPreferences();
        if (c.stored) {
            preferences.SetString("TEST_SERVER_ID", *c.stored);
        } else {
            // The rows share one preference store. Without the deletion the third row would still
            // see "test7" from the second and not fall back to "test1".
            preferences.DeleteKey("TEST_SERVER_ID");
        }
        SignIn();
        // The previous row's VantorParsed would otherwise end the wait below before this download
        // is read.
        events_.clear();
        manager_->DownloadFromRemote(std::nullopt);
        ASSERT_TRUE(PumpUntilEventsOrBoard(1));
        EXPECT_EQ(manager_->Info()->Name(), c.expected);
    }
}

TEST_F(VantorManagerTest, WhenEverySourceFailsTheDownloadFailedBoardOpens) {
    SignIn();
    manager_->DownloadFromRemote(std::nullopt);  // nothing is published anywhere
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    // Extra frames give a second board or a late event time to appear; comparing the whole list
    // then proves that there was exactly one board.
    StepFrames(30);
    EXPECT_EQ(boards_, std::vector<std::int32_t>{VantorManager::kVantorDownloadFailed});
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(Logged("VantorMan::OnDownloadResponded result=False"));

    // The board's retry downloads again.
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    // Waits for events alone, because boards_ still holds the failure and PumpUntilEventsOrBoard
    // would return at once.
    ASSERT_TRUE(PumpUntil([&] { return !events_.empty(); }));
    EXPECT_EQ(manager_->Info()->Id(), "doc-1");
}

TEST_F(VantorManagerTest, AnUnreadableDocumentOpensTheBoardAndKeepsTheLastGoodOne) {
    SignIn();
    Publish(Document("good"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));

    // Valid JSON with a number where ban_list needs another type, so the text parses but reading
    // the field fails. The error below names that field.
    Publish(R"({"_meta_auto_gen_": {"id": "bad"}, "ban_list": 5})");
    events_.clear();
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    EXPECT_EQ(boards_, std::vector<std::int32_t>{VantorManager::kVantorDownloadFailed});
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(errors_.size(), 1U);
    EXPECT_NE(errors_[0].find("VantorMan::OnDownloadResponded the document cannot be read: ban_list"),
              std::string::npos)
        << errors_[0];
    EXPECT_EQ(manager_->Info()->Id(), "good");

    // A later server change still reads the last good document.
    manager_->SelectServer("test7");
    EXPECT_EQ(events_, std::vector<Event>{Event::VantorParsed});
    EXPECT_EQ(manager_->Info()->Name(), "test7");
    EXPECT_EQ(manager_->Info()->Id(), "good");
}

TEST_F(VantorManagerTest, AnAnswerThatNamesTheLoadedDocumentConfirmsIt) {
    SignIn();
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    events_.clear();
    // Starts the request count afresh, so the zero below speaks only of the time after the answer.
    Server().Requests().Clear();

    IntEventSystem::Send(Event::VantorReceived, Answer("doc-1", "https://hotfix.example/p"));
    EXPECT_EQ(events_, std::vector<Event>{Event::VantorMatched});
    EXPECT_EQ(manager_->HotfixURL(), "https://hotfix.example/p");
    EXPECT_FALSE(manager_->TakeOwedRequest());
    // A download started by mistake would need frames and an Update to reach the server, so both
    // are run before counting.
    StepFrames(10);
    manager_->Update();
    EXPECT_EQ(Server().Requests().Count(), 0U);
    EXPECT_TRUE(Logged("VantorMan::OnVantorRespGot msg.VantorId=doc-1, cdn.VantorId=doc-1"));
}

TEST_F(VantorManagerTest, AnAnswerThatNamesAnotherDocumentDownloadsItAndOwesOneMoreRequest) {
    SignIn();
    Publish(Document("doc-1"));
    // Version 4 instead of the default 3 lets the ResVersion check tell the two documents apart.
    Publish(Document("doc-2", 4), "doc-2");
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    EXPECT_FALSE(manager_->TakeOwedRequest());  // the first parse owes nothing: the start-up sends it
    events_.clear();

    IntEventSystem::Send(Event::VantorReceived, Answer("doc-2", "https://hotfix.example/p"));
    EXPECT_TRUE(events_.empty());
    // The answer that redirects does not hand over its hotfix address; in the test above, the
    // answer that confirms does.
    EXPECT_EQ(manager_->HotfixURL(), "");
    EXPECT_FALSE(manager_->TakeOwedRequest());  // not before the document is read
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    EXPECT_EQ(events_, std::vector<Event>{Event::VantorParsed});
    EXPECT_EQ(Server().Requests().Count(CdnPath("doc-2")), 1U);
    EXPECT_EQ(manager_->Info()->Id(), "doc-2");
    EXPECT_EQ(manager_->Info()->ResVersion(), 4);
    // Taking the owed request also clears it, so the second call answers false and one redirect
    // leads to one more request.
    EXPECT_TRUE(manager_->TakeOwedRequest());
    EXPECT_FALSE(manager_->TakeOwedRequest());

    events_.clear();
    // The answer to that further request now names the loaded document, which closes the round
    // with VantorMatched.
    IntEventSystem::Send(Event::VantorReceived, Answer("doc-2"));
    EXPECT_EQ(events_, std::vector<Event>{Event::VantorMatched});
}

TEST_F(VantorManagerTest, AnAnswerThatIsNoVantorRespOrNamesABadIdOpensTheRespFailBoard) {
    SignIn();
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    events_.clear();
    Server().Requests().Clear();

    // The first four are no usable VantorResp: no value, a plain string, another message type and
    // a null pointer. The rest are real answers whose id is empty, holds a slash, a space or a
    // question mark, or is 65 characters long.
    const std::vector<std::any> payloads = {
        std::any(),
        std::any(std::string("msg.VantorResp")),
        std::any(std::shared_ptr<const google::protobuf::Message>(std::make_shared<netutils::Ping>())),
        std::any(std::shared_ptr<const google::protobuf::Message>()),
        Answer(""),
        Answer("../other"),
        Answer("doc/2"),
        Answer("doc 2"),
        Answer("doc?2"),
        Answer(std::string(65, 'a')),
    };
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared for each payload so that the comparison demands exactly one board from each.
        boards_.clear();
        IntEventSystem::Send(Event::VantorReceived, payloads[i]);
        EXPECT_EQ(boards_, std::vector<std::int32_t>{VantorManager::kVantorRespFail});
    }
    StepFrames(10);
    manager_->Update();
    EXPECT_EQ(Server().Requests().Count(), 0U);
    EXPECT_TRUE(events_.empty());
    // The accepted side of the limits: 64 characters pass where 65 were refused, and letters,
    // digits, underscore, dot and hyphen are allowed.
    EXPECT_TRUE(VantorManager::IsAcceptableVantorId(std::string(64, 'a')));
    EXPECT_TRUE(VantorManager::IsAcceptableVantorId("Doc_2.v-9"));
}

TEST_F(VantorManagerTest, RedirectsAreBoundedPerSignIn) {
    SignIn();
    // "doc-1" becomes the default document and the others are stored under their own ids. Wrapping
    // the literal in std::string compares the text rather than two pointers.
    for (const char* id : {"doc-1", "r1", "r2", "r3", "r4"})
        Publish(Document(id), id == std::string("doc-1") ? "" : id);
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    for (const char* id : {"r1", "r2", "r3"}) {
        SCOPED_TRACE(id);
        events_.clear();
        IntEventSystem::Send(Event::VantorReceived, Answer(id));
        ASSERT_TRUE(PumpUntilEventsOrBoard(1));
        EXPECT_EQ(manager_->Info()->Id(), id);
    }
    // Three redirects, r1 to r3, were followed; the fourth is refused within Send, so there is no
    // wait, and r4 is never requested.
    IntEventSystem::Send(Event::VantorReceived, Answer("r4"));
    EXPECT_EQ(boards_, std::vector<std::int32_t>{VantorManager::kVantorRespFail});
    EXPECT_EQ(Server().Requests().Count(CdnPath("r4")), 0U);

    // A new sign-in starts a new count.
    SignIn();
    // The earlier refusal is still in the list and would end the next wait immediately.
    boards_.clear();
    events_.clear();
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    IntEventSystem::Send(Event::VantorReceived, Answer("r4"));
    // events_ already holds the VantorParsed of the first download, so the redirect is finished
    // only at the second event.
    ASSERT_TRUE(PumpUntilEventsOrBoard(2));
    EXPECT_TRUE(boards_.empty());
    EXPECT_EQ(manager_->Info()->Id(), "r4");
}

TEST_F(VantorManagerTest, TheRequestCarriesTheAccountTheAppAndTheLoadedDocument) {
    ::msg::VantorReq before = manager_->VantorReq();  // no record yet: no document id
    EXPECT_EQ(before.playerid(), "1234567");
    EXPECT_EQ(before.vantorid(), "");

    SignIn();
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    const ::msg::VantorReq request = manager_->VantorReq();
    EXPECT_EQ(request.playerid(), "1234567");
    EXPECT_EQ(request.appversion(), "1.4.0");
    // The request carries the short channel name, not the "kp/kp-online" used for document paths.
    EXPECT_EQ(request.channel(), "kp-online");
    EXPECT_EQ(request.vantorid(), "doc-1");
    EXPECT_EQ(request.language(), "");
}

// Neither a missing record nor a record without a document may produce an event. The exact error
// list at the end also shows that the SelectServer calls log no error; the single line comes from
// the empty id.
TEST_F(VantorManagerTest, BeforeAnySignInOrDocumentNothingHarmfulHappens) {
    manager_->SelectServer("");
    manager_->SelectServer("test1");
    IntEventSystem::Send(Event::VantorReceived, Answer(""));  // no document to confirm
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(boards_, std::vector<std::int32_t>{VantorManager::kVantorRespFail});
    SignIn();
    manager_->SelectServer("");  // a record, but no document yet
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(errors_, std::vector<std::string>{"VantorMan::OnVantorRespGot refused document id"});
}

TEST_F(VantorManagerTest, EverySignInReplacesTheRecord) {
    SignIn();
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    SignIn();
    ASSERT_NE(manager_->Info(), nullptr);
    // The new record starts without an id although a document was parsed before, so a download is
    // needed after each sign-in to fill it.
    EXPECT_EQ(manager_->Info()->Id(), "");
}

TEST_F(VantorManagerTest, AfterStopNoEventReachesTheManagerAndAFetchInFlightReportsIntoNothing) {
    SignIn();
    Publish(Document("doc-1"));
    // The delay keeps the answer back so that Stop comes while the fetch is still under way.
    Server().Faults().Add(CdnPath(), Fault::Delay(100ms));
    manager_->DownloadFromRemote(std::nullopt);
    manager_->Update();
    manager_->Stop();
    StepFrames(30);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(boards_.empty());
    ASSERT_NE(manager_->Info(), nullptr);  // still readable

    const Vantor* record = manager_->Info();
    SignIn();
    // A handled sign-in would have put a new record in place, so the unchanged pointer shows that
    // the manager no longer listens.
    EXPECT_EQ(manager_->Info(), record);
    IntEventSystem::Send(Event::VantorReceived, Answer("other"));
    EXPECT_TRUE(boards_.empty());
    EXPECT_FALSE(IntEventSystem::HasHandlers(Event::TQLoginSuccess));

    // A download after Stop makes a new downloader and sets the channel again.
    AppUpdaterContext::Current().Channel = "changed";
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    EXPECT_EQ(AppUpdaterContext::Current().Channel, "kp/kp-online");
    EXPECT_EQ(events_, std::vector<Event>{Event::VantorParsed});
}

TEST_F(VantorManagerTest, ShutdownForgetsTheDocumentTheRecordAndTheHotfixAddress) {
    // Shutdown must also work when there is nothing to forget, and Init afterwards must make the
    // manager listen again.
    manager_->Shutdown();  // before any sign-in
    EXPECT_EQ(manager_->Info(), nullptr);

    manager_->Init();
    SignIn();
    Publish(Document("doc-1"));
    manager_->DownloadFromRemote(std::nullopt);
    ASSERT_TRUE(PumpUntilEventsOrBoard(1));
    IntEventSystem::Send(Event::VantorReceived, Answer("doc-1", "https://hotfix.example"));
    manager_->Shutdown();
    EXPECT_EQ(manager_->Info(), nullptr);
    EXPECT_EQ(manager_->HotfixURL(), "");
    manager_->SelectServer("");  // no document any more
    // Both events date from before the shutdown; SelectServer added none because the document is
    // gone.
    EXPECT_EQ(events_, std::vector<Event>({Event::VantorParsed, Event::VantorMatched}));
}

TEST_F(VantorManagerTest, WithoutABoardManagerTheBoardIsLoggedAsAnError) {
    // Built without seams or Init, and called directly: an event on the bus would reach the
    // fixture's manager instead. An empty payload opens the kVantorRespFail board, so 66 is that
    // constant's number.
    VantorManager bare;
    bare.OnVantorReceived(std::any());
    ASSERT_EQ(errors_.size(), 1U);
    EXPECT_EQ(errors_[0], "VantorManager: no board manager to open board 66");
}

}  // namespace
}  // namespace bingo
