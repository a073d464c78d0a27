/*
 * Runs web::HttpClient against the fixture's local server and checks what a caller gets back, then
 * tests media type checking and status names without a server. A call takes a completion that
 * fills a slot, and the slot stays empty until the test steps frames. The result carries a
 * response, whatever its status code, or else a failure kind. Faults added to the server for a
 * path decide how an answer goes wrong, so they are set before the call they are meant for.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/HttpClient.h"
#include "platform/web/HttpStatusNames.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"

namespace {

using bingo::devserver::Fault;
using bingo::testing::DevServerFixture;
using web::ByteArrayContent;
using web::HttpClient;
using web::HttpFailure;
using web::HttpResult;
using namespace std::chrono_literals;

using bingo::testing::Bytes;

class HttpClientTest : public DevServerFixture {
protected:
    // The echo route sends the request body back unchanged, so a test can compare what it posted
    // with what made the whole round trip.
    HttpClientTest() {
        WriteContent("doc.json", R"({"ok":true})");
        Server().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "application/octet-stream");
        });
    }

    // The completion holds a reference to the slot, so the slot must outlive the pending call. An
    // empty slot means the completion has not run yet.
    HttpClient::Completion Into(std::optional<HttpResult>& slot) {
        return [&slot](HttpResult result) { slot = std::move(result); };
    }
};

TEST_F(HttpClientTest, PostsBytesWithItsMediaTypeAndBodyHeaders) {
    HttpClient client;
    ByteArrayContent content(Bytes("packet"));
    content.SetMediaType("application/x-protobuf");
    EXPECT_TRUE(content.TryAddWithoutValidation("x-vuk-user-token", "token"));
    // A value with a line break is refused by returning false, not by throwing. The content stays
    // usable, and the server's record below shows that the post went out without that header.
    EXPECT_FALSE(content.TryAddWithoutValidation("X-Bad", "a\nb"));
    std::optional<HttpResult> result;
    client.PostAsync(Url("/echo"), std::move(content), Into(result));
    EXPECT_FALSE(result);  // never inside the call
    EXPECT_EQ(client.PendingCount(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->response);
    EXPECT_TRUE(result->response->IsSuccessStatusCode());
    EXPECT_EQ(std::string(result->response->content.begin(), result->response->content.end()), "packet");
    EXPECT_EQ(client.PendingCount(), 0u);
    const auto sent = Server().Requests().ForPath("/echo").at(0);
    EXPECT_EQ(sent.Header("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(sent.Header("x-vuk-user-token"), "token");
    EXPECT_FALSE(sent.Header("X-Bad"));
}

TEST_F(HttpClientTest, GetsWithHeadersAndNamesTheStatus) {
    HttpClient client;
    web::Headers headers;
    headers.Add("X-Args", "a=1");
    // Add reports nothing here. The bad header is dropped whole, so neither its name nor the line
    // after the break reaches the server, and the request still goes.
    headers.Add("X-Broken", "a\r\nInjected: yes");
    std::optional<HttpResult> found;
    std::optional<HttpResult> missing;
    client.GetAsync(Url("/doc.json"), headers, Into(found));
    client.GetAsync(Url("/none.json"), {}, Into(missing));
    ASSERT_TRUE(PumpUntil([&] { return found && missing; }));
    ASSERT_TRUE(found->response);
    EXPECT_EQ(found->response->StatusName(), "OK");
    ASSERT_TRUE(missing->response);
    EXPECT_FALSE(missing->response->IsSuccessStatusCode());
    EXPECT_EQ(missing->response->StatusName(), "NotFound");
    const auto sent = Server().Requests().ForPath("/doc.json").at(0);
    EXPECT_EQ(sent.Header("X-Args"), "a=1");
    EXPECT_FALSE(sent.Header("Injected"));
    EXPECT_FALSE(sent.Header("X-Broken"));
}

TEST_F(HttpClientTest, FailuresComeBackWithoutAnAnswer) {
    // The two faults are used up in the order added: the first call meets the delay, which
    // outlasts its 150 ms timeout, and the second meets the dropped connection.
    Server().Faults().Add("/doc.json", Fault::Delay(30s));
    Server().Faults().Add("/doc.json", Fault::Drop());
    HttpClient client;
    client.SetTimeout(150ms);
    std::optional<HttpResult> slow;
    client.GetAsync(Url("/doc.json"), {}, Into(slow));
    ASSERT_TRUE(PumpUntil([&] { return slow.has_value(); }));
    EXPECT_FALSE(slow->response);
    EXPECT_EQ(slow->failure, HttpFailure::TimedOut);

    std::optional<HttpResult> dropped;
    client.GetAsync(Url("/doc.json"), {}, Into(dropped));
    ASSERT_TRUE(PumpUntil([&] { return dropped.has_value(); }));
    EXPECT_EQ(dropped->failure, HttpFailure::Network);
    EXPECT_FALSE(dropped->error.empty());

    // Bad arguments throw from the call itself and do not come back later as a failed result.
    EXPECT_THROW(client.GetAsync("not a url", {}, Into(dropped)), std::invalid_argument);
    ByteArrayContent content(Bytes("x"));
    EXPECT_THROW(content.SetMediaType("protobuf"), std::invalid_argument);
}

TEST_F(HttpClientTest, CancelCallsBackAtTheNextFrameButDisposalDoesNot) {
    Server().Faults().Always("/doc.json", Fault::Delay(30s));
    HttpClient client;
    std::optional<HttpResult> canceled;
    client.GetAsync(Url("/doc.json"), {}, Into(canceled));
    Step();
    client.CancelPendingRequests();
    EXPECT_FALSE(canceled);
    Step();
    ASSERT_TRUE(canceled);
    EXPECT_EQ(canceled->failure, HttpFailure::Canceled);

    int calls = 0;
    {
        // The inner client is destroyed with its call pending, while the outer one is disposed
        // explicitly. Both share the counter, so a late callback from either would show after the
        // three frames.
        HttpClient gone;
        gone.GetAsync(Url("/doc.json"), {}, [&](const HttpResult&) { ++calls; });
        Step();
    }
    client.GetAsync(Url("/doc.json"), {}, [&](const HttpResult&) { ++calls; });
    client.Dispose();
    StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_THROW(client.GetAsync(Url("/doc.json"), {}, nullptr), std::logic_error);
}

TEST(ByteArrayContentTest, AcceptsOnlyMediaTypes) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[]{{"application/x-protobuf", true},
                       {"text/plain; charset=utf-8", true},
                       {"multipart/form-data; boundary=\"a b\"", true},
                       {"application/json;charset=utf-8;q=1", true},
                       {"", false},
                       {"protobuf", false},
                       {"/json", false},
                       {"text/", false},
                       {"text/plain; charset", false},
                       {"text/plain\r\nX: 1", false},
                       {"te xt/plain", false}};
    for (const auto& test : cases)
        EXPECT_EQ(ByteArrayContent::IsValidMediaType(test.text), test.valid) << test.text;
}

TEST(HttpStatusNameTest, NamesKnownCodesAndNumbersTheRest) {
    EXPECT_EQ(web::HttpStatusName(200), "OK");
    EXPECT_EQ(web::HttpStatusName(304), "NotModified");
    EXPECT_EQ(web::HttpStatusName(404), "NotFound");
    EXPECT_EQ(web::HttpStatusName(500), "InternalServerError");
    EXPECT_EQ(web::HttpStatusName(503), "ServiceUnavailable");
    // A code without a known name comes back as its decimal digits, so the result is never empty
    // for the codes tried here.
    EXPECT_EQ(web::HttpStatusName(599), "599");
    EXPECT_EQ(web::HttpStatusName(0), "0");
}

}  // namespace
