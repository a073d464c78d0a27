#include "net/tcp/OptionMsg.h"

#include "core/TextFormat.h"

namespace tessaro::framework::network {

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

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

EOptionMsgType TypeOf(const OptionMsg& msg) {
    return std::visit(Overloaded{[](const ConnectMsg&) { return EOptionMsgType::Connect; },
                                 [](const DisconnectMsg&) { return EOptionMsgType::Disconnect; },
                                 [](const InfoMsg&) { return EOptionMsgType::Info; }},
                      msg);
}

std::string ToString(const OptionMsg& msg) {
    using bingo::TextFormat;
    const std::string_view type = ToString(TypeOf(msg));
    return std::visit(
        Overloaded{
            [&](const ConnectMsg& m) { return TextFormat::Format("type={0}, info={1}", type, m.Success); },
            [&](const DisconnectMsg& m) { return TextFormat::Format("type={0}, info={1}", type, m.Desc); },
            [&](const InfoMsg& m) {
                return TextFormat::Format("type={0}, name={1}, info={2}", type, m.Name, m.Info);
            }},
        msg);
}

}  // namespace tessaro::framework::network
