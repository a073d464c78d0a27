#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tessaro::framework::network {

enum class EOptionMsgType : std::int32_t { Connect = 0, Disconnect = 1, Info = 2 };

enum class DisconnectReason : std::int32_t {
    Active = 0,
    Passive = 1,
    Exception = 2,
    Passive_Disconnect = 3,
    Passive_ConnectSuccess_Disconnect = 4,
};

std::string_view ToString(EOptionMsgType type);
std::string_view ToString(DisconnectReason reason);

// The end of one connect attempt.
struct ConnectMsg {
    bool Success = false;
};

// One cause of a lost connection. `Desc` reads "Type={reason}, Desc={desc}".
struct DisconnectMsg {
    DisconnectMsg(DisconnectReason reason, std::string_view desc);
    std::string Desc;
    DisconnectReason Reason;
};

// Nothing in the socket layer makes one; the network module drops it.
struct InfoMsg {
    std::string Name;
    std::string Info;
};

// A connection event, handed from the I/O thread to the network module.
// Alternatives in the order of `EOptionMsgType`.
using OptionMsg = std::variant<ConnectMsg, DisconnectMsg, InfoMsg>;

EOptionMsgType TypeOf(const OptionMsg& msg);
// "type={0}, info={1}" ("type={0}, name={1}, info={2}" for an `InfoMsg`), for the logs.
std::string ToString(const OptionMsg& msg);

}  // namespace tessaro::framework::network
