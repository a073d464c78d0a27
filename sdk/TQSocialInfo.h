#pragma once

#include <string>

#include "sdk/TQAccountType.h"

namespace tessaro {

// One social account bound to the current account.
struct TQSocialInfo {
    TQAccountType AccountType = TQAccountType::QPAccountTypeUnknown;
    std::string SnsId;
    std::string SnsName;
};

}  // namespace tessaro
