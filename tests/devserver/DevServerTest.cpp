/*
 * Drives a DevServer over real HTTP and checks the files it publishes, the requests it records and
 * the faults it injects. The fixture fills a temporary folder, and the server tests call Start
 * before building a client from the server's base URL. Faults added for a path are used up in the
 * order they were added, after which the path answers normally again. Routes have to be registered
 * before Start, since a later registration throws.
 */
#include <chrono>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::devserver::DevServer;
using bingo::devserver::Fault;
using namespace std::chrono_literals;

class DevServerTest : public ::testing::Test {
protected:
    DevServerTest() : server_(content_.Path()) {
        // Each digit equals its own offset, so an expected body tells directly which bytes were
        // sent.
        Write("files/ten.bin", "0123456789");
        Write("doc.json", R"({"a":1})");
    }

    void Write(const std::string& relative, const std::string& bytes) {
        const auto file = content_.Path() / relative;
        // An ofstream does not create folders, so the parents come first. The temporary stream
        // closes at the end of its statement, which puts the bytes on disk before any request can
        // ask for them.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    httplib::Client Client() {
        httplib::Client client(server_.BaseUrl());
        // Five seconds bound a read, so a server that stops answering fails the test instead of
        // hanging it.
        client.set_read_timeout(5, 0);
        return client;
    }

    // The folder is declared before the server: it exists when the server's constructor takes its
    // path, and it is destroyed after the server.
    bingo::testing::TempDir content_;
    DevServer server_;
};

TEST_F(DevServerTest, PublishesTheContentFolderWithHeadAndRanges) {
    server_.Start();
    ASSERT_GT(server_.Port(), 0);
    auto client = Client();

    const auto whole = client.Get("/files/ten.bin");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "0123456789");

    const auto json = client.Get("/doc.json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");

    const auto head = client.Head("/files/ten.bin");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), "10");
    EXPECT_TRUE(head->body.empty());

    // The resumable download asks for "have-total", one past the last byte.
    const auto tail = client.Get("/files/ten.bin", {{"Range", "bytes=4-10"}});
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(tail->body, "456789");
    // Offset 10 is past the last byte, so the end is clamped to 9: bytes 4 to 9 make six of the
    // ten.
    EXPECT_EQ(tail->get_header_value("Content-Range"), "bytes 4-9/10");

    // A client that already holds all ten bytes would ask for 10-10. No byte starts there, so the
    // answer is 416, with the total size for the client to compare.
    const auto past = client.Get("/files/ten.bin", {{"Range", "bytes=10-10"}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 416);
    EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */10");
}

TEST_F(DevServerTest, FindsNothingOutsideTheContentFolder) {
    const bingo::testing::TempDir outside;
    std::ofstream(outside.Path() / "secret.txt") << "secret";
    // The link lies inside the published folder and its target outside, so the text of
    // /link/secret.txt looks harmless; the answer has to depend on where the path really leads.
    std::filesystem::create_directory_symlink(outside.Path(), content_.Path() / "link");
    server_.Start();
    auto client = Client();
    // "/files" and "/" name folders that exist, and they get 404 rather than a listing. %2e%2e is
    // the percent-encoded form of "..".
    for (const std::string path : {"/missing.bin", "/files", "/", "/../secret.txt",
                                   "/files/%2e%2e/%2e%2e/secret.txt", "/link/secret.txt"}) {
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
}

TEST_F(DevServerTest, RecordsEveryRequest) {
    server_.Start();
    auto client = Client();
    client.Get("/doc.json?v=1&t=2", {{"X-Probe", "yes"}});
    client.Post("/api/auth", "packet bytes", "application/x-protobuf");
    // The fields are form name, content, file name and content type. A plain field such as qpid
    // leaves the last two empty.
    httplib::MultipartFormDataItems form{
        {"filename", "packed", "2026-12-18-09.tar.gz", "application/octet-stream"},
        {"qpid", "12345", "", ""}};
    client.Post("/log/upload2", form);

    // The records keep the order of arrival. The query is split off the path, and header names
    // match in any case: X-Probe is found as x-probe.
    const auto all = server_.Requests().All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].method, "GET");
    EXPECT_EQ(all[0].path, "/doc.json");
    EXPECT_EQ(all[0].query, "v=1&t=2");
    EXPECT_EQ(all[0].Header("x-probe"), "yes");
    EXPECT_EQ(all[1].method, "POST");
    EXPECT_EQ(all[1].body, "packet bytes");
    EXPECT_EQ(all[1].Header("Content-Type"), "application/x-protobuf");
    // Part gives a pointer, so it is checked against null before the lines below dereference it.
    ASSERT_NE(all[2].Part("filename"), nullptr);
    EXPECT_EQ(all[2].Part("filename")->fileName, "2026-12-18-09.tar.gz");
    EXPECT_EQ(all[2].Part("filename")->content, "packed");
    ASSERT_NE(all[2].Part("qpid"), nullptr);
    EXPECT_EQ(all[2].Part("qpid")->content, "12345");
    EXPECT_EQ(server_.Requests().Count("/log/upload2"), 1u);

    server_.Requests().Clear();
    EXPECT_EQ(server_.Requests().Count(), 0u);
}

TEST_F(DevServerTest, StatusFaultsAreUsedUpInOrderThenTheAlwaysOne) {
    // Two requests get 500, the next one 304 because a fault without a count covers a single
    // request, and the fourth finds the plan empty and gets the file with 200.
    server_.Faults().Add("/doc.json", Fault::Status(500), 2);
    server_.Faults().Add("/doc.json", Fault::Status(304));
    server_.Start();
    auto client = Client();
    std::vector<int> statuses;
    statuses.reserve(4);
    for (int i = 0; i < 4; ++i) statuses.push_back(client.Get("/doc.json")->status);
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 304, 200}));

    // Unlike an added fault, this one is not used up: it answers until Clear removes it.
    server_.Faults().Always("/doc.json", Fault::Status(503));
    EXPECT_EQ(client.Get("/doc.json")->status, 503);
    EXPECT_EQ(client.Get("/doc.json")->status, 503);
    EXPECT_EQ(client.Get("/files/ten.bin")->status, 200);  // other paths are untouched
    server_.Faults().Clear("/doc.json");
    EXPECT_EQ(client.Get("/doc.json")->status, 200);
}

TEST_F(DevServerTest, DropCutAndCorruptSpoilTheAnswer) {
    // One fault is spent per request, so the order here has to match the order of the requests
    // below.
    server_.Faults().Add("/files/ten.bin", Fault::Drop());
    server_.Faults().Add("/files/ten.bin", Fault::CutAfter(4));
    server_.Faults().Add("/files/ten.bin", Fault::Corrupt(2));
    server_.Faults().Add("/files/ten.bin", Fault::Corrupt(5));
    server_.Start();
    auto client = Client();

    EXPECT_FALSE(client.Get("/files/ten.bin"));  // no answer at all
    EXPECT_FALSE(client.Get("/files/ten.bin"));  // the body ends early

    const auto corrupted = client.Get("/files/ten.bin");
    ASSERT_TRUE(corrupted);
    EXPECT_EQ(corrupted->body.size(), 10u);
    EXPECT_NE(corrupted->body, "0123456789");
    // Corrupt(2) changes the byte at offset 2 and keeps the length, so everything from offset 3 on
    // must be intact.
    EXPECT_EQ(corrupted->body.substr(3), "3456789");

    // Offsets count in the whole body, so a range sees the same spoilt byte.
    const auto ranged = client.Get("/files/ten.bin", {{"Range", "bytes=4-9"}});
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 206);
    EXPECT_EQ(ranged->body.size(), 6u);
    // The range starts at 4, so index 1 of this body is offset 5, the spoilt byte.
    EXPECT_EQ(ranged->body[0], '4');
    EXPECT_NE(ranged->body[1], '5');

    EXPECT_EQ(client.Get("/files/ten.bin")->body, "0123456789");
    // The dropped and the cut answers count too: a request is recorded whatever becomes of its
    // answer.
    EXPECT_EQ(server_.Requests().Count("/files/ten.bin"), 5u);
}

// The faults of servers that answer ranged requests badly.
TEST_F(DevServerTest, RangeFaultsAnswerARangedRequestWrongly) {
    server_.Faults().Add("/files/ten.bin", Fault::IgnoreRange());
    server_.Faults().Add("/files/ten.bin", Fault::MislabelRange());
    server_.Faults().Add("/files/ten.bin", Fault::Page(500, "<html>server error</html>"));
    server_.Start();
    auto client = Client();
    const httplib::Headers range{{"Range", "bytes=4-10"}};

    const auto whole = client.Get("/files/ten.bin", range);
    ASSERT_TRUE(whole);
    // A client that asked for a range has to look at the status: 200 means the body starts at
    // offset 0, not at 4.
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "0123456789");
    EXPECT_FALSE(whole->has_header("Content-Range"));

    const auto mislabelled = client.Get("/files/ten.bin", range);
    ASSERT_TRUE(mislabelled);
    EXPECT_EQ(mislabelled->status, 206);
    EXPECT_EQ(mislabelled->body, "456789");
    // The body is still bytes 4 to 9, but the label is shifted up by one, so status and length
    // alone do not reveal the mismatch.
    EXPECT_EQ(mislabelled->get_header_value("Content-Range"), "bytes 5-10/10");

    // An error page comes whole, not cut to the range.
    const auto page = client.Get("/files/ten.bin", range);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 500);
    EXPECT_EQ(page->body, "<html>server error</html>");

    EXPECT_EQ(client.Get("/files/ten.bin", range)->body, "456789");
}

TEST_F(DevServerTest, StopCutsAPlannedDelayShort) {
    server_.Faults().Add("/doc.json", Fault::Delay(60s));
    server_.Start();
    auto client = Client();
    // 200'000 microseconds are 0.2 s: the client gives up while the server is still inside the
    // delay, so Stop meets a request in progress.
    client.set_read_timeout(0, 200'000);
    EXPECT_FALSE(client.Get("/doc.json"));
    server_.Stop();  // returns although the delay has most of a minute to go
    EXPECT_FALSE(server_.IsRunning());
}

TEST_F(DevServerTest, AddedRoutesAnswerFirstAndMeetTheFaultPlan) {
    server_.Post("/api/auth", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("echo:" + request.body, "application/x-protobuf");
    });
    // The fixture also wrote a doc.json, so getting this text shows that a route is preferred to a
    // file of the same path.
    server_.Get("/doc.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("from the route", "text/plain");
    });
    // The fault takes the first POST before the route's handler can answer; the second POST finds
    // the plan empty and is echoed.
    server_.Faults().Add("/api/auth", Fault::Status(502));
    server_.Start();
    EXPECT_THROW(server_.Get("/late", [](const auto&, auto&) {}), std::logic_error);
    auto client = Client();

    EXPECT_EQ(client.Post("/api/auth", "x", "application/x-protobuf")->status, 502);
    const auto answer = client.Post("/api/auth", "x", "application/x-protobuf");
    EXPECT_EQ(answer->body, "echo:x");
    EXPECT_EQ(client.Get("/doc.json")->body, "from the route");
    EXPECT_EQ(client.Post("/nowhere", "x", "text/plain")->status, 404);
    // Three POSTs and one GET, with the 502 and the 404 included.
    EXPECT_EQ(server_.Requests().Count(), 4u);
}

TEST(FaultPlanTest, RefusesAPlanForNoRequest) {
    bingo::devserver::FaultPlan plan;
    // A count of zero is refused by exception and must leave nothing behind, which Take then
    // confirms.
    EXPECT_THROW(plan.Add("/x", Fault::Drop(), 0), std::invalid_argument);
    EXPECT_FALSE(plan.Take("/x"));
}

}  // namespace
