/*
 * Joins a TCP client to the main thread through queues. The client's callbacks only push events
 * and frame bodies, and Update later takes them out, so the delegates and the processor run on the
 * thread that calls Update. Outgoing messages wait in SendQueue, which has no lock because only
 * the main thread touches it.
 */
#include "net/tcp/NetworkManager.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "net/Trace.h"
#include "net/tcp/TcpClient.h"
#include "platform/engine/MainThread.h"

namespace tessaro::framework::network {

NetworkManager::NetworkManager() = default;

NetworkManager::~NetworkManager() { client_.reset(); }

void NetworkManager::StartTcpConnect(const std::string& host, int port) {
    BINGO_MAIN_THREAD_ONLY("NetworkManager");
    ConnectType = EConnectType::TCP;
    client_.reset();
    auto client = std::make_unique<TcpClient>();
    // The callbacks and the processor are set before Connect, so that no event or body of the new
    // connection finds them missing.
    client->PostOptionMsgEvent = [this](OptionMsg msg) { EnqueueOptionMsg(std::move(msg)); };
    client->PostMsgEvent = [this](std::vector<std::uint8_t> data) { EnqueueRecvMsg(std::move(data)); };
    client->SetMsgProcesser(processer_);
    TcpClient& connecting = *client;
    client_ = std::move(client);
    connecting.Connect(host, port);
}

void NetworkManager::SendMessage(std::string_view /*fullName*/, std::vector<std::uint8_t> data) {
    BINGO_MAIN_THREAD_ONLY("NetworkManager");
    SendQueue.push_back(MsgData{std::move(data), ""});
}

void NetworkManager::SendMessage(std::vector<std::uint8_t> data, std::string url) {
    BINGO_MAIN_THREAD_ONLY("NetworkManager");
    SendQueue.push_back(MsgData{std::move(data), std::move(url)});
}

void NetworkManager::Disconnect() {
    BINGO_MAIN_THREAD_ONLY("NetworkManager");
    if (!client_ || !client_->IsConnect()) return;
    client_->Disconnect();
    client_.reset();
}

void NetworkManager::OnErrorResponse(int code, const std::string& message) {
    BINGO_MAIN_THREAD_ONLY("NetworkManager");
    bingo::Trace::Instance().error("recv ErrorResponse. code = {0}, message = {1}", code, message);
}

void NetworkManager::Update(float /*elapseTime*/, float /*realElapseTime*/) {
    // Three queued messages need three updates. Without a connection they stay in the queue, also
    // across a Disconnect, and go out once a client is connected.
    if (client_ && client_->IsConnect() && !SendQueue.empty()) {
        MsgData next = std::move(SendQueue.front());
        SendQueue.pop_front();
        client_->SendMessage(std::move(next));
    }
    // One at a time: a handler that throws leaves the rest for the next frame.
    while (std::optional<OptionMsg> msg = OptionQueue.TryPop()) RaiseOptionEvent(*msg);
    // Bodies come after all waiting events, so a connect handler has run before the first body is
    // dispatched, but a disconnect queued in the same frame is also raised before the bodies that
    // preceded it. Without a processor the bodies are taken out and dropped.
    while (std::optional<std::vector<std::uint8_t>> body = RecvQueue.TryPop()) {
        if (processer_ != nullptr) processer_->DispatchMsg(*body);
    }
}

// An InfoMsg matches neither branch and raises nothing.
void NetworkManager::RaiseOptionEvent(const OptionMsg& msg) {
    if (const auto* connect = std::get_if<ConnectMsg>(&msg)) {
        if (connect->Success) {
            onConnectSuccess.Invoke();
        } else {
            onConnectFailed.Invoke();
        }
    } else if (const auto* disconnect = std::get_if<DisconnectMsg>(&msg)) {
        onDisconnect.Invoke(disconnect->Desc);
    }
}

void NetworkManager::LateUpdate() {
    bingo::Trace& trace = bingo::Trace::Instance();
    if (trace.QueuedCount() != 0) trace.update([](auto&&...) {});
}

void NetworkManager::Shutdown() {
    SendQueue.clear();
    OptionQueue.Clear();
    RecvQueue.Clear();
    if (client_) client_->Disconnect();
}

}  // namespace tessaro::framework::network
