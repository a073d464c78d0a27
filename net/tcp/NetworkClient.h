#pragma once

#include <string>

#include "net/tcp/IMsgProcesser.h"
#include "net/tcp/MsgData.h"

namespace tessaro::framework::network {

// A connection to a server, driven from the main thread.
class NetworkClient {
public:
    virtual ~NetworkClient() = default;
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    virtual void Connect(const std::string& host, int port) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnect() const = 0;
    virtual void SendMessage(MsgData data) = 0;
    // Not owned; it must outlive the client.
    virtual void SetMsgProcesser(IMsgProcesser* processer) = 0;

protected:
    NetworkClient() = default;
};

}  // namespace tessaro::framework::network
