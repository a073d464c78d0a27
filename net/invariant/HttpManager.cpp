#include "net/invariant/HttpManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/BLog.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IVantorService.h"
#include "hub/IntEventSystem.h"
#include "hub/LobbyAddressRule.h"
#include "hub/Vantor.h"
#include "net/LobbyFailureBoard.h"
#include "net/NexwireUtil.h"
#include "net/ProtoText.h"
#include "net/msg/vantor.pb.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "ui/board/WindowBoardManager.h"

namespace invariant {

namespace {

using bingo::BLog;

engine::Preferences& Prefs() { return engine::Engine::Current().GetPreferences(); }

// A stored value edited below zero counts as zero.
int Stored(std::string_view key) { return std::max(Prefs().GetInt(key, 0), 0); }

// Counts stop at the largest int instead of wrapping into negatives.
void Increment(std::string_view key) {
    const int value = Stored(key);
    Prefs().SetInt(key, value == std::numeric_limits<int>::max() ? value : value + 1);
}

const bingo::Vantor* Configuration() {
    const bingo::IVantorService* service = bingo::GameEntity::VantorService();
    return service != nullptr ? service->Info() : nullptr;
}

const std::string& VantorReqName() { return ::msg::VantorReq::descriptor()->full_name(); }

}  // namespace

HttpManager::~HttpManager() { Shutdown(); }

// Both events are subscribed before the client's own Init, so nothing it raises from then on is
// missed. The handlers capture this, and the kept subscriptions are what Shutdown uses to remove
// them.
void HttpManager::Init() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    bingo::NexwireUtil::Instance().Init();
    _proxy = &bingo::NexwireHttpClient::Instance();
    commonErrorSubscription_ = _proxy->Evt_RecvCommonError.AddFunction(
        [this](std::int32_t code, const std::string& message, const std::string& uri) {
            GetProtoCommonError(code, message, uri);
        });
    requestFailedSubscription_ = _proxy->Evt_ReqFailed.AddFunction([this] { HttpRequestFailed(); });
    _proxy->Init(false, false, 1);
    bingo::WindowBoardManager::RegisterButtonAction(
        bingo::BoardButtonEvent::VantorReqSend, [this] { OnHttpRetry(); }, Watch());
}

void HttpManager::Update() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    if (_proxy != nullptr) _proxy->Update();
}

// Runs again from the destructor; by then the client pointer is null and the subscriptions are
// empty, so the second run changes nothing. The handlers must be removed because the client is a
// shared instance that would otherwise keep calling into this object.
void HttpManager::Shutdown() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    if (_proxy != nullptr) {
        if (commonErrorSubscription_) _proxy->Evt_RecvCommonError.Remove(*commonErrorSubscription_);
        if (requestFailedSubscription_) _proxy->Evt_ReqFailed.Remove(*requestFailedSubscription_);
    }
    commonErrorSubscription_.reset();
    requestFailedSubscription_.reset();
    _proxy = nullptr;
    _lobbyAuthAddr.clear();
}

bool HttpManager::SetLobbyUrl() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    // Cleared first, so that each early return leaves the address empty, which the sending methods
    // take as the sign not to send.
    _lobbyAuthAddr.clear();
    const bingo::Vantor* configuration = Configuration();
    if (configuration == nullptr) {
        BLog::Error("HttpManager::SetLobbyUrl no server configuration yet");
        return false;
    }
    // A tie stays on the main side. From 0 and 0 the main address is used; after one main failure
    // 0 < 1 selects the fallback; when that fails too the counts are 1 and 1, and the main address
    // gets its turn again.
    _useFallback = Stored(kFallbackFailures) < Stored(kMainFailures);
    const auto& fallbacks = configuration->LobbyFallback();
    int index = 0;
    std::string address = configuration->Lobby();
    // With no fallback address the main one is the only one there is.
    if (_useFallback && !fallbacks.empty()) {
        // The stored index can lie past the end of the present list, so it is limited to the last
        // entry: index 4 with two addresses gives 1.
        index = std::min(Stored(kFallbackIndex), static_cast<int>(fallbacks.size()) - 1);
        address = fallbacks[static_cast<std::size_t>(index)];
    }
    BLog::LogFormat("HttpManager::SetLobbyUrl useFallback={0}, fallbackIndex={1}", _useFallback, index);
    if (!bingo::LobbyAddressRule::IsAllowed(address, bingo::GameEntity::Dev())) {
        BLog::Error("HttpManager::SetLobbyUrl refused lobby address " + address);
        return false;
    }
    _lobbyAuthAddr = address + std::string(kAuthPath);
    return true;
}

// Charges the side chosen by the latest SetLobbyUrl, so a failure has to be counted before the
// address is chosen again.
void HttpManager::SetLobbyFailureConfig() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    if (!_useFallback) {
        Increment(kMainFailures);
        return;
    }
    Increment(kFallbackFailures);
    const bingo::Vantor* configuration = Configuration();
    const int count = configuration != nullptr ? static_cast<int>(configuration->LobbyFallback().size()) : 0;
    // Moves on to the next fallback and returns to 0 after the last: with three addresses, index 2
    // gives 3, which is not below 3, so 0 is stored. Without a configuration the count is 0 and
    // the index starts over as well.
    const int next = Stored(kFallbackIndex) + 1;
    Prefs().SetInt(kFallbackIndex, next < count ? next : 0);
}

void HttpManager::SendVantorReq() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    const bool addressed = SetLobbyUrl();
    const bingo::IVantorService* service = bingo::GameEntity::VantorService();
    if (service == nullptr) BLog::Error("HttpManager::SendVantorReq no server-configuration service");
    if (!addressed || service == nullptr) {
        // The start-up waits for this answer: the player gets the board and its retry, not a stall.
        BLog::Log("HttpManager::SendVantorReq => vantor req send fail");
        bingo::LobbyFailureBoard::Open();
        return;
    }
    SendRequest(service->VantorReq(), [](const google::protobuf::Message& answer) {
        std::shared_ptr<google::protobuf::Message> copy(answer.New());
        copy->CopyFrom(answer);
        bingo::IntEventSystem::Send(bingo::Event::VantorReceived,
                                    std::shared_ptr<const google::protobuf::Message>(copy));
    });
}

void HttpManager::SendRequest(const google::protobuf::Message& message,
                              bingo::NexwireHttpClient::Callback callback) {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    std::string text;
    // The text serves only the log line, so a formatting error is logged in its place and the
    // request still goes ahead.
    try {
        text = bingo::ProtoText::Of(message);
    } catch (const std::exception& e) {
        text = e.what();
    }
    BLog::LogFormat("HttpManager::SendRequest msg={0}", text);
    if (_proxy == nullptr || !_proxy->EnableSendRequest) return;
    if (_lobbyAuthAddr.empty()) {
        BLog::Error("HttpManager::SendRequest no lobby address; " + message.GetDescriptor()->full_name() +
                    " not sent");
        return;
    }
    _proxy->PostRequestMsg(_lobbyAuthAddr, message, std::move(callback));
}

void HttpManager::GetProtoCommonError(std::int32_t /*code*/, const std::string& /*message*/,
                                      const std::string& errReqUri) {
    // Errors on other requests neither count against the address nor open the board.
    if (errReqUri != VantorReqName()) return;
    SetLobbyFailureConfig();
    BLog::Log("HttpManager::GetProtoCommonError => vantor req send fail");
    bingo::LobbyFailureBoard::Open();
}

// This event names no request, so unlike GetProtoCommonError it counts whatever request failed.
void HttpManager::HttpRequestFailed() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    SetLobbyFailureConfig();
    BLog::Log("HttpManager::HttpRequestFailed => vantor req send fail");
    bingo::LobbyFailureBoard::Open();
}

void HttpManager::OnHttpRetry() {
    BINGO_MAIN_THREAD_ONLY("invariant::HttpManager");
    // The button action is not removed by Shutdown, so a press can still arrive when the client
    // pointer is already null.
    if (_proxy == nullptr) return;
    SetLobbyUrl();
    // The retry goes to the newly chosen address, which may be on the other side than the failed
    // attempt. With no address, or when the client reports false, the configuration decides below:
    // a forced update comes before maintenance, and otherwise a new configuration request is sent.
    if (!_lobbyAuthAddr.empty() && _proxy->Retry(_lobbyAuthAddr)) {
        _proxy->HideUIWaitingWhenReceiveMsg = true;
        return;
    }
    BLog::Log("HttpManager::OnHttpRetry => vantor req send fail");
    const bingo::Vantor* configuration = Configuration();
    if (configuration != nullptr && configuration->ForceUpdate()) {
        bingo::WindowBoardManager::Instance().OpenBoardWindow(bingo::BoardType::ForceUpdateIOS,
                                                              bingo::BoardType::ForceUpdateAndroid);
    } else if (configuration == nullptr || !configuration->Maintenance()) {
        SendVantorReq();
    } else {
        bingo::WindowBoardManager::Instance().OpenBoardWindow(bingo::BoardType::SystemMaintenance,
                                                              bingo::BoardParams{});
    }
}

}  // namespace invariant
