#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaro::framework::network {

// Sizes of the socket layer. The capacities are initial sizes: the queues grow as needed.
struct Const {
    static constexpr int Max_Package_Size = 65'536;
    static constexpr int Head_Size = 4;
    // The receive buffer, and the read position past which unread bytes move to the front.
    static constexpr int Recv_Buffer_Size = Max_Package_Size + Head_Size;
    static constexpr int Stream_Max_Length = 2 * Recv_Buffer_Size;
    static constexpr int Max_OptionMsg_Capacity = 16;
    static constexpr int Max_Msg_Capacity = 128;
    static constexpr int Msg_Handler_Capacity = 1'024;
    static constexpr int Msg_Unique_Handler_Capacity = 32;
    // The longest frame body a peer may announce unless configured otherwise: far above one receive
    // buffer, so big frames still assemble, but bounded, so a peer cannot make us buffer without end.
    static constexpr std::int32_t Default_Max_Frame_Body = 16 << 20;
};

}  // namespace tessaro::framework::network
