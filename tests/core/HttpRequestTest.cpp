/*
 * Tests HttpRequest against the development server of its fixture, which can be told to answer
 * with a status or a delay. Load starts the first attempt itself, and from then on Update moves
 * the fetch along, usually called each frame by a FetchOwner. A failed attempt is followed by a
 * wait and one more try; after that the receiver gets a single report, the body or null. Tests
 * either pump until a report comes or step a fixed number of frames and compare states, and the
 * server's request count shows how many attempts were really sent.
 */
#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "core/CoroutineMgr.h"
#include "core/HttpRequest.h"
#include "platform/web/WebService.h"
#include "tests/support/DevServerFixture.h"

namespace {

using bingo::CoroutineMgr;
using bingo::HttpRequest;
using bingo::devserver::Fault;
using namespace std::chrono_literals;

// What a receiver saw: one entry per call, none for a null report.
using Reports = std::vector<std::optional<std::string>>;

// Copies the bytes, because GetData is null again once the report is over. An empty body becomes
// an empty string, which stays distinct from the nullopt of a null report. The vector is held by
// reference and must outlive the last call.
HttpRequest::Callback Recorder(Reports& reports) {
    return [&reports](const std::vector<std::uint8_t>* body) {
        reports.push_back(body ? std::optional<std::string>(std::string(body->begin(), body->end()))
                               : std::nullopt);
    };
}

// Owns a fetch and steps it from its per-frame notification, as the fetch's users do.
class FetchOwner final : public engine::Component {
public:
    std::unique_ptr<HttpRequest> fetch = std::make_unique<HttpRequest>();
    bool stepping = true;

protected:
    void OnUpdate() override {
        // Tests use both conditions: clearing stepping freezes a living fetch, while resetting the
        // pointer destroys it and leaves the owner in place.
        if (stepping && fetch) fetch->Update();
    }
};

struct StatusCase {
    int status;
    bool success;
};

class HttpRequestTest : public bingo::testing::DevServerFixture {
protected:
    HttpRequestTest() {
        WriteContent("vantor/doc.json", R"({"servers":[]})");
        owner_ = &Engine().CreateObject("owner").AddComponent<FetchOwner>();
    }

    HttpRequest& Fetch() { return *owner_->fetch; }
    // Gives up at the limit and returns false, so a report that never comes fails the test instead
    // of hanging it.
    bool PumpUntilReported(const Reports& reports, std::size_t count = 1) {
        return PumpUntil([&] { return reports.size() >= count; }, 3000);
    }
    std::size_t Hits(const std::string& path) { return Server().Requests().Count(path); }

    // Each status answers one fetch on its own path; a failure is tried twice before it is reported.
    void ExpectStatusOutcomes(const std::string& folder, bool clientPath,
                              std::initializer_list<StatusCase> cases) {
        for (const StatusCase& test : cases) {
            const std::string path = folder + std::to_string(test.status);
            // Content paths have no leading slash while request paths do: "/status/204" is stored
            // as "status/204".
            WriteContent(path.substr(1), "body");
            // Always, because a failing status has to meet the second attempt as well.
            if (test.status != 200) Server().Faults().Always(path, Fault::Status(test.status));
            // This fetch has no owner component, so the pump condition below must call Update
            // itself.
            HttpRequest fetch;
            fetch.SetUseClientPath(clientPath);
            Reports reports;
            fetch.Load(Url(path), Recorder(reports), false);
            ASSERT_TRUE(PumpUntil(
                [&] {
                    fetch.Update();
                    return !reports.empty();
                },
                3000))
                << test.status;
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].has_value(), test.success) << test.status;
            EXPECT_EQ(Hits(path), test.success ? 1u : 2u) << test.status;
        }
    }

    // The state after each frame, run at a fixed step of 0.125 s (exact in binary), and the frames
    // in which a report came.
    std::vector<int> StatesPerFrame(const Reports& reports, int frames, std::vector<int>& reportFrames) {
        std::vector<int> states;
        for (int frame = 1; frame <= frames; ++frame) {
            // Taken before the step, so a report is credited to the frame that brought it. Frames
            // count from 1, and their numbers are appended to the caller's list.
            const std::size_t before = reports.size();
            Step(0.125);
            states.push_back(Fetch().GetLoadState());
            if (reports.size() > before) reportFrames.push_back(frame);
        }
        return states;
    }

    // Belongs to the engine object made in the constructor; the fixture merely points to it.
    FetchOwner* owner_;
};

TEST_F(HttpRequestTest, ReportsTheBodyOnceAndIsIdleAgain) {
    Reports reports;
    const std::vector<std::uint8_t>* seenData = nullptr;
    Fetch().Load(
        Url("/vantor/doc.json?v=1"),
        [&](const std::vector<std::uint8_t>* body) {
            seenData = Fetch().GetData();
            // The state is idle before the receiver runs, which is what lets a receiver call Load
            // again. The body is still reachable through GetData at this point and is released
            // afterwards.
            EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kIdle);
            Recorder(reports)(body);
        },
        true);
    EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kRunning);  // the first attempt started inside Load
    EXPECT_TRUE(Fetch().IsDownloadJson());
    ASSERT_TRUE(PumpUntilReported(reports));
    // Further frames after the report, in which a second one would show up.
    StepFrames(5);
    EXPECT_EQ(reports, (Reports{R"({"servers":[]})"}));
    EXPECT_NE(seenData, nullptr);
    EXPECT_EQ(Fetch().GetData(), nullptr);
    EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kIdle);
    // The query is recorded apart from the path, so the count is asked for without "?v=1".
    EXPECT_EQ(Hits("/vantor/doc.json"), 1u);
    EXPECT_EQ(Server().Requests().All().at(0).query, "v=1");
}

TEST_F(HttpRequestTest, TwoxxAnd304SucceedEveryOtherStatusFailsTwice) {
    // 299 and 300 mark the upper edge of the accepted range, and 304 is the one status outside it
    // that succeeds. Failures are expected to hit the server twice.
    ExpectStatusOutcomes("/status/", true,
                         {{200, true},
                          {201, true},
                          {204, true},
                          {299, true},
                          {304, true},
                          {300, false},
                          {302, false},
                          {400, false},
                          {404, false},
                          {500, false}});
}

TEST_F(HttpRequestTest, The304AnswerPassesItsEmptyBody) {
    Server().Faults().Add("/vantor/doc.json", Fault::Status(304));
    Reports reports;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    ASSERT_TRUE(PumpUntilReported(reports));
    // The stored document has content, yet the report is an empty string: a success with nothing
    // in it, not a null report.
    EXPECT_EQ(reports, (Reports{std::string()}));
}

TEST_F(HttpRequestTest, TheEnginePathTakesOnly200And304) {
    // With the client path switched off, 201 fails although it succeeds in the test above.
    ExpectStatusOutcomes("/engine/", false, {{200, true}, {304, true}, {201, false}, {404, false}});
}

TEST_F(HttpRequestTest, TwoAttemptsHalfASecondApartThenNull) {
    // A shipped file that is missing fails at the first pump after each send: exact frame timing.
    Reports reports;
    Fetch().Load(StreamingAssets().generic_string() + "/missing.json", Recorder(reports), true);
    ASSERT_EQ(Fetch().GetLoadState(), HttpRequest::kRunning);
    std::vector<int> reportFrames;
    const auto states = StatesPerFrame(reports, 18, reportFrames);
    // Frame 1 fails the attempt; five waits of 0.125 s pass 0.5; then attempt over, then the restart.
    const std::vector<int> expected{6, 6, 6, 6, 6, 3, 1, 2, 6, 6, 6, 6, 6, 3, 5, 0, 0, 0};
    // Frame 1 fails the attempt, and frames 2 to 5 add up to exactly 0.5 s, which is not yet past
    // the limit. Frame 6 reaches 0.625 s and leaves the wait. The second attempt starts by frame
    // 8, fails in frame 9 and waits through frame 14, so the null report comes in frame 16.
    EXPECT_EQ(states, expected);
    EXPECT_EQ(reportFrames, std::vector<int>{16});
    EXPECT_EQ(reports, Reports{std::nullopt});
    // The count is back at zero after the final failure, so the next Load begins with its full
    // number of attempts.
    EXPECT_EQ(Fetch().GetRetryCount(), 0);
}

TEST_F(HttpRequestTest, AnUnparsableUrlFailsInsideLoad) {
    Reports reports;
    Fetch().Load("not a url", Recorder(reports), false);
    // No request could be sent, so the attempt has already failed and the wait has begun when Load
    // returns.
    EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kWait);
    std::vector<int> reportFrames;
    const auto states = StatesPerFrame(reports, 15, reportFrames);
    // Two frames shorter than for the missing file, one per attempt. The first wait passes 0.5 s
    // in frame 5, since it began inside Load, and the second attempt fails in the very frame that
    // starts it, frame 7. The report therefore comes in frame 14 instead of 16.
    const std::vector<int> expected{6, 6, 6, 6, 3, 1, 6, 6, 6, 6, 6, 3, 5, 0, 0};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(reportFrames, std::vector<int>{14});
    EXPECT_EQ(reports, Reports{std::nullopt});
}

TEST_F(HttpRequestTest, AnAttemptTimesOut) {
    Server().Faults().Always("/vantor/doc.json", Fault::Delay(30s));
    // Set before Load, which starts the first attempt itself. The 30 s delay is far beyond this
    // limit, and it applies to both attempts, so each one times out.
    Fetch().SetRequestTimeoutForTesting(150ms);
    Reports reports;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    ASSERT_TRUE(PumpUntilReported(reports));
    EXPECT_EQ(reports, Reports{std::nullopt});
    EXPECT_EQ(Hits("/vantor/doc.json"), 2u);
}

TEST_F(HttpRequestTest, ASecondLoadWhileBusyIsIgnored) {
    WriteContent("other.json", "other");
    Reports first;
    Reports second;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(first), false);
    // The call is dropped as a whole: the URL, the JSON flag and the receiver all stay those of
    // the first Load.
    Fetch().Load(Url("/other.json"), Recorder(second), true);
    EXPECT_EQ(Fetch().GetCurrentUrl(), Url("/vantor/doc.json"));
    EXPECT_FALSE(Fetch().IsDownloadJson());
    ASSERT_TRUE(PumpUntilReported(first));
    // Gives a Load that had been queued rather than dropped time to reach the server.
    StepFrames(30);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(Hits("/other.json"), 0u);
}

TEST_F(HttpRequestTest, ALoadFromInsideTheCallbackStartsAtOnce) {
    WriteContent("next.json", "next");
    Reports reports;
    std::uint8_t stateAfterReload = 0;
    Fetch().Load(
        Url("/vantor/doc.json"),
        [&](const std::vector<std::uint8_t>* body) {
            Recorder(reports)(body);
            Fetch().Load(Url("/next.json"), Recorder(reports), false);
            // Still uses this lambda's captures after the nested Load has installed another
            // receiver, so the fetch must keep the running one alive until it returns.
            stateAfterReload = Fetch().GetLoadState();
        },
        false);
    ASSERT_TRUE(PumpUntilReported(reports, 2));
    EXPECT_EQ(stateAfterReload, HttpRequest::kRunning);
    EXPECT_EQ(reports, (Reports{R"({"servers":[]})", "next"}));
    EXPECT_EQ(Fetch().GetData(), nullptr);
}

TEST_F(HttpRequestTest, AThrowingCallbackStillReleasesTheBody) {
    // Taken before the fetch so that the return of its buffer can be seen: the pool must hold one
    // more afterwards, although the receiver threw.
    const std::size_t pooled = web::WebService::Current().Buffers().Size();
    Fetch().Load(
        Url("/vantor/doc.json"),
        [](const std::vector<std::uint8_t>*) { throw std::runtime_error("receiver failed"); }, false);
    ASSERT_TRUE(PumpUntil([&] { return CountConsole(engine::LogType::Exception, "receiver failed") == 1; }));
    EXPECT_EQ(Fetch().GetData(), nullptr);
    EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kIdle);
    EXPECT_EQ(web::WebService::Current().Buffers().Size(), pooled + 1);

    Reports reports;
    // A fresh Load on the same fetch shows that the exception left it usable.
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    ASSERT_TRUE(PumpUntilReported(reports));
    EXPECT_TRUE(reports[0]);
}

TEST_F(HttpRequestTest, AnOwnerThatStopsSteppingAfterAFailureHearsNothing) {
    Server().Faults().Always("/vantor/doc.json", Fault::Status(500));
    Reports reports;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    // Catches the fetch after its first failure, before the retry. The wait is counted in Update,
    // so once the owner stops stepping, the state stays put and the server sees no second request.
    ASSERT_TRUE(PumpUntil([&] { return Fetch().GetLoadState() == HttpRequest::kWait; }));
    owner_->stepping = false;
    StepFrames(200);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kWait);
    EXPECT_EQ(Hits("/vantor/doc.json"), 1u);
}

TEST_F(HttpRequestTest, ADisposedAttemptFailsAndTheRetryFollows) {
    // Add affects one request: the first attempt hangs, and the retry gets the normal answer.
    Server().Faults().Add("/vantor/doc.json", Fault::Delay(30s));
    Reports reports;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    // Waits until the server has the request, so that Dispose strikes an attempt under way and not
    // one still to be sent.
    ASSERT_TRUE(PumpUntil([&] { return Hits("/vantor/doc.json") == 1; }));
    Fetch().Dispose();
    EXPECT_EQ(Fetch().GetLoadState(), HttpRequest::kRunning);  // the routine decides at its next look
    ASSERT_TRUE(PumpUntilReported(reports));
    EXPECT_EQ(reports, (Reports{R"({"servers":[]})"}));
    EXPECT_EQ(Hits("/vantor/doc.json"), 2u);
}

TEST_F(HttpRequestTest, ALostHostCountsAsAFailedAttempt) {
    Server().Faults().Add("/vantor/doc.json", Fault::Delay(30s));
    Reports reports;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    ASSERT_TRUE(PumpUntil([&] { return Hits("/vantor/doc.json") == 1; }));
    // The coroutine that drives the attempt goes down with this object and can't report its own
    // end. The fetch has to notice the loss from Update and count it as a failure; the retry then
    // finds a host again and delivers the body.
    Engine().Destroy(CoroutineMgr::Instance().GetGameObject());
    ASSERT_TRUE(PumpUntilReported(reports));
    EXPECT_EQ(reports, (Reports{R"({"servers":[]})"}));
}

TEST_F(HttpRequestTest, ADestroyedFetchStopsAndNeverCallsBack) {
    Server().Faults().Add("/vantor/doc.json", Fault::Delay(30s));
    Reports reports;
    Fetch().Load(Url("/vantor/doc.json"), Recorder(reports), false);
    ASSERT_TRUE(PumpUntil([&] { return Hits("/vantor/doc.json") == 1; }));
    owner_->fetch.reset();
    StepFrames(50);
    EXPECT_TRUE(reports.empty());
    // Destroying the fetch also ends its transfer, although the server would have held the answer
    // back for 30 s.
    EXPECT_EQ(web::WebService::Current().ActiveCount(), 0u);

    // Destroyed by its own receiver: nothing touches it afterwards.
    owner_->fetch = std::make_unique<HttpRequest>();
    bool called = false;
    Fetch().Load(
        Url("/vantor/doc.json"),
        [&](const std::vector<std::uint8_t>*) {
            called = true;
            owner_->fetch.reset();
        },
        false);
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    StepFrames(3);
}

TEST_F(HttpRequestTest, TheBodyOutlivesAFetchItsReceiverDestroys) {
    Reports reports;
    Fetch().Load(
        Url("/vantor/doc.json"),
        [&](const std::vector<std::uint8_t>* body) {
            owner_->fetch.reset();
            // Uses the body and the lambda's captures after the fetch is gone, so whatever calls
            // the receiver must keep both alive until it returns, without relying on the
            // HttpRequest object.
            Recorder(reports)(body);
        },
        false);
    ASSERT_TRUE(PumpUntilReported(reports));
    EXPECT_EQ(reports, (Reports{R"({"servers":[]})"}));
}

TEST_F(HttpRequestTest, FetchesShippedFilesFromTheStreamingAssets) {
    WriteStreamingAsset("res_deferred_android.json", R"({"sets":{}})");
    Reports reports;
    // Shipped files take the same route as server files: the same Load, the same receiver and the
    // same report.
    Fetch().Load(bingo::AssetsFileSystem::StreamingAssetsUrl() + "res_deferred_android.json",
                 Recorder(reports), true);
    ASSERT_TRUE(PumpUntilReported(reports));
    EXPECT_EQ(reports, (Reports{R"({"sets":{}})"}));

    Reports missing;
    Fetch().Load(bingo::AssetsFileSystem::GetStreamingAssetsPath("file_list.x", std::nullopt, false),
                 Recorder(missing), false);
    ASSERT_TRUE(PumpUntilReported(missing));
    // A shipped file that does not exist ends as a null report, just like a failing server path.
    EXPECT_EQ(missing, Reports{std::nullopt});
}

}  // namespace
