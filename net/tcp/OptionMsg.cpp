/*
 * Gives connection events their names and one-line texts. Two tables map enumerators to names,
 * with "Unknown" as the fallback. A disconnect event builds its text once, on construction, and
 * ToString for a whole event reuses it.
 */
#include "net/tcp/OptionMsg.h"

#include "core/TextFormat.h"
#include "platform/engine/EnumNames.h"

namespace tessaro::framework::network {

namespace {

constexpr engine::EnumName<EOptionMsgType> kTypeNames[] = {
    {EOptionMsgType::Connect, "Connect"},
    {EOptionMsgType::Disconnect, "Disconnect"},
    {EOptionMsgType::Info, "Info"},
};

constexpr engine::EnumName<DisconnectReason> kReasonNames[] = {
    {DisconnectReason::Active, "Active"},
    {DisconnectReason::Passive, "Passive"},
    {DisconnectReason::Exception, "Exception"},
    {DisconnectReason::Passive_Disconnect, "Passive_Disconnect"},
    {DisconnectReason::Passive_ConnectSuccess_Disconnect, "Passive_ConnectSuccess_Disconnect"},
};

}  // namespace

std::string_view ToString(EOptionMsgType type) { return engine::EnumNameOr(type, kTypeNames, "Unknown"); }

std::string_view ToString(DisconnectReason reason) {
    return engine::EnumNameOr(reason, kReasonNames, "Unknown");
}

// Passive with the description "closed" gives "Type=Passive, Desc=closed". ToString puts its own
// prefix before that: "type=Disconnect, info=Type=Passive, Desc=closed".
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
    // Only InfoMsg is left at this point. std::get throws for another alternative, so a type added
    // to the variant needs its own branch above, and a place in the variant that matches its enum
    // number for TypeOf.
    const auto& info = std::get<InfoMsg>(msg);
    return TextFormat::Format("type={0}, name={1}, info={2}", type, info.Name, info.Info);
}

}  // namespace tessaro::framework::network
