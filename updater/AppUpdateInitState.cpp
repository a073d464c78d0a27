/*
 * Starts a run: marks the updater as running, then moves on in the same call, straight to the
 * final state when the settings skip updating, otherwise to the configuration-document state.
 */
#include "updater/AppUpdateInitState.h"

#include "updater/AppUpdateFinalState.h"
#include "updater/AppUpdateGetVantorConfigState.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {

void AppUpdateInitState::Execute(AppUpdaterFsmOwner& entity) {
    entity.State = AppUpdaterState::Runing;
    if (Context().Config().skipAppUpdater) {
        Context().AppendInfo("Skip app updater !");
        entity.ChangeState<AppUpdateFinalState>();
        return;
    }
    Context().AppendInfo("AppUpdater start working!");
    entity.ChangeState<AppUpdateGetVantorConfigState>();
}

}  // namespace bingo
