#pragma once

#include <string_view>

namespace bingo {

// Which lobby addresses a server-configuration document may name. Every packet to the lobby carries
// the player's token, so the address must be an absolute http(s) URL with a host of its own, and plain
// http is taken only for a loopback host or in a developer build.
class LobbyAddressRule {
public:
    static bool IsAllowed(std::string_view url, bool developerBuild);
    // "localhost", 127.x.x.x or [::1].
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace bingo
