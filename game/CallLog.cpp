/*
 * Turns a call's member name and its type-erased arguments into one line for BLog. The other game
 * types call it from their methods, often with the argument list just as the shell passed it.
 */
#include "game/CallLog.h"

#include "core/BLog.h"
#include "platform/engine/GameObject.h"
#include "sdk/TQAuthenticationData.h"
#include "sdk/TQError.h"
#include "sdk/TQTypes.h"

namespace game {

// Arguments true and "click" for member "M.F" give "[Game] M.F(true, click)"; with no arguments
// the brackets stay empty.
void CallLog::Called(std::string_view member, const std::vector<std::any>& args) {
    std::string line = "[Game] " + std::string(member) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ", ";
        line += Describe(args[i]);
    }
    bingo::BLog::Log(line + ")");
}

std::string CallLog::Describe(const std::any& value) {
    if (!value.has_value()) return "null";
    // The pointer form of any_cast yields null unless the stored type matches exactly, so a 64-bit
    // integer or a const char* falls through to "?".
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* number = std::any_cast<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* status = std::any_cast<tessaro::TQIDFAAuthorizationStatus>(&value)) {
        return "status " + std::to_string(static_cast<std::int32_t>(*status));
    }
    if (const auto* error = std::any_cast<tessaro::TQError>(&value))
        return "error " + std::to_string(error->GetErrorCode());
    if (const auto* data = std::any_cast<tessaro::TQAuthenticationData>(&value))
        return "account " + data->Qpid;
    // The any holds a plain pointer, which may itself be null; otherwise the object must still be
    // alive.
    if (const auto* object = std::any_cast<engine::GameObject*>(&value))
        return *object ? (*object)->Name() : "null";
    return "?";
}

}  // namespace game
