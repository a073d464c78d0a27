#pragma once

#include <map>
#include <optional>
#include <string>

namespace bingo {

// The platform-SDK services that boards use: analytics, the account id, the help desk and the store.
class BoardVendor {
public:
    using Extras = std::map<std::string, std::string>;

    static void TrackUIClick(const std::string& channel, const std::optional<Extras>& extras = std::nullopt);
    static std::string GetQpid();
    static void ShowHelpShiftConversation();
    static void GotoAppStore();
};

}  // namespace bingo
