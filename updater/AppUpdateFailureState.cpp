/*
 * Ends a failed run by telling the host once, on entry, from the error type already recorded in
 * the shared context.
 */
#include "updater/AppUpdateFailureState.h"

#include <stdexcept>

#include "updater/AppUpdaterContext.h"
#include "updater/AppVersionManager.h"
#include "updater/ErrorTypeHelper.h"
#include "updater/VantorConfig.h"

namespace bingo {

void AppUpdateFailureState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    BaseAppUpdaterFunctionalState::Enter(entity, args);
    const AppUpdaterErrorType type = Context().ErrorType;
    // Checked before either callback, so an entry without a recorded reason never reaches the
    // host.
    if (type == AppUpdaterErrorType::None) throw std::logic_error("None");
    if (type == AppUpdaterErrorType::VantorConfigServersIsUnReachable) {
        // No document may be in force yet; the host then gets a default-constructed update info.
        const auto& document = AppVersionManager::VTConfig();
        entity.OnForceUpdateCallBack(document ? document->UpdateData : VantorConfig::UpdateDataInfo{});
        Context().AppendInfo("App Need update to latest , current has no server to reachable !");
        return;
    }
    entity.OnErrorCallback(type, ErrorTypeHelper::GetErrorString(type));
    Context().AppendInfo("App updater failure");
}

}  // namespace bingo
