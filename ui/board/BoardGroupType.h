#pragma once

#include <cstdint>

namespace bingo {

// The ids of the board groups in the board data; `Tcp` is the answer for a type no group holds.
enum class BoardGroupType : std::int32_t {
    Tcp = 100,
    Http = 200,
    SystemError = 300,
    Prompt = 500,
    Login = 600,
    Refund = 700,
};

}  // namespace bingo
