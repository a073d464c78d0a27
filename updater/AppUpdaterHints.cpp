/*
 * Keeps the updater's switches in one process-wide object and checks each value before it is
 * stored. The host reaches it through the manager, before or after the updater exists.
 */
#include "updater/AppUpdaterHints.h"

#include <stdexcept>
#include <string>

#include "core/TextFormat.h"

namespace bingo {

namespace {

std::string HintNameText(AppUpdaterHintName hintName) {
    if (hintName == AppUpdaterHintName::LOWER_LUA_NAME) return "LOWER_LUA_NAME";
    return std::to_string(static_cast<std::int32_t>(hintName));
}

}  // namespace

AppUpdaterHints& AppUpdaterHints::Instance() {
    static AppUpdaterHints smInstance;
    return smInstance;
}

void AppUpdaterHints::SetHintValue(AppUpdaterHintName hintName, AppUpdaterBool hitVal) {
    // An unknown hint returns before its value is looked at, so it cannot cause the exception
    // below.
    if (hintName != AppUpdaterHintName::LOWER_LUA_NAME) return;
    switch (hitVal) {
        case AppUpdaterBool::FALSE:
            LowerLuaName = false;
            return;
        case AppUpdaterBool::TRUE:
            LowerLuaName = true;
            return;
    }
    // Reached when a number outside the enum was cast to it, such as 2.
    throw std::invalid_argument(TextFormat::Format("hintName : {0}  , hitVal : {1} .", HintNameText(hintName),
                                                   static_cast<std::int32_t>(hitVal)));
}

// Assigns over the one instance, so references already handed out stay valid.
void AppUpdaterHints::ResetForTesting() { Instance() = AppUpdaterHints(); }

}  // namespace bingo
