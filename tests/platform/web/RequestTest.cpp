/*
 * Tests web::Request from creation to its final state, against the fixture's local server, a raw
 * listening socket and files on disk. A request is configured first, then sent, and moves on only
 * while frames are pumped, which most tests leave to Run. Final states tell a complete answer,
 * whatever its status code, from an error, a timeout or an abort. Requests share the service
 * reached through WebService::Current(), whose active count and body cap some tests use directly.
 * The last test checks URL parsing alone, with no server and no pumping.
 */
#include <chrono>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/web/Request.h"
#include "platform/web/WebService.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"

namespace {

using bingo::devserver::Fault;
using bingo::testing::DevServerFixture;
using web::Method;
using web::Request;
using web::RequestState;
using namespace std::chrono_literals;

using bingo::testing::Bytes;
using bingo::testing::Text;

class RequestTest : public DevServerFixture {
protected:
    // These routes live as long as the fixture's server. Paths without a route, such as "/form" or
    // "/api/auth", still leave a record of what was sent, which is all their tests read.
    RequestTest() {
        WriteContent("files/ten.bin", "0123456789");
        Server().Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            // No length announced: the cap must be met while bytes arrive.
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](std::size_t, httplib::DataSink& sink) {
                                                      // Four chunks of 64 bytes make 256 in all. Under the
                                                      // cap of 100 used below, the first chunk fits and
                                                      // the second would bring the body to 128.
                                                      const std::string chunk(64, 'x');
                                                      for (int i = 0; i < 4; ++i)
                                                          sink.write(chunk.data(), chunk.size());
                                                      sink.done();
                                                      return true;
                                                  });
        });
        Server().Get(R"(/hop/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            // The number in the path is the count of redirects still to come: "/hop/2" leads to
            // "/hop/1", then to "/hop/0", which answers "landed".
            const int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("landed", "text/plain");
            } else {
                response.set_redirect(Server().Url("/hop/" + std::to_string(left - 1)));
            }
        });
        Server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        Server().Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("ftp://127.0.0.1/files?token=ftp-secret");
        });
        Server().Get("/gzipped", [](const httplib::Request&, httplib::Response& response) {
            // The header claims gzip while the body is plain text, so a client that tried to
            // decode it would fail or change the bytes.
            response.set_header("Content-Encoding", "gzip");
            response.set_content("not really gzip", "application/octet-stream");
        });
    }

    // Sends and pumps until the request ends; the fixture keeps the request.
    Request& Run(const std::shared_ptr<Request>& request) {
        // Keeping the pointer makes the returned reference valid until the fixture goes, even when
        // the caller passed a temporary straight from Create.
        kept_.push_back(request);
        request->Send();
        // An ASSERT cannot be used in a function that returns a value. If the wait runs out, the
        // failure is recorded and the unfinished request is still returned, so callers check the
        // state themselves.
        EXPECT_TRUE(PumpUntil([&] { return request->IsDone(); })) << request->Url();
        return *request;
    }

private:
    std::vector<std::shared_ptr<Request>> kept_;
};

TEST_F(RequestTest, MovesThroughItsStatesOnlyWhenPumped) {
    const auto request = Request::Create(Url("/files/ten.bin"));
    EXPECT_EQ(request->State(), RequestState::Initial);
    request->Send();
    EXPECT_EQ(request->State(), RequestState::Queued);
    // Once sent, a request is closed to changes: a second Send and a late header both throw, and
    // the request goes on undisturbed to its normal end.
    EXPECT_THROW(request->Send(), std::logic_error);
    EXPECT_THROW(request->SetHeader("X-Late", "1"), std::logic_error);
    Step();
    EXPECT_EQ(request->State(), RequestState::Processing);
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    ASSERT_EQ(request->State(), RequestState::Finished);
    const web::Response* response = request->GetResponse();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(response->statusMessage, "OK");
    // The lookup ignores case: this test asks in lower case, the HEAD test below asks for
    // "Content-Length", and both find the value.
    EXPECT_EQ(response->headers.Get("content-length"), "10");
    EXPECT_EQ(Text(response->data), "0123456789");
    EXPECT_EQ(Text(request->ReceivedData()), "0123456789");
    EXPECT_EQ(web::WebService::Current().ActiveCount(), 0u);
}

TEST_F(RequestTest, AnErrorStatusIsAFinishedAnswer) {
    Server().Faults().Add("/files/ten.bin", Fault::Status(503));
    auto& request = Run(Request::Create(Url("/files/ten.bin")));
    // Finished means that a whole answer came in, not that it was a good one. IsSuccess is what
    // judges the status code, so callers need both checks.
    ASSERT_EQ(request.State(), RequestState::Finished);
    EXPECT_EQ(request.GetResponse()->statusCode, 503);
    EXPECT_EQ(request.GetResponse()->statusMessage, "Service Unavailable");
    EXPECT_FALSE(request.GetResponse()->IsSuccess());

    auto& missing = Run(Request::Create(Url("/nothing-here")));
    EXPECT_EQ(missing.GetResponse()->statusCode, 404);
}

TEST_F(RequestTest, HeadAndRangedGet) {
    auto& head = Run(Request::Create(Url("/files/ten.bin"), Method::Head));
    ASSERT_EQ(head.State(), RequestState::Finished);
    // A HEAD answer announces the length of the body it leaves out, so 10 in the header and empty
    // data belong together and are not taken for a cut transfer.
    EXPECT_EQ(head.GetResponse()->headers.Get("Content-Length"), "10");
    EXPECT_TRUE(head.GetResponse()->data.empty());

    const auto ranged = Request::Create(Url("/files/ten.bin"));
    // The file's last offset is 9, so the range asks for one byte too many. The server stops at
    // the end and answers with offsets 6 to 9, which are "6789".
    ranged->SetHeader("Range", "bytes=6-10");
    Run(ranged);
    EXPECT_EQ(ranged->GetResponse()->statusCode, 206);
    EXPECT_EQ(Text(ranged->GetResponse()->data), "6789");

    const auto requests = Server().Requests().ForPath("/files/ten.bin");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "HEAD");
    EXPECT_EQ(requests[1].Header("Range"), "bytes=6-10");
}

TEST_F(RequestTest, PostsABodyWithItsHeaders) {
    const auto request = Request::Create(Url("/api/auth"), Method::Post);
    request->SetHeader("Content-Type", "application/x-protobuf");
    request->SetHeader("x-vuk-request-id", "7");
    request->SetHeader("Content-Length", "999");  // stale: the real length goes out instead
    // The length is given because the body has a zero byte in the middle. Read as a C string it
    // would end after "pack", at 4 bytes, not 7.
    request->SetBody(Bytes(std::string("pack\0et", 7)));
    Run(request);
    const auto sent = Server().Requests().ForPath("/api/auth");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, std::string("pack\0et", 7));
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(sent[0].Header("Content-Length"), "7");
    EXPECT_EQ(sent[0].Header("x-vuk-request-id"), "7");
    // With an Expect header the client would announce the body and wait for the server's leave
    // before sending it.
    EXPECT_FALSE(sent[0].Header("Expect"));

    const auto plain = Request::Create(Url("/api/raw"), Method::Post);
    // A body set without a Content-Type goes out under a general binary type, checked below.
    plain->SetBody(Bytes("abc"));
    Run(plain);
    EXPECT_EQ(Server().Requests().ForPath("/api/raw").at(0).Header("Content-Type"),
              "application/octet-stream");
}

TEST_F(RequestTest, FormsGoOutEncodedOrMultipart) {
    const auto fields = Request::Create(Url("/form"), Method::Post);
    // The space becomes %20, not a plus sign, and the ampersand becomes %26 so that it cannot be
    // read as a field separator. An empty value keeps its name and equals sign.
    fields->AddField("name", "a b&c");
    fields->AddField("empty", "");
    Run(fields);
    const auto encoded = Server().Requests().ForPath("/form").at(0);
    EXPECT_EQ(encoded.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(encoded.body, "name=a%20b%26c&empty=");

    const std::string packed("\x42\x5a\x68\x00\x01", 5);
    const auto upload = Request::Create(Url("/log/upload2"), Method::Post);
    // Binary data turns the form into a multipart one, and the plain field added afterwards
    // becomes a part of it too. The zero byte in the data checks that the content is carried by
    // length.
    upload->AddBinaryData("filename", Bytes(packed), "2026-12-18-09.tar.gz");
    upload->AddField("qpid", "10086");
    Run(upload);
    const auto multipart = Server().Requests().ForPath("/log/upload2").at(0);
    EXPECT_TRUE(multipart.Header("Content-Type")->starts_with("multipart/form-data"));
    ASSERT_NE(multipart.Part("filename"), nullptr);
    EXPECT_EQ(multipart.Part("filename")->fileName, "2026-12-18-09.tar.gz");
    EXPECT_EQ(multipart.Part("filename")->contentType, "application/octet-stream");
    EXPECT_EQ(multipart.Part("filename")->content, packed);
    ASSERT_NE(multipart.Part("qpid"), nullptr);
    EXPECT_EQ(multipart.Part("qpid")->content, "10086");

    const auto both = Request::Create(Url("/form"), Method::Post);
    // A raw body and form fields exclude each other. Adding a field after the body throws at once,
    // so the conflict never reaches Send.
    both->SetBody(Bytes("x"));
    EXPECT_THROW(both->AddField("a", "b"), std::logic_error);
}

TEST_F(RequestTest, RefusesHeadersThatWouldBreakTheHeaderBlock) {
    const auto request = Request::Create(Url("/files/ten.bin"));
    // The line break would end this header and start another one of the sender's choosing. A space
    // in a name or an empty name breaks the block as well, so each is refused when it is set.
    EXPECT_THROW(request->SetHeader("X-Evil", "a\r\nInjected: 1"), std::invalid_argument);
    EXPECT_THROW(request->SetHeader("Bad Name", "1"), std::invalid_argument);
    EXPECT_THROW(request->AddHeader("", "1"), std::invalid_argument);
    // The file name is checked too, since it is written into the headers of its multipart part.
    EXPECT_THROW(request->AddBinaryData("f", {}, "a\r\nb"), std::invalid_argument);
    // The refused calls left nothing behind, not even a name without a value.
    EXPECT_TRUE(request->RequestHeaders().Empty());
}

TEST_F(RequestTest, RequestTimeOutAndConnectTimeOut) {
    Server().Faults().Add("/files/ten.bin", Fault::Delay(30s));
    const auto slow = Request::Create(Url("/files/ten.bin"));
    // The timeout is far below the 30 s delay, so the request ends while the server still holds
    // the answer. No response object exists then, unlike after an error status.
    slow->SetTimeout(150ms);
    Run(slow);
    EXPECT_EQ(slow->State(), RequestState::TimedOut);
    EXPECT_EQ(slow->GetResponse(), nullptr);

    // A listener whose queue is full lets no connection through.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays zero, so the kernel picks a free one at bind. The getsockname call below
    // reads it back for the fillers and for the URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    std::vector<int> fillers;
    // The backlog is 0 and nobody calls accept, so these connections stay where they are and leave
    // no place for the request that follows.
    for (int i = 0; i < 3; ++i) {
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // Non-blocking: the connection stays in progress in the full queue.
        static_cast<void>(connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        fillers.push_back(filler);
    }
    // The port is kept in network byte order and must be turned back before it is written as text.
    const auto stalled =
        Request::Create("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x");
    // Only the connect timeout is set here. Running out of it gives a state of its own, which lets
    // a caller tell an unreachable host from a slow answer.
    stalled->SetConnectTimeout(150ms);
    Run(stalled);
    EXPECT_EQ(stalled->State(), RequestState::ConnectionTimedOut);
    // The fillers stay open until the request has ended, because closing one earlier could free
    // its place in the queue.
    for (const int fd : fillers) close(fd);
    close(listener);
}

TEST_F(RequestTest, BrokenAnswersAreErrorsThatKeepWhatArrived) {
    // The faults apply in the order added: the first request loses its connection without an
    // answer, the second gets 4 of the 10 bytes.
    Server().Faults().Add("/files/ten.bin", Fault::Drop());
    Server().Faults().Add("/files/ten.bin", Fault::CutAfter(4));
    auto& dropped = Run(Request::Create(Url("/files/ten.bin")));
    EXPECT_EQ(dropped.State(), RequestState::Error);
    EXPECT_FALSE(dropped.ErrorText().empty());
    EXPECT_EQ(dropped.GetResponse(), nullptr);

    auto& cut = Run(Request::Create(Url("/files/ten.bin")));
    EXPECT_EQ(cut.State(), RequestState::Error);
    // A cut body leaves the request in Error, yet the bytes that came are still readable through
    // ReceivedData: "0123" here.
    EXPECT_EQ(Text(cut.ReceivedData()), "0123");

    // This counts on nothing listening on port 1 of the loopback address, so the connection is
    // refused at once. That is an Error, not a connection timeout.
    const auto refused = Request::Create("http://127.0.0.1:1/nothing");
    Run(refused);
    EXPECT_EQ(refused->State(), RequestState::Error);
}

TEST_F(RequestTest, BodiesOverTheCapFail) {
    const auto announced = Request::Create(Url("/files/ten.bin"));
    // The announced length of 10 is above the cap of 9, so the request fails and its error text
    // names the cap. The next request shows that a body exactly as long as the cap passes.
    announced->SetMaxBodySize(9);
    Run(announced);
    EXPECT_EQ(announced->State(), RequestState::Error);
    EXPECT_NE(announced->ErrorText().find("cap"), std::string::npos);

    const auto exact = Request::Create(Url("/files/ten.bin"));
    exact->SetMaxBodySize(10);
    EXPECT_EQ(Run(exact).State(), RequestState::Finished);

    // This cap belongs to the service and holds for a request that sets none itself. The data kept
    // must not go past it, though the server offers 256 bytes.
    web::WebService::Current().SetMaxBodySize(100);
    const auto streamed = Request::Create(Url("/chunked"));
    Run(streamed);
    EXPECT_EQ(streamed->State(), RequestState::Error);
    EXPECT_LE(streamed->ReceivedData().size(), 100u);

    const auto head = Request::Create(Url("/chunked"), Method::Head);  // a HEAD has no body to cap
    head->SetMaxBodySize(1);
    EXPECT_EQ(Run(head).State(), RequestState::Finished);
}

TEST_F(RequestTest, RedirectsOnlyToHttpAndAtMostFive) {
    // Five redirects are followed to the end. Starting from 6 needs one more, and the request then
    // ends in Error, not with the last redirect as its answer.
    auto& five = Run(Request::Create(Url("/hop/5")));
    ASSERT_EQ(five.State(), RequestState::Finished);
    EXPECT_EQ(Text(five.GetResponse()->data), "landed");

    EXPECT_EQ(Run(Request::Create(Url("/hop/6"))).State(), RequestState::Error);
}

// A refused redirect is logged with the scheme it was refused for; query values, of the request or
// of the refused address, may hold secrets and stay out of the log.
TEST_F(RequestTest, ARedirectToAnotherSchemeIsRefusedAndLoggedWithThatScheme) {
    struct Case {
        const char* path;
        const char* scheme;
    };
    for (const Case& c : {Case{"/to-file", "file"}, Case{"/to-ftp", "ftp"}}) {
        SCOPED_TRACE(c.path);
        // The request carries a query value here, and the ftp redirect has one of its own, so both
        // places a secret could come from are covered.
        auto& request = Run(Request::Create(Url(std::string(c.path) + "?key=request-secret")));
        EXPECT_EQ(request.State(), RequestState::Error);
        const std::string refusal = std::string("a redirect to a ") + c.scheme + ": address was refused";
        EXPECT_NE(request.ErrorText().find(refusal), std::string::npos) << request.ErrorText();
        // The expected line has the address without its query, and it must appear exactly once per
        // refused redirect.
        EXPECT_EQ(CountConsole(engine::LogType::Warning, Url(c.path) + ": " + refusal), 1);
    }
    // The search runs after both cases and over all console lines, so it also covers messages
    // other than the refusal.
    for (const auto& line : ConsoleLines()) {
        EXPECT_EQ(line.message.find("secret"), std::string::npos) << line.message;
    }
}

TEST_F(RequestTest, BodiesAreNeverDecoded) {
    auto& request = Run(Request::Create(Url("/gzipped")));
    ASSERT_EQ(request.State(), RequestState::Finished);
    EXPECT_EQ(Text(request.GetResponse()->data), "not really gzip");
    // The request does not offer any encoding, so a server has no reason to compress. If one does
    // so anyway, the caller gets the bytes as they came.
    EXPECT_FALSE(Server().Requests().All().at(0).Header("Accept-Encoding"));
}

TEST_F(RequestTest, AbortEndsAtOnceAndCallsBackAtTheNextPump) {
    Server().Faults().Add("/files/ten.bin", Fault::Delay(30s));
    const auto running = Request::Create(Url("/files/ten.bin"));
    int calls = 0;
    running->SetOnFinished([&](Request& ended) {
        ++calls;
        EXPECT_EQ(ended.State(), RequestState::Aborted);
    });
    running->Send();
    // Waiting until the server has recorded the request makes sure that the abort meets a transfer
    // on the wire and not one still queued.
    ASSERT_TRUE(PumpUntil([&] { return Server().Requests().Count() == 1; }));
    ASSERT_EQ(running->State(), RequestState::Processing);
    // The state changes inside the call, but the callback waits for the next frame, so code that
    // aborts is not re-entered from its own call.
    running->Abort();
    EXPECT_EQ(running->State(), RequestState::Aborted);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    // Aborting again changes nothing and brings no second callback.
    running->Abort();
    StepFrames(2);
    EXPECT_EQ(calls, 1);

    const auto queued = Request::Create(Url("/files/ten.bin"));
    queued->Send();
    queued->Abort();
    EXPECT_EQ(queued->State(), RequestState::Aborted);
    StepFrames(2);
    EXPECT_EQ(web::WebService::Current().ActiveCount(), 0u);
    EXPECT_EQ(Server().Requests().Count("/files/ten.bin"), 1u);  // the queued one never went out

    const auto unsent = Request::Create(Url("/files/ten.bin"));
    // An abort before Send is final too: the request can no longer be sent, so a caller needs a
    // new one.
    unsent->Abort();
    EXPECT_EQ(unsent->State(), RequestState::Aborted);
    EXPECT_THROW(unsent->Send(), std::logic_error);
}

TEST_F(RequestTest, ShutdownAbortsEverythingInFlight) {
    Server().Faults().Always("/files/ten.bin", Fault::Delay(30s));
    const auto first = Request::Create(Url("/files/ten.bin"));
    const auto second = Request::Create(Url("/files/ten.bin"));
    first->Send();
    // The step puts the first request on its way while the second is still queued when Shutdown
    // comes, so both kinds are covered. Both are aborted before Shutdown returns.
    Step();
    second->Send();
    web::WebService::Current().Shutdown();
    EXPECT_EQ(first->State(), RequestState::Aborted);
    EXPECT_EQ(second->State(), RequestState::Aborted);
    EXPECT_EQ(web::WebService::Current().ActiveCount(), 0u);

    // The delay was set for every request to this path, so it must be cleared before the last
    // request. That one shows that the service accepts work again after a shutdown.
    Server().Faults().Clear();
    EXPECT_EQ(Run(Request::Create(Url("/files/ten.bin"))).State(), RequestState::Finished);
}

TEST_F(RequestTest, FinishedCallbacksRunOnceAndTheirErrorsAreReported) {
    int later = 0;
    const auto throwing = Request::Create(Url("/files/ten.bin"));
    // The exception must not leave the pump: it is reported on the console once, and the other
    // request still gets its callback.
    throwing->SetOnFinished([](Request&) { throw std::runtime_error("receiver broke"); });
    const auto second = Request::Create(Url("/files/ten.bin"));
    second->SetOnFinished([&](Request&) { ++later; });
    throwing->Send();
    second->Send();
    ASSERT_TRUE(PumpUntil([&] { return throwing->IsDone() && second->IsDone(); }));
    // Two more frames would let a repeated callback show before the counts are checked.
    StepFrames(2);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "receiver broke"), 1);
}

TEST_F(RequestTest, AnEngineThatGoesAbortsWhatIsInFlight) {
    Server().Faults().Add("/files/ten.bin", Fault::Delay(30s));
    const auto request = Request::Create(Url("/files/ten.bin"));
    bool called = false;
    request->SetOnFinished([&](Request&) { called = true; });
    request->Send();
    Step();
    RestartEngine();
    EXPECT_EQ(request->State(), RequestState::Aborted);
    // The test still owns the request after its engine has gone, so a late Abort must be harmless.
    // The callback stays uncalled, even though the request did end.
    request->Abort();
    EXPECT_FALSE(called);
}

// --- Local files --------------------------------------------------------------------------------------

TEST_F(RequestTest, LocalFilesUnderTheStreamingAssetsAnswerLikeAServer) {
    const auto file = WriteStreamingAsset("res_deferred_android.json", R"({"sets":[]})");
    // A plain path, a file URL with no host and one with "localhost" all name the same file.
    const std::vector<std::string> urls{file.string(), "file://" + file.string(),
                                        "file://localhost" + file.string()};
    for (const std::string& url : urls) {
        const auto request = Request::Create(url);
        request->Send();
        EXPECT_EQ(request->State(), RequestState::Queued)
            << url;  // not even a local file answers inside Send
        // One frame takes a local file from Queued to Finished, with no pumping until done as for
        // a server's answer.
        Step();
        ASSERT_EQ(request->State(), RequestState::Finished) << url;
        EXPECT_EQ(request->GetResponse()->statusCode, 200);
        EXPECT_EQ(Text(request->GetResponse()->data), R"({"sets":[]})");
    }
    const auto spaced = WriteStreamingAsset("with space.txt", "x");
    // In a file URL the %20 is decoded before the file is looked up.
    auto& decoded = Run(Request::Create("file://" + StreamingAssets().string() + "/with%20space.txt"));
    EXPECT_EQ(decoded.State(), RequestState::Finished);

    auto& head = Run(Request::Create(file.string(), Method::Head));
    // The text {"sets":[]} is 11 bytes long. HEAD reports that length without data, as for a
    // remote file, and the cap of 5 below makes a GET of it fail.
    EXPECT_EQ(head.GetResponse()->headers.Get("Content-Length"), "11");
    EXPECT_TRUE(head.GetResponse()->data.empty());

    const auto capped = Request::Create(file.string());
    capped->SetMaxBodySize(5);
    EXPECT_EQ(Run(capped).State(), RequestState::Error);
}

TEST_F(RequestTest, OtherLocalPathsAreRefused) {
    const bingo::testing::TempDir outside;
    std::ofstream(outside.Path() / "private.txt") << "private";
    WriteStreamingAsset("inside.txt", "inside");
    // The link lies inside the streaming assets but leads out of them. A check of the path's text
    // alone would let "escape/private.txt" through, so links have to be resolved first.
    std::filesystem::create_directory_symlink(outside.Path(), StreamingAssets() / "escape");
    const std::string root = StreamingAssets().string();
    // The list holds a missing file, the directory itself, parent steps written plainly and
    // percent-encoded, an outside file, the same file through the link, and a system file in both
    // spellings.
    const std::vector<std::string> refused{root + "/missing.json",
                                           root,
                                           root + "/../persistent/prefs.sqlite",
                                           "file://" + root + "/%2e%2e/streaming-not",
                                           (outside.Path() / "private.txt").string(),
                                           root + "/escape/private.txt",
                                           "/etc/hostname",
                                           "file:///etc/hostname"};
    for (const std::string& url : refused) {
        // Create accepts these addresses, as they are well formed. The refusal comes when the
        // request runs, as an Error without a response.
        auto& request = Run(Request::Create(url));
        EXPECT_EQ(request.State(), RequestState::Error) << url;
        EXPECT_EQ(request.GetResponse(), nullptr) << url;
    }
}

TEST(RequestTargetTest, ParsesWhatTheLayerServesAndRefusesTheRest) {
    struct Case {
        // A std::string can hold the zero byte of one case below. A C string would end at "/a" and
        // turn it into a valid path.
        std::string url;
        bool accepted;
        web::RequestTarget::Kind kind;
    };
    const std::vector<Case> cases{
        {"http://127.0.0.1:8080/vantor/a-vantor.json?v=1&t=2", true, web::RequestTarget::Kind::Remote},
        {"HTTPS://cdn.example/res_android.json%23100", true, web::RequestTarget::Kind::Remote},
        {"file:///data/streaming/a.json", true, web::RequestTarget::Kind::LocalFile},
        {"/data/streaming/a.json", true, web::RequestTarget::Kind::LocalFile},
        {"", false, {}},
        {"not a url", false, {}},
        {"relative/path.json", false, {}},
        {"ftp://127.0.0.1/a", false, {}},
        {"file://elsewhere/a.json", false, {}},
        {"http://", false, {}},
        {"http://[::1", false, {}},
        {std::string("/a\0b", 4), false, {}},
        {"file:///a%00b", false, {}},
    };
    for (const auto& test : cases) {
        // The kind of a refused case is a filler and is not looked at.
        if (!test.accepted) {
            EXPECT_THROW(web::RequestTarget::Parse(test.url), std::invalid_argument) << test.url;
            continue;
        }
        const auto target = web::RequestTarget::Parse(test.url);
        EXPECT_EQ(target.GetKind(), test.kind) << test.url;
    }
    EXPECT_EQ(web::RequestTarget::Parse("file:///data/a%20b.json").LocalPath(), "/data/a b.json");
    // A secure target may be redirected to https only.
    EXPECT_TRUE(web::RequestTarget::Parse("HTTPS://cdn.example/a.json").IsSecure());
    // Plain http and local files both count as not secure, so the rule for secure targets does not
    // bind them.
    EXPECT_FALSE(web::RequestTarget::Parse("http://cdn.example/a.json").IsSecure());
    EXPECT_FALSE(web::RequestTarget::Parse("file:///data/a.json").IsSecure());
    // Connections are counted per origin: scheme, host and port, the scheme's port when none is given.
    EXPECT_EQ(web::RequestTarget::Parse("HTTPS://CDN.example/a.json").Origin(), "https://cdn.example:443");
    // The path and query are left out and the given port is kept, so different files on one server
    // share an origin.
    EXPECT_EQ(web::RequestTarget::Parse("http://127.0.0.1:8080/a?b").Origin(), "http://127.0.0.1:8080");
    EXPECT_EQ(web::RequestTarget::Parse("http://cdn.example/a").Origin(), "http://cdn.example:80");
    // A local file needs no connection and so has no origin to count under.
    EXPECT_EQ(web::RequestTarget::Parse("file:///data/a.json").Origin(), "");
}

}  // namespace
