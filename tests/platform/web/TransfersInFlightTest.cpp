/*
 * Checks how the web service runs many transfers at once: connection caps, waiting order, callback
 * order, body storage, and what happens at shutdown or when an owner goes. Server handlers block
 * in Gates until the test opens them by name, which lets a test fix how many answers are held and
 * which one ends first. News from the network reaches a request only when a frame is pumped, so
 * tests wait for a server-side count or a request's state before the next step. The fixture opens
 * all gates and stops its server before Gates is destroyed.
 */
#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Mutex.h"
#include "platform/web/HttpClient.h"
#include "platform/web/Request.h"
#include "platform/web/WebService.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"

namespace {

using bingo::testing::DevServerFixture;
using bingo::testing::Text;
using web::Request;
using web::RequestState;
using namespace std::chrono_literals;

// Answers held by the server until the test lets them go, with a count of those held at once.
class Gates {
public:
    // Blocks a server thread until `name` is opened (or the gates are dropped, or 10 s pass).
    void Pass(const std::string& name, const std::string& host) {
        // The deadline is fixed once, before the loop. Waking up for another gate therefore does
        // not extend the ten seconds.
        const auto until = std::chrono::steady_clock::now() + 10s;
        engine::MutexLock lock(mutex_);
        ++inFlight_;
        ++perHost_[host];
        maxInFlight_ = std::max(maxInFlight_, inFlight_);
        maxPerHost_[host] = std::max(maxPerHost_[host], perHost_[host]);
        changed_.notify_all();
        // Opening any gate wakes every waiter, so each one checks again whether its own name is
        // open and goes back to sleep if not.
        while (!all_ && !open_.contains(name)) {
            if (changed_.wait_until(lock, until) == std::cv_status::timeout) break;
        }
        // All ways out of the loop, the timeout included, come through here, so the current counts
        // return to zero. The maxima stay as they were.
        --inFlight_;
        --perHost_[host];
    }
    void Open(const std::string& name) {
        const engine::MutexLock lock(mutex_);
        // An opened name stays in the set. A handler that arrives later passes straight through,
        // so it does not matter whether Open or Pass comes first.
        open_.insert(name);
        changed_.notify_all();
    }
    void OpenAll() {
        const engine::MutexLock lock(mutex_);
        all_ = true;
        changed_.notify_all();
    }
    int InFlight() const {
        const engine::MutexLock lock(mutex_);
        return inFlight_;
    }
    int MaxInFlight() const {
        const engine::MutexLock lock(mutex_);
        return maxInFlight_;
    }
    int MaxForHost(const std::string& host) const {
        const engine::MutexLock lock(mutex_);
        // A host that never passed gives 0. Looking it up with find avoids adding an entry, which
        // a const method could not do anyway.
        const auto found = maxPerHost_.find(host);
        return found == maxPerHost_.end() ? 0 : found->second;
    }

private:
    // Mutable, so that the const readers can lock it while server threads change the counts.
    mutable engine::Mutex mutex_;
    engine::ConditionVariable changed_;
    std::set<std::string> open_ BINGO_GUARDED_BY(mutex_);
    bool all_ BINGO_GUARDED_BY(mutex_) = false;
    int inFlight_ BINGO_GUARDED_BY(mutex_) = 0;
    int maxInFlight_ BINGO_GUARDED_BY(mutex_) = 0;
    std::map<std::string, int> perHost_ BINGO_GUARDED_BY(mutex_);
    std::map<std::string, int> maxPerHost_ BINGO_GUARDED_BY(mutex_);
};

std::string HostOf(const httplib::Request& request) {
    const std::string host = request.get_header_value("Host");
    return host.substr(0, host.find(':'));
}

class TransfersInFlightTest : public DevServerFixture {
protected:
    TransfersInFlightTest() {
        // "/gate/NAME" answers NAME once its gate opens.
        Server().Get(R"(/gate/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            gates_.Pass(request.matches[1], HostOf(request));
            response.set_content(request.matches[1], "text/plain");
        });
        // "/announced/NAME": a body announced whole, of which the first 4 KiB come before gate NAME opens.
        Server().Get(
            R"(/announced/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
                // The name is copied because the provider runs after this handler has returned,
                // when its local variables are gone.
                const std::string gate = request.matches[1];
                response.set_content_provider(
                    kAnnounced, "application/octet-stream",
                    [this, gate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        // The provider is called again with a growing offset. At 4096 the first
                        // piece is out, and the thread blocks here until the gate opens. The empty
                        // host keeps these transfers out of the per-host counts that tests read.
                        if (offset == kFirst) gates_.Pass(gate, "");
                        const std::size_t piece =
                            std::min<std::size_t>(length, offset < kFirst ? kFirst : 64 * 1024);
                        // The letter follows from the offset: 'a' at 0, 'b' at 4096, and 'r' at
                        // 69632, since 69632 / 4096 is 17.
                        const std::string bytes(piece, static_cast<char>('a' + (offset / kFirst) % 26));
                        return sink.write(bytes.data(), bytes.size());
                    });
            });
        // A length no memory could hold, of which a few bytes come.
        Server().Get("/boasting", [](const httplib::Request&, httplib::Response& response) {
            // The announced length is the largest signed 64-bit number. After four bytes the
            // provider returns false, which ends the transfer.
            response.set_content_provider(static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max()),
                                          "application/octet-stream",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("xxxx", 4);
                                              return false;
                                          });
        });
    }
    // Held answers go, and the server's threads with them, before the gates do.
    ~TransfersInFlightTest() override {
        // Handlers blocked in Pass would otherwise keep their server threads until the ten seconds
        // run out, so the gates open before the server is stopped.
        gates_.OpenAll();
        Server().Stop();
    }

    std::shared_ptr<Request> Send(const std::string& url, std::vector<std::string>* order = nullptr,
                                  const std::string& name = {}) {
        auto request = Request::Create(url);
        if (order != nullptr) {
            // The callback keeps the pointer to the caller's list, so the list must live until the
            // request has ended or can no longer call back. The name is copied.
            request->SetOnFinished([this, order, name](Request&) {
                // Callbacks must come on the thread that built the fixture and pumps the frames,
                // not on the I/O thread. That is why the list needs no lock.
                EXPECT_EQ(std::this_thread::get_id(), mainThread_) << name;
                order->push_back(name);
            });
        }
        request->Send();
        kept_.push_back(request);
        return request;
    }
    std::string LocalhostUrl(const std::string& path) {
        // The same server under another host name is a second origin to the client, since origins
        // are compared as text. This gives the cap tests two origins with one server.
        return "http://localhost:" + std::to_string(Server().Port()) + path;
    }
    web::WebService& Service() { return web::WebService::Current(); }

    static constexpr std::size_t kFirst = 4096;
    // One MiB is 256 times the first piece, so a buffer sized for what has arrived would have to
    // grow many times.
    static constexpr std::size_t kAnnounced = 1 << 20;

    // Destroyed before the base class and its server, yet used by that server's handlers. This is
    // why the destructor above has to stop the server itself.
    Gates gates_;
    std::vector<std::shared_ptr<Request>> kept_;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(TransfersInFlightTest, WhatArrivesBetweenFramesWaitsForThePump) {
    std::vector<std::string> order;
    const auto request = Send(Url("/gate/one"), &order, "one");
    Step();
    ASSERT_EQ(request->State(), RequestState::Processing);
    ASSERT_TRUE(PumpUntil([&] { return gates_.InFlight() == 1; }));
    gates_.Open("one");
    // The answer is in once the I/O thread has news; the request learns of it in a frame only.
    Service().WaitForActivity(5s);
    // No frame has run since the gate opened, so the state, the data and the callback must all be
    // unchanged, although the I/O thread has news.
    EXPECT_EQ(request->State(), RequestState::Processing);
    EXPECT_TRUE(request->ReceivedData().empty());
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->State(), RequestState::Finished);
    EXPECT_EQ(Text(request->GetResponse()->data), "one");
    EXPECT_EQ(order, std::vector<std::string>{"one"});
}

TEST_F(TransfersInFlightTest, CallbacksComeInTheOrderRequestsEnded) {
    std::vector<std::string> order;
    Send(Url("/gate/first"), &order, "first");
    Send(Url("/gate/second"), &order, "second");
    Send(Url("/gate/third"), &order, "third");
    ASSERT_TRUE(PumpUntil([&] { return gates_.InFlight() == 3; }));
    for (const std::string name : {"third", "first", "second"}) {
        // The next gate opens only after the callback of the one before, so the answers cannot
        // race. The ending order is fixed as third, first, second, unlike the order sent.
        gates_.Open(name);
        ASSERT_TRUE(PumpUntil([&] { return !order.empty() && order.back() == name; })) << name;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"third", "first", "second"}));

    // In one pump, the aborts of the last frame come before what was sent (a local file answers at once).
    order.clear();
    const auto aborted = Send(Url("/gate/aborted"), &order, "aborted");
    ASSERT_TRUE(PumpUntil([&] { return gates_.InFlight() == 1; }));
    // The abort and the local file are both waiting when the single Step runs, and the abort was
    // made first. Both callbacks come in that one frame.
    aborted->Abort();
    Send(WriteStreamingAsset("local.txt", "local").string(), &order, "local");
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"aborted", "local"}));
}

TEST_F(TransfersInFlightTest, ConnectionsAreCappedPerOriginAndInAll) {
    EXPECT_EQ(Service().MaxConnectionsPerOrigin(), 6u);
    EXPECT_EQ(Service().MaxConnections(), 64u);
    EXPECT_THROW(Service().SetMaxConnections(0, 4), std::invalid_argument);
    // Two connections for one origin and three in all. Of the eight requests sent below, five have
    // to wait.
    Service().SetMaxConnections(2, 3);
    StartServer();
    std::vector<std::shared_ptr<Request>> sent;
    sent.reserve(4);
    for (int i = 0; i < 4; ++i) sent.push_back(Send(Url("/gate/a" + std::to_string(i))));
    for (int i = 0; i < 4; ++i) sent.push_back(Send(LocalhostUrl("/gate/b" + std::to_string(i))));
    // a0 and a1 fill their origin, b0 fills the total.
    ASSERT_TRUE(PumpUntil([&] { return gates_.InFlight() == 3; }));
    // Three more frames give a fourth transfer the chance to start, if the caps did not hold.
    StepFrames(3);
    EXPECT_EQ(gates_.InFlight(), 3);
    EXPECT_EQ(gates_.MaxForHost("127.0.0.1"), 2);
    EXPECT_EQ(gates_.MaxForHost("localhost"), 1);
    // Waiting for a connection is still on the wire as far as a request can tell.
    for (const auto& request : sent) EXPECT_EQ(request->State(), RequestState::Processing);
    // The connection a0 gives back goes to the first that may take it: a2, sent before b1.
    gates_.Open("a0");
    // The fourth recorded request is the one that took the freed connection, so its path tells
    // which waiting request was chosen.
    ASSERT_TRUE(PumpUntil([&] { return sent[0]->IsDone() && Server().Requests().Count() == 4; }));
    EXPECT_EQ(Server().Requests().All().back().path, "/gate/a2");
    gates_.OpenAll();
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(sent.begin(), sent.end(), [](const auto& request) { return request->IsDone(); });
    }));
    for (const auto& request : sent) EXPECT_EQ(request->State(), RequestState::Finished) << request->Url();
    EXPECT_EQ(gates_.MaxInFlight(), 3);
    EXPECT_EQ(gates_.MaxForHost("127.0.0.1"), 2);
    // Once all gates are open, how the two origins share the connections depends on timing. Only
    // the cap of 2 is certain for this host.
    EXPECT_LE(gates_.MaxForHost("localhost"), 2);
}

TEST_F(TransfersInFlightTest, WaitingRequestsGoInTheOrderSentAndAFullOriginHoldsUpNoOther) {
    // One connection for an origin and two in all: a0 takes its origin's only one, and b0 can take
    // the other although a1 to a3 were sent before it.
    Service().SetMaxConnections(1, 2);
    StartServer();
    std::vector<std::string> order;
    for (const std::string name : {"a0", "a1", "a2", "a3"}) Send(Url("/gate/" + name), &order, name);
    Send(LocalhostUrl("/gate/b0"), &order, "b0");
    // b0 has a connection while a0 still holds its origin's only one.
    ASSERT_TRUE(PumpUntil([&] { return gates_.InFlight() == 2; }));
    gates_.Open("b0");
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 1; }));
    EXPECT_EQ(order, std::vector<std::string>{"b0"});
    // The a requests now follow one another over a single connection, so they must end in the
    // order sent. The server's record below confirms that they also arrived in it.
    gates_.OpenAll();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<std::string>{"b0", "a0", "a1", "a2", "a3"}));
    std::vector<std::string> arrived;
    for (const auto& request : Server().Requests().All())
        if (request.path.starts_with("/gate/a")) arrived.push_back(request.path);
    EXPECT_EQ(arrived, (std::vector<std::string>{"/gate/a0", "/gate/a1", "/gate/a2", "/gate/a3"}));
}

TEST_F(TransfersInFlightTest, TheBodyIsReservedFromItsAnnouncedLengthWithinTheCap) {
    const auto request = Send(Url("/announced/rest"));
    ASSERT_TRUE(PumpUntil([&] { return request->ReceivedData().size() >= kFirst; }));
    EXPECT_EQ(request->ReceivedStatus(), 200);
    // The address is noted while 4096 of 1048576 bytes are in. Finding it again in the finished
    // response shows that the buffer was not reallocated and that the body was handed over without
    // a copy.
    const std::uint8_t* const room = request->ReceivedData().data();
    gates_.Open("rest");
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    ASSERT_EQ(request->State(), RequestState::Finished);
    EXPECT_EQ(request->GetResponse()->data.size(), kAnnounced);
    EXPECT_EQ(request->GetResponse()->data.data(), room);  // never moved while it grew

    // Reserving what is announced here would fail or take all memory; the cap bounds it.
    const auto boasting = Request::Create(Url("/boasting"));
    // The announced length is far above this cap of 1 MiB, so the request must end with an error
    // that names the cap.
    boasting->SetMaxBodySize(1 << 20);
    boasting->Send();
    kept_.push_back(boasting);
    ASSERT_TRUE(PumpUntil([&] { return boasting->IsDone(); }));
    EXPECT_EQ(boasting->State(), RequestState::Error);
    EXPECT_NE(boasting->ErrorText().find("cap"), std::string::npos);
}

TEST_F(TransfersInFlightTest, ShutdownAndTheEngineGoingStopTransfersMidBody) {
    std::vector<std::string> order;
    const auto streaming = Send(Url("/announced/streaming"), &order, "streaming");
    const auto held = Send(Url("/gate/held"), &order, "held");
    const auto waiting = Send(Url("/gate/waiting"), &order, "waiting");
    // The caps are set after the sends but before the first frame. The first two requests take
    // both connections, and the third is still waiting for one at the shutdown.
    Service().SetMaxConnections(2, 2);
    ASSERT_TRUE(
        PumpUntil([&] { return streaming->ReceivedData().size() >= kFirst && gates_.InFlight() == 2; }));
    Service().Shutdown();
    for (const auto& request : {streaming, held, waiting}) EXPECT_EQ(request->State(), RequestState::Aborted);
    // The size is exact because the closed gate keeps back everything after the first 4096 bytes.
    EXPECT_EQ(streaming->ReceivedData().size(), kFirst);  // what arrived before stays readable
    EXPECT_EQ(Service().ActiveCount(), 0u);
    // This frees the server threads. It no longer affects the requests, which are already aborted;
    // their callbacks come in the next frames, in the order sent.
    for (const std::string name : {"streaming", "held", "waiting"}) gates_.Open(name);
    StepFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"streaming", "held", "waiting"}));

    // New requests run after it; then the engine goes with one mid-body and one held.
    const auto after = Send(Url("/gate/after"), &order, "after");
    ASSERT_TRUE(PumpUntil([&] { return after->IsDone(); }));
    EXPECT_EQ(after->State(), RequestState::Finished);
    order.clear();
    const auto cut = Send(Url("/announced/cut"), &order, "cut");
    ASSERT_TRUE(PumpUntil([&] { return !cut->ReceivedData().empty(); }));
    RestartEngine();
    // The engine's end aborts the request but does not call it back, unlike Shutdown, after which
    // the callbacks still came.
    EXPECT_EQ(cut->State(), RequestState::Aborted);
    EXPECT_TRUE(order.empty());
}

TEST_F(TransfersInFlightTest, NothingIsCalledBackOnceItsOwnerIsGone) {
    int called = 0;
    auto client = std::make_unique<web::HttpClient>();
    client->GetAsync(Url("/gate/owner"), {}, [&called](const web::HttpResult&) { ++called; });
    client->GetAsync(Url("/announced/owner"), {}, [&called](const web::HttpResult&) { ++called; });
    // Both transfers are now held at the server: one before its answer, the other in the middle of
    // its body.
    ASSERT_TRUE(PumpUntil([&] { return gates_.InFlight() == 2; }));
    // Destroying the client must stop both transfers. The counter they refer to belongs to the
    // test and lives on, so a late callback would be counted.
    client.reset();
    gates_.OpenAll();
    // Long enough for both answers to come in, had they not been stopped.
    StepFrames(5);
    // Up to 20 waits of 10 ms each, with a frame after every one, so anything the I/O thread still
    // brought in would be delivered.
    for (int i = 0; i < 20; ++i) {
        Service().WaitForActivity(10ms);
        Step();
    }
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Service().ActiveCount(), 0u);
}

}  // namespace
