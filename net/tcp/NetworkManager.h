#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Delegate.h"
#include "core/framework/FrameworkModule.h"
#include "net/tcp/IMsgProcesser.h"
#include "net/tcp/LockedQueue.h"
#include "net/tcp/MsgData.h"
#include "net/tcp/NetworkClient.h"
#include "net/tcp/OptionMsg.h"

namespace tessaro::framework::network {

enum class EConnectType : std::int32_t { TCP = 0 };

// The framework module of the TCP connection. The client's I/O thread queues connection events and
// received frame bodies here; once per frame, on the main thread, the module sends at most one queued
// message, raises the connection events in order and hands every received body to the frame
// processor. Late in the frame it drains the network trace log.
//
//   auto& network = FrameworkEntry::GetModule<NetworkManager>();
//   network.SetMsgProcesser(&processer);
//   network.onConnectSuccess.AddFunction([] { ... });
//   network.StartTcpConnect(host, port);
//   network.SendMessage(body, "msg.Login");
//
// Main thread only, except `EnqueueOptionMsg` and `EnqueueRecvMsg`.
class NetworkManager final : public FrameworkModule {
public:
    NetworkManager();
    ~NetworkManager() override;

    EConnectType ConnectType = EConnectType::TCP;
    NetworkClient* Client() const { return client_.get(); }

    // Not owned; used for the next connection and for dispatch. Set it before `StartTcpConnect`.
    void SetMsgProcesser(IMsgProcesser* processer) { processer_ = processer; }
    IMsgProcesser* MsgProcesser() const { return processer_; }

    // A new client for this connection. One still in `Client` is closed without any event: its late
    // events would otherwise read as this connection's.
    void StartTcpConnect(const std::string& host, int port);
    void SendMessage(std::string_view fullName, std::vector<std::uint8_t> data);
    void SendMessage(std::vector<std::uint8_t> data, std::string url);
    // Disconnects a connected client and forgets it.
    void Disconnect();

    // Hand-over points of the client's I/O thread.
    void EnqueueOptionMsg(OptionMsg msg) { OptionQueue.Push(std::move(msg)); }
    void EnqueueRecvMsg(std::vector<std::uint8_t> data) { RecvQueue.Push(std::move(data)); }

    void OnErrorResponse(int code, const std::string& message);

    bingo::Delegate<> onConnectSuccess;
    bingo::Delegate<> onConnectFailed;
    bingo::Delegate<const std::string&> onDisconnect;

    std::size_t QueuedSends() const { return SendQueue.size(); }

private:
    void Init() override {}
    void Update(float elapseTime, float realElapseTime) override;
    void LateUpdate() override;
    void Shutdown() override;

    void RaiseOptionEvent(const OptionMsg& msg);

    std::deque<MsgData> SendQueue;
    LockedQueue<OptionMsg> OptionQueue;
    LockedQueue<std::vector<std::uint8_t>> RecvQueue;
    IMsgProcesser* processer_ = nullptr;
    // Last: its I/O thread, which fills the queues above, is joined before they go.
    std::unique_ptr<NetworkClient> client_;
};

}  // namespace tessaro::framework::network
