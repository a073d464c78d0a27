/*
 * Exercises the HTTP agent against a local development server: the addresses it builds, the
 * headers it sends and the way it reports failure. Replies arrive while frames are pumped, so a
 * test starts a request, waits with WaitForCalls, and compares what Calls recorded with what the
 * server saw. A failed request reaches its callback as a null body and leaves a warning in the
 * log; the caller gets no exception. A second suite sends requests through the framework's
 * HttpManager module and shuts it down with one still in flight.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/framework/FrameworkEntry.h"
#include "net/http/HttpAgent.h"
#include "net/http/HttpManager.h"
#include "tests/support/DevServerFixture.h"

namespace tessaro::framework::http {
namespace {

using Map = HttpAgent::Map;

// What a callback was called with, each time.
struct Calls {
    // One entry for each call. nullopt stands for a null body, the agent's sign of failure, and
    // differs from an empty string, which is a reply without bytes.
    std::vector<std::optional<std::string>> bodies;
    // The callback captures this, so the Calls object must stay where it is until the request has
    // ended. The bytes are copied, so the record does not depend on how long the body pointer
    // stays valid.
    HttpAgent::Callback Record() {
        return [this](const std::vector<std::uint8_t>* body) {
            bodies.push_back(body ? std::optional<std::string>(std::string(body->begin(), body->end()))
                                  : std::nullopt);
        };
    }
};

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class HttpAgentTest : public bingo::testing::DevServerFixture {
protected:
    HttpAgentTest() {
        // Sends the body back unchanged, so a post's callback shows what arrived at the server.
        Server().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "application/octet-stream");
        });
        WriteContent("files/hello.txt", "hello");
    }

    // Runs frames until the callback has been called `count` times.
    bool WaitForCalls(const Calls& calls, std::size_t count = 1) {
        // Stops at `count` or more, so a surplus call does not fail here; the tests catch it by
        // comparing the whole list of bodies.
        return PumpUntil([&] { return calls.bodies.size() >= count; });
    }
    int Warnings(const std::string& fragment) const {
        return CountConsole(engine::LogType::Warning, fragment);
    }

    // A new agent for each test, so a time-out or a disposal does not carry over to the next one.
    HttpAgent agent;
};

TEST_F(HttpAgentTest, TheTimeOutIsAtLeastFifteenSeconds) {
    // 5 and -1 seconds are raised to the floor of 15, and 30 is kept. 1e30 seconds is capped at
    // 1,000,000,000 ms, as a count that large would not fit the integer.
    const struct {
        float given;
        long long milliseconds;
    } cases[] = {{5.0F, 15'000}, {15.0F, 15'000}, {30.0F, 30'000}, {-1.0F, 15'000}, {1.0e30F, 1'000'000'000}};
    // Until a time-out is set, the client's own default applies.
    EXPECT_EQ(agent.Client().Timeout(), web::HttpClient::kDefaultTimeout);
    for (const auto& c : cases) {
        agent.SetTimeOutSecond(c.given);
        EXPECT_EQ(agent.Client().Timeout().count(), c.milliseconds) << c.given;
    }
}

TEST_F(HttpAgentTest, TheGetAddressEncodesItsArguments) {
    const std::string u = "http://h/p";
    const struct {
        std::string url;
        // No map and an empty map must give the same address, without a trailing question mark.
        std::optional<Map> args;
        std::string address;
    } cases[] = {
        {u, std::nullopt, u},
        {u, Map{}, u},
        {u, Map{{"a", "1"}}, u + "?a=1"},
        {u, Map{{"a", "1"}, {"b", "2"}}, u + "?a=1&b=2"},
        {u + "?x=0", Map{{"a", "1"}}, u + "?x=0&a=1"},  // a query already there is continued
        // Reserved characters in arguments cannot add or change parameters.
        {u, Map{{"q", "a&admin=1"}, {"k y", "#frag"}}, u + "?q=a%26admin%3D1&k%20y=%23frag"},
    };
    for (const auto& c : cases) EXPECT_EQ(agent.BuildRequestUrl(c.url, c.args), c.address);
}

TEST_F(HttpAgentTest, GetSendsItsArgumentsAndHeadersAndHandsBackTheBody) {
    Calls calls;
    agent.GetByArgs(Url("/files/hello.txt"), Map{{"a", "1"}, {"b", "x y"}},
                    Map{{"X-Token", "t1"}, {"Accept", "*/*"}}, calls.Record());
    ASSERT_TRUE(WaitForCalls(calls));
    EXPECT_EQ(calls.bodies, (std::vector<std::optional<std::string>>{"hello"}));
    const auto requests = Server().Requests().ForPath("/files/hello.txt");
    ASSERT_EQ(requests.size(), 1U);
    // The space in "x y" travels as %20 and not as a plus sign.
    EXPECT_EQ(requests[0].query, "a=1&b=x%20y");
    EXPECT_EQ(requests[0].Header("X-Token"), "t1");

    // The short form does the same; no arguments leave the address as it is.
    Calls again;
    agent.Get(Url("/files/hello.txt"), std::nullopt, std::nullopt, again.Record());
    ASSERT_TRUE(WaitForCalls(again));
    EXPECT_EQ(again.bodies, (std::vector<std::optional<std::string>>{"hello"}));
    // Both requests went to the same path, so back() is the second one.
    EXPECT_EQ(Server().Requests().ForPath("/files/hello.txt").back().query, "");
}

TEST_F(HttpAgentTest, PostSendsTheMediaTypeAndBodyHeaders) {
    Calls calls;
    // Content-Type is picked out of the map as the media type, while X-Seq travels as an ordinary
    // header.
    agent.PostBytes(Url("/echo"), BytesOf("payload"),
                    Map{{"Content-Type", "application/x-protobuf"}, {"X-Seq", "7"}}, calls.Record());
    ASSERT_TRUE(WaitForCalls(calls));
    EXPECT_EQ(calls.bodies, (std::vector<std::optional<std::string>>{"payload"}));
    const auto requests = Server().Requests().ForPath("/echo");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].body, "payload");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(requests[0].Header("X-Seq"), "7");

    // Only the exact name sets the media type; "content-type" is one more body header.
    Calls lower;
    agent.Post(Url("/echo"), BytesOf("b"), Map{{"content-type", "text/plain"}}, lower.Record());
    ASSERT_TRUE(WaitForCalls(lower));
    EXPECT_EQ(lower.bodies, (std::vector<std::optional<std::string>>{"b"}));
}

TEST_F(HttpAgentTest, ARefusedStatusIsOneWarningByNameAndNone) {
    Calls post;
    Calls get;
    // The two requests overlap and may end in either order, so each has its own record and its own
    // wait.
    agent.PostBytes(Url("/missing"), BytesOf("x"), std::nullopt, post.Record());
    agent.GetByArgs(Url("/missing"), Map{{"token", "secret"}}, std::nullopt, get.Record());
    ASSERT_TRUE(WaitForCalls(post));
    ASSERT_TRUE(WaitForCalls(get));
    EXPECT_EQ(post.bodies, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(get.bodies, (std::vector<std::optional<std::string>>{std::nullopt}));
    // The status is logged by its name, so 404 reads NotFound.
    EXPECT_EQ(Warnings("http post response not success, code:NotFound, url:" + Url("/missing")), 1);
    // The query's values stay out of the log.
    EXPECT_EQ(Warnings("http get response not success, code:NotFound, url:" + Url("/missing") + "?token=***"),
              1);
    EXPECT_EQ(Warnings("secret"), 0);

    // This file exists, so the refusal now comes from the status alone and not from an unknown
    // path.
    Server().Faults().Add("/files/hello.txt", bingo::devserver::Fault::Status(503));
    Calls busy;
    agent.GetByArgs(Url("/files/hello.txt"), std::nullopt, std::nullopt, busy.Record());
    ASSERT_TRUE(WaitForCalls(busy));
    EXPECT_EQ(Warnings("code:ServiceUnavailable"), 1);
}

TEST_F(HttpAgentTest, TransportFailuresAndRefusedInputAreWarningsAndNone) {
    // The server has to be running for the zero count of /echo requests at the end to mean that
    // nothing was sent.
    StartServer();
    // Nothing is expected to listen on port 1 of the loopback address, so connecting fails.
    const std::string closed = "http://127.0.0.1:1/nothing";
    struct Case {
        std::string name;
        // Starts the case's request with the given callback, so the loop below can treat gets and
        // posts alike.
        std::function<void(HttpAgent::Callback)> start;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"no server", [&](auto cb) { agent.PostBytes(closed, {}, std::nullopt, cb); },
         "http post throw exception:"},
        {"no server, get",
         [&](auto cb) {
             agent.GetByArgs(closed, Map{{"a", "1"}}, std::nullopt, cb);
         },
         "http get throw exception:"},
        {"bad media type",
         [&](auto cb) {
             agent.PostBytes(Url("/echo"), {}, Map{{"Content-Type", "not a type"}}, cb);
         },
         "http post throw exception:"},
        {"header line break",
         [&](auto cb) {
             // Sent as it stands, this value would end the X-A line and add a header X-Injected of
             // its own.
             agent.PostBytes(Url("/echo"), {}, Map{{"X-A", "1\r\nX-Injected: 1"}}, cb);
         },
         "http post throw exception:a header field that cannot be sent: X-A"},
        {"get header line break",
         [&](auto cb) {
             // The warning shows the line break in the name as a question mark, so "X\nB" reads
             // "X?B" and cannot split the log line.
             agent.GetByArgs(Url("/echo"), std::nullopt, Map{{"X\nB", "1"}}, cb);
         },
         "http get throw exception:a header field that cannot be sent: X?B"},
        {"unserved scheme", [&](auto cb) { agent.GetByArgs("gopher://h/x", std::nullopt, std::nullopt, cb); },
         "http get throw exception:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        // Several cases share the same warning text, so the check is on the rise of the count and
        // not on its total.
        const int before = Warnings(c.warning);
        c.start(calls.Record());
        ASSERT_TRUE(WaitForCalls(calls));
        // One more frame gives a second callback or a second warning the chance to show.
        Step();
        EXPECT_EQ(calls.bodies, (std::vector<std::optional<std::string>>{std::nullopt}));
        EXPECT_EQ(Warnings(c.warning), before + 1);
    }
    EXPECT_EQ(Server().Requests().Count("/echo"), 0U);  // nothing refused was sent
    // These are the three gets among the cases: no server, header line break and unserved scheme.
    EXPECT_EQ(Warnings("http get throw exception:"), 3);
    // Two requests went to this address, but only the post's warning has a StackTrace part after
    // it, so the count is one.
    EXPECT_EQ(Warnings("url:http://127.0.0.1:1/nothing StackTrace: "), 1);
    EXPECT_EQ(Warnings("url:http://127.0.0.1:1/nothing?"), 0);  // the failure names the address alone
}

TEST_F(HttpAgentTest, ACallbackThatThrowsIsLoggedAndNotCalledAgain) {
    int postCalls = 0;
    int getCalls = 0;
    agent.PostBytes(Url("/echo"), BytesOf("x"), std::nullopt, [&](const std::vector<std::uint8_t>*) {
        // Counts before throwing, so the call is on record although the handler never returns
        // normally.
        ++postCalls;
        throw std::runtime_error("handler broke");
    });
    agent.GetByArgs(Url("/files/hello.txt"), std::nullopt, std::nullopt,
                    [&](const std::vector<std::uint8_t>*) {
                        ++getCalls;
                        throw std::runtime_error("get handler broke");
                    });
    ASSERT_TRUE(PumpUntil([&] { return postCalls > 0 && getCalls > 0; }));
    // A throwing handler could be mistaken for a failed request and called again with null; these
    // frames leave time for that to show.
    StepFrames(3);
    EXPECT_EQ(postCalls, 1);
    EXPECT_EQ(getCalls, 1);
    // The handler's own message is logged in the same form as a transport failure.
    EXPECT_EQ(Warnings("http post throw exception:handler broke, url:" + Url("/echo") + " StackTrace: "), 1);
    EXPECT_EQ(Warnings("http get throw exception:get handler broke, url:" + Url("/files/hello.txt")), 1);
}

TEST_F(HttpAgentTest, RequestsWithoutACallbackStillRun) {
    agent.PostBytes(Url("/echo"), BytesOf("fire"), std::nullopt, nullptr);
    // With no callback to wait for, the test needs both conditions: the server has seen the
    // request, and the client has finished with it.
    ASSERT_TRUE(PumpUntil(
        [&] { return Server().Requests().Count("/echo") == 1 && agent.Client().PendingCount() == 0; }));
}

class FrameworkHttpManagerTest : public HttpAgentTest {
protected:
    // Clears modules left by an earlier test, so GetModule does not hand out a used manager.
    FrameworkHttpManagerTest() { FrameworkEntry::ResetForTesting(); }
    // This body runs before the base fixture is destroyed, so the manager goes while the server is
    // still there.
    ~FrameworkHttpManagerTest() override { FrameworkEntry::ResetForTesting(); }
};

TEST_F(FrameworkHttpManagerTest, TheModuleForwardsToItsAgentAndDropsWhatIsInFlightAtShutdown) {
    HttpManager& manager = FrameworkEntry::GetModule<HttpManager>();
    ASSERT_NE(manager.HttpAgent(), nullptr);
    Calls posted;
    Calls got;
    manager.PostHttpRequest(Url("/echo"), Map{{"Content-Type", "text/plain"}}, BytesOf("up"),
                            posted.Record());
    // The manager takes the query arguments last before the callback, while GetByArgs takes them
    // right after the address. This map therefore becomes the query v=2.
    manager.GetHttpRequest(Url("/files/hello.txt"), std::nullopt, Map{{"v", "2"}}, got.Record());
    ASSERT_TRUE(WaitForCalls(posted));
    ASSERT_TRUE(WaitForCalls(got));
    EXPECT_EQ(posted.bodies, (std::vector<std::optional<std::string>>{"up"}));
    EXPECT_EQ(got.bodies, (std::vector<std::optional<std::string>>{"hello"}));
    EXPECT_EQ(Server().Requests().ForPath("/files/hello.txt").back().query, "v=2");

    // A request in flight at shutdown never calls back.
    Server().Faults().Add("/echo", bingo::devserver::Fault::Delay(std::chrono::milliseconds(200)));
    Calls late;
    manager.PostHttpRequest(Url("/echo"), std::nullopt, BytesOf("late"), late.Record());
    // The 200 ms delay keeps the request unanswered while the shutdown runs, so an empty record
    // means it was dropped, not that it had failed earlier.
    FrameworkEntry::ShutDown();
    StepFrames(5);
    EXPECT_TRUE(late.bodies.empty());
}

TEST_F(HttpAgentTest, ADisposedAgentFailsEveryNewRequest) {
    agent.Dispose();
    Calls calls;
    // No frame runs before the check, so the callback is called inside GetByArgs itself. Callers
    // must be ready for a callback before the call returns.
    agent.GetByArgs(Url("/files/hello.txt"), std::nullopt, std::nullopt, calls.Record());
    EXPECT_EQ(calls.bodies, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(Warnings("http get throw exception:the HTTP client is disposed"), 1);
    EXPECT_EQ(Server().Requests().Count("/files/hello.txt"), 0U);
}

}  // namespace
}  // namespace tessaro::framework::http
