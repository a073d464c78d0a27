#pragma once

#include <map>
#include <string>

namespace tessaro {

// The answer of the iOS authentication service, passed to the game module unchanged.
struct TQAuthenticationData {
    std::map<std::string, std::string> innerJson;
    std::string Email;
    std::string Qpid;
};

}  // namespace tessaro
