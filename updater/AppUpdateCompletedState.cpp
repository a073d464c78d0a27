#include "updater/AppUpdateCompletedState.h"

#include "updater/AppUpdateFailureState.h"
#include "updater/AppUpdateFinalState.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {

void AppUpdateCompletedState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    BaseAppUpdaterFunctionalState::Enter(entity, args);
    // A record that cannot be saved is a failed run, reported on the next step.
    if (RunGuarded([] { Context().SaveAppRevision(); })) Context().ProgressData.Progress = 1.0F;
}

void AppUpdateCompletedState::Execute(AppUpdaterFsmOwner& entity) {
    const bool failed = Context().ErrorType != AppUpdaterErrorType::None;
    if (failed) {
        entity.ChangeState<AppUpdateFailureState>();
    } else {
        entity.ChangeState<AppUpdateFinalState>();
    }
    Context().AppendInfo(failed ? "Resource update failure!" : "Resource update completed!");
}

}  // namespace bingo
