#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The module's record of what the shell called it with, one log line per call:
//   "[Game] AOTBridge.SetNotificationTitle(Notification Rewards)"
class CallLog {
public:
    static void Called(std::string_view member, const std::vector<std::any>& args = {});
    // The text of one argument: bools as true/false, numbers, texts as they are, the shell's records by
    // their main field, scene objects by name; "?" for anything else.
    static std::string Describe(const std::any& value);
};

}  // namespace game
