/*
 * Builds the method table of the bridge type: a name, a flag and a closure for each method. Listed
 * names share one kind of closure, which logs and answers nothing; the two methods with an answer
 * are added after them. The login-scene answer is read from the current entry at each call, so the
 * table holds no game state.
 */
#include "game/AOTBridge.h"

#include "game/CallLog.h"
#include "game/GameEntry.h"

namespace game {

namespace {

// A name listed here yields an empty std::any, so a method whose caller reads a result needs its
// own closure in Type.
constexpr const char* kLoggedOnly[] = {"EnterGameLocal",
                                       "OnRequestIDFATrackingAuthorization",
                                       "SendGameEvent",
                                       "OnBindOrLoginSuccess",
                                       "ShowWaiting",
                                       "HideWaiting",
                                       "SetNotificationTitle",
                                       "ClaimCommonReward",
                                       "OnRemoveIOSAccountSuccess",
                                       "OnRemoveIOSAccountError",
                                       "OnAuthenticationSuccess",
                                       "OnAuthenticationError",
                                       "RefreshWindowConsoleVersionText",
                                       "LoginManRelease"};

// The closure owns its text, built once here: "HideWaiting" logs as "AOTBridge.HideWaiting".
hotupdate::MethodInfo Logged(const std::string& name) {
    return {name, true, [member = "AOTBridge." + name](std::any*, hotupdate::Arguments& args) -> std::any {
                CallLog::Called(member, args);
                return {};
            }};
}

}  // namespace

hotupdate::TypeInfo AOTBridge::Type() {
    hotupdate::TypeInfo type{"Game.AOTBridge", {}, {}};
    for (const char* name : kLoggedOnly) type.methods.push_back(Logged(name));
    type.methods.push_back({"IsInLoginScene", true, [](std::any*, hotupdate::Arguments& args) -> std::any {
                                CallLog::Called("AOTBridge.IsInLoginScene", args);
                                const GameEntry* entry = GameEntry::Current();
                                // No current entry counts as being in the login scene; the null
                                // test must come first.
                                return entry == nullptr || entry->InLoginScene();
                            }});
    type.methods.push_back(
        {"GetLastRoundGameID", true, [](std::any*, hotupdate::Arguments& args) -> std::any {
             CallLog::Called("AOTBridge.GetLastRoundGameID", args);
             // A std::string rather than a literal, because std::any gives a value back only as
             // the exact type stored.
             return std::string();
         }});
    return type;
}

}  // namespace game
