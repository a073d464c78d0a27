#include "tests/net/LobbyFixture.h"

#include <chrono>

#include "core/CoroutineMgr.h"
#include "hub/IntEventSystem.h"
#include "net/NexwireHttpClient.h"
#include "net/NexwireUtil.h"
#include "net/Trace.h"
#include "net/netutils/packet.pb.h"
#include "platform/web/WebService.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo::testing {

namespace {

// Clearing the event system also drops handlers that captured a test fixture, so none outlives its
// test.
void ResetPacketStatics() {
    NexwireHttpClient::ResetForTesting();
    NexwireUtil::ResetForTesting();
    Trace::ResetForTesting();
    IntEventSystem::ResetForTesting();
    CoroutineMgr::ResetForTesting();
}

void Answer(httplib::Response& response, const std::string& body) {
    response.set_content(body, "application/x-protobuf");
}

}  // namespace

LobbyFixture::LobbyFixture() : server_(DataDir() / "content") {
    server_.Post("/empty/api/auth",
                 [](const httplib::Request&, httplib::Response& response) { Answer(response, ""); });
    server_.Post("/junk/api/auth", [](const httplib::Request&, httplib::Response& response) {
        // Each 0xff byte says that another varint byte follows, so the input ends inside a field
        // tag and parsing fails.
        Answer(response, std::string("\xff\xff\xff", 3));
    });
    server_.Post("/badmsg/api/auth", [](const httplib::Request& request, httplib::Response& response) {
        netutils::RawPacket asked;
        asked.ParseFromString(request.body);
        netutils::RawPacket answer;
        answer.set_sequenceid(asked.sequenceid());
        for (const netutils::RawAny& carried : asked.rawany()) {
            netutils::RawAny* reply = answer.add_rawany();
            reply->set_uri("msg.VantorResp");
            reply->set_raw(std::string("\xff\xff", 2));
            // Echoing the sequence id and the passthrough lets the client match the reply to its
            // request; only the message body is unreadable.
            reply->set_passthrough(carried.passthrough());
        }
        Answer(response, answer.SerializeAsString());
    });
    lobby_ = std::make_unique<devserver::Lobby>(server_);
    server_.Start();
}

void LobbyFixture::TearDown() {
    // The client's requests go with the engine's web layer; the server stops after them.
    ResetPacketStatics();
    BoardFixture::TearDown();
    server_.Stop();
}

bool LobbyFixture::PumpUntil(const std::function<bool()>& done, int maxFrames, double frameSeconds) {
    // The predicate is checked before the first frame, so a condition that already holds costs
    // none.
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        web::WebService::Current().WaitForActivity(std::chrono::milliseconds(10));
        Step(frameSeconds);
    }
    return done();
}

void LobbyFixture::Pump(int frames, double frameSeconds) {
    // The predicate never holds, so exactly the given number of frames runs.
    PumpUntil([] { return false; }, frames, frameSeconds);
}

int LobbyFixture::ShownBoard() {
    const auto& board = WindowBoardManager::Instance().CurShowBoard();
    return board ? static_cast<int>(board->BoardTypeValue()) : -1;
}

}  // namespace bingo::testing
