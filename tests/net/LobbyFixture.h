#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/Lobby.h"
#include "tests/support/TempDir.h"
#include "tests/ui/BoardFixture.h"

namespace bingo::testing {

// The board fixture with the development server's lobby beside it, and the packet code's statics
// cleared before the engine goes. Besides the lobby's "{base}/api/auth", the server answers
// "/empty/api/auth" with an empty body, "/junk/api/auth" with bytes that are no packet, and
// "/badmsg/api/auth" with a packet whose first message does not parse.
class LobbyFixture : public BoardFixture {
protected:
    LobbyFixture();
    void TearDown() override;

    devserver::DevServer& Server() { return server_; }
    devserver::Lobby& Lobby() { return *lobby_; }
    std::string Url(const std::string& path) const { return server_.Url(path); }

    // Frames until `done` holds, waiting briefly for network activity between frames; bounded.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 2000, double frameSeconds = 0.02);
    void Pump(int frames, double frameSeconds = 0.02);

    // The board on screen, or -1.
    static int ShownBoard();

private:
    devserver::DevServer server_;
    std::unique_ptr<devserver::Lobby> lobby_;
};

}  // namespace bingo::testing
