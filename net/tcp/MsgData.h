#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro::framework::network {

// One outgoing message: the frame body, and a name for failure reports ("" when none is given).
struct MsgData {
    std::vector<std::uint8_t> data;
    std::string url;
};

}  // namespace tessaro::framework::network
