#pragma once

#include <string>

#include "updater/ResUpdateDetail.h"

namespace bingo {

// The version answer, as the host's requester fills it.
struct GetVersionResponseInfo {
    std::string url;       // the server URL
    std::string vantorId;  // id of the server-configuration document the server expects
    bool maintenance = false;
    bool forceUpdate = false;
    ResUpdateDetail update_detail;
};

}  // namespace bingo
