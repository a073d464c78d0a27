/*
 * Checks WebRequest against the local test server: ranged reads, network errors as opposed to HTTP
 * errors, a timeout, and disposal while running. The tests share one 1000-byte file, written by
 * the fixture's constructor. Faults are queued for its path before the requests they are meant
 * for. Requests finish while frames are pumped, through Run or, in the routine test, while a
 * coroutine awaits the request.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/web/WebRequest.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"

namespace {

using bingo::devserver::Fault;
using bingo::testing::DevServerFixture;
using web::WebRequest;
using namespace std::chrono_literals;

using bingo::testing::Text;

// Adds nothing to Component; it gives the test an object on which to start a routine.
class Host final : public engine::Component {};

class WebRequestTest : public DevServerFixture {
protected:
    WebRequestTest() { WriteContent("sets/big.bin", std::string(1000, 'b')); }

    void Run(WebRequest& request) {
        request.SendWebRequest();
        // A failed ASSERT leaves just this helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(PumpUntil([&] { return request.IsDone(); }));
    }
};

TEST_F(WebRequestTest, HeadGivesTheLengthThenARangedGetTheRest) {
    const auto head = WebRequest::Head(Url("/sets/big.bin"));
    Run(*head);
    EXPECT_FALSE(head->IsNetworkError());
    EXPECT_FALSE(head->IsHttpError());
    EXPECT_EQ(head->ResponseCode(), 200);
    EXPECT_EQ(head->GetResponseHeader("content-length"), "1000");

    const auto get = WebRequest::Get(Url("/sets/big.bin"));
    // The range asks for one byte past the end, since the last index is 999. The server answers
    // with 400 to 999, which is 600 bytes.
    get->SetRequestHeader("Range", "bytes=400-1000");
    Run(*get);
    EXPECT_EQ(get->ResponseCode(), 206);
    EXPECT_EQ(get->DownloadedBytes(), 600u);
    EXPECT_TRUE(get->Error().empty());
}

TEST_F(WebRequestTest, TellsNetworkErrorsFromHttpErrors) {
    // The faults are used up in the order added, one per request: 404 for `missing`, the drop for
    // `dropped`, the cut for `cut`.
    Server().Faults().Add("/sets/big.bin", Fault::Status(404));
    Server().Faults().Add("/sets/big.bin", Fault::Drop());
    Server().Faults().Add("/sets/big.bin", Fault::CutAfter(300));

    const auto missing = WebRequest::Get(Url("/sets/big.bin"));
    Run(*missing);
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_FALSE(missing->IsNetworkError());
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_NE(missing->Error().find("404"), std::string::npos);

    const auto dropped = WebRequest::Get(Url("/sets/big.bin"));
    Run(*dropped);
    EXPECT_TRUE(dropped->IsNetworkError());
    EXPECT_FALSE(dropped->IsHttpError());
    EXPECT_EQ(dropped->ResponseCode(), 0);
    EXPECT_FALSE(dropped->GetResponseHeader("Content-Length"));

    // What arrived before the cut stays readable, for a download to resume from.
    const auto cut = WebRequest::Get(Url("/sets/big.bin"));
    Run(*cut);
    EXPECT_TRUE(cut->IsNetworkError());
    EXPECT_EQ(Text(cut->Data()), std::string(300, 'b'));
    // So does the head of the answer, which tells what those bytes are.
    EXPECT_EQ(cut->ResponseCode(), 200);
    // The full length is still announced, so 1000 against 300 received tells that 700 bytes are
    // missing.
    EXPECT_EQ(cut->GetResponseHeader("Content-Length"), "1000");
}

TEST_F(WebRequestTest, ARoutineAwaitsItAndATimeOutEndsIt) {
    Server().Faults().Add("/sets/big.bin", Fault::Delay(30s));
    auto& host = Engine().CreateObject("host").AddComponent<Host>();
    bool timedOut = false;
    bool ended = false;
    // The lambda captures nothing because it is a temporary that is gone before the coroutine
    // resumes. Parameters live in the coroutine's frame: the URL as a copy, the flags as
    // references to locals that outlast the pumping below.
    host.StartRoutine([](bool& timedOutFlag, bool& endedFlag, std::string url) -> engine::Routine {
        const auto request = WebRequest::Get(url);
        request->SetTimeout(1);
        request->SendWebRequest();
        co_await engine::WaitFor(*request);
        timedOutFlag = request->IsNetworkError();
        endedFlag = true;
    }(timedOut, ended, Url("/sets/big.bin")));
    ASSERT_TRUE(PumpUntil([&] { return ended; }, 1000));
    EXPECT_TRUE(timedOut);
    EXPECT_THROW(WebRequest::Get("no scheme")->SendWebRequest(), std::invalid_argument);
}

TEST_F(WebRequestTest, DisposingARunningRequestAbortsIt) {
    Server().Faults().Add("/sets/big.bin", Fault::Delay(30s));
    auto request = WebRequest::Get(Url("/sets/big.bin"));
    request->SendWebRequest();
    Step();
    request->Dispose();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    request.reset();
    // These frames run with the request already destroyed.
    StepFrames(2);
}

}  // namespace
