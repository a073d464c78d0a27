/*
 * Passes the end of a successful run to the host, on entry.
 */
#include "updater/AppUpdateFinalState.h"

namespace bingo {

void AppUpdateFinalState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    BaseAppUpdaterFunctionalState::Enter(entity, args);
    entity.OnCompletedCallback();
}

}  // namespace bingo
