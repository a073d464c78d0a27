#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <httplib.h>

#include "devserver/DevServer.h"
#include "platform/engine/Mutex.h"

namespace bingo::devserver {

// The lobby: POST "{base}/api/auth" for any base path ("/api/auth", "/lobby-b/api/auth"...), so that
// one server can stand for a main and several fallback lobby addresses. It reads the packet of the
// wire schema and answers each carried message in one packet of the same sequence id: the
// server-configuration request with its answer, anything else with an error response. The answer
// confirms the document the request names, unless the content folder holds "lobby/vantor_resp.json"
// ({"VantorId", "Maintenance", "ForceUpdate", "HotfixURL"}). Planned common errors replace the next
// answers; transport faults come from the server's fault plan by path. A body that is not a packet
// gets status 400. Safe to plan while the server answers.
class Lobby {
public:
    struct CommonError {
        std::int32_t code = 1;
        std::string message;
        bool logicException = false;
    };
    static CommonError Maintenance() { return {15, "maintenance", false}; }
    static CommonError ForceUpdate() { return {14, "force update", false}; }

    // Adds the route to `server`, which must not be running yet and must stop before this goes.
    explicit Lobby(DevServer& server);
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    // The next `times` answered messages are this error response instead.
    void AddError(const CommonError& error, int times = 1);
    // The metadata list of every answer packet (key, value, key, value...).
    void SetMetadata(std::vector<std::string> metadata);

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    std::string AnswerTo(const std::string& uri, const std::string& raw, std::string& answerUri);

    DevServer& server_;
    engine::Mutex mutex_;
    std::deque<CommonError> errors_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::string> metadata_ BINGO_GUARDED_BY(mutex_);
};

}  // namespace bingo::devserver
