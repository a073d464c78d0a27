#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <google/protobuf/message.h>

#include "core/Tracked.h"
#include "net/NexwireHttpClient.h"

namespace invariant {

// The shell's lobby connection manager (`Entry.Http`). It chooses the lobby address, main or
// fallback, from failure counts kept in the preferences; sends the server-configuration request
// through the HTTP packet client and raises the answer on the event bus (`VantorReceived`); turns
// failures into counts and boards; and runs the boards' retry action. Main thread only.
//
// Lobby addresses must be https outside developer builds (plain http only to a loopback host): the
// packets carry the player's token.
class HttpManager : public bingo::Tracked {
public:
    // Stored preferences: failures on the main side, on the fallback side, and the next fallback.
    static constexpr std::string_view kMainFailures = "LOBBY_SERVICE_FAILURE";
    static constexpr std::string_view kFallbackFailures = "LOBBY_FALLBACK_SERVICE_FAILURE";
    static constexpr std::string_view kFallbackIndex = "LOBBY_FALLBACK_SERVICE_INDEX";
    static constexpr std::string_view kAuthPath = "/api/auth";

    HttpManager() = default;
    ~HttpManager();
    HttpManager(const HttpManager&) = delete;
    HttpManager& operator=(const HttpManager&) = delete;

    // The packet helper's registry and headers, the client's two events, the client in its lobby
    // mode (no batching, no automatic resend), and the boards' retry button ("VantorReqSend") while
    // this manager lives.
    void Init();
    void Update();
    // The client is not stopped: queued and parked requests stay with it.
    void Shutdown();

    void SendVantorReq();
    // Posts to the chosen lobby when the client sends at all; otherwise drops the message.
    void SendRequest(const google::protobuf::Message& message, bingo::NexwireHttpClient::Callback callback);

    void GetProtoCommonError(std::int32_t code, const std::string& message, const std::string& errReqUri);
    void HttpRequestFailed();
    // The boards' retry action.
    void OnHttpRetry();
    void SetLobbyFailureConfig();
    // Chooses the side and the address; false (and no address) without a usable configuration.
    bool SetLobbyUrl();

    const std::string& LobbyAuthAddr() const { return _lobbyAuthAddr; }
    bool UseFallback() const { return _useFallback; }

private:
    bingo::NexwireHttpClient* _proxy = nullptr;
    std::string _lobbyAuthAddr;
    bool _useFallback = false;
    std::optional<bingo::Handler<std::int32_t, const std::string&, const std::string&>>
        commonErrorSubscription_;
    std::optional<bingo::Handler<>> requestFailedSubscription_;
};

}  // namespace invariant
