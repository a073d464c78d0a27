#include "net/tcp/OptionMsg.h"

#include "core/TextFormat.h"

namespace tessaro::framework::network {

std::string_view ToString(EOptionMsgType type) {
    switch (type) {
        case EOptionMsgType::Connect:
            return "Connect";
        case EOptionMsgType::Disconnect:
            return "Disconnect";
        case EOptionMsgType::Info:
            return "Info";
    }
    return "Unknown";
}

std::string_view ToString(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::Active:
            return "Active";
        case DisconnectReason::Passive:
            return "Passive";
        case DisconnectReason::Exception:
            return "Exception";
        case DisconnectReason::Passive_Disconnect:
            return "Passive_Disconnect";
        case DisconnectReason::Passive_ConnectSuccess_Disconnect:
            return "Passive_ConnectSuccess_Disconnect";
    }
    return "Unknown";
}

DisconnectMsg::DisconnectMsg(DisconnectReason reason, std::string_view desc)
    : Desc(bingo::TextFormat::Format("Type={0}, Desc={1}", ToString(reason), desc)), Reason(reason) {}

// The alternatives stand in the order of the type numbers.
EOptionMsgType TypeOf(const OptionMsg& msg) { return static_cast<EOptionMsgType>(msg.index()); }

std::string ToString(const OptionMsg& msg) {
    using bingo::TextFormat;
    const std::string_view type = ToString(TypeOf(msg));
    if (const auto* connect = std::get_if<ConnectMsg>(&msg))
        return TextFormat::Format("type={0}, info={1}", type, connect->Success);
    if (const auto* disconnect = std::get_if<DisconnectMsg>(&msg))
        return TextFormat::Format("type={0}, info={1}", type, disconnect->Desc);
    const auto& info = std::get<InfoMsg>(msg);
    return TextFormat::Format("type={0}, name={1}, info={2}", type, info.Name, info.Info);
}

}  // namespace tessaro::framework::network
