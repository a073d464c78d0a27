#pragma once

#include <string>

namespace bingo {

// The command class associated with a bound button member.
struct BtnCMDEventAttribute {
    std::string CMDType;
};

}  // namespace bingo
