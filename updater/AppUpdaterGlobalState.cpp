/*
 * Advances the updater through its resource groups. The start message and the finished-group
 * message both raise the same context index, and that index decides between another download round
 * and completion. Other messages return false and stay unhandled here.
 */
#include "updater/AppUpdaterGlobalState.h"

#include "core/fsm/RoutedEventArgs.h"
#include "updater/AppUpdateCompletedState.h"
#include "updater/AppUpdateDataResState.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterInnerEventType.h"

namespace bingo {

bool AppUpdaterGlobalState::OnMessage(AppUpdaterFsmOwner& entity, const IRoutedEventArgs& eventArgs) {
    const auto type = static_cast<AppUpdaterInnerEventType>(eventArgs.EventType());
    if (type != AppUpdaterInnerEventType::StartPerformResUpdateOperation &&
        type != AppUpdaterInnerEventType::OnCurrentResUpdateCompleted) {
        return false;
    }
    CheckResUpdateWasDone(entity);
    return true;
}

void AppUpdaterGlobalState::CheckResUpdateWasDone(AppUpdaterFsmOwner& entity) {
    AppUpdaterContext& context = Context();
    // With two groups, going from 0 to 1 starts the second, and going from 1 to 2 completes the
    // run.
    ++context.CurrentResVersionIdx;
    if (static_cast<std::size_t>(context.CurrentResVersionIdx) >= context.ResVersions.size()) {
        entity.ChangeState<AppUpdateCompletedState>();
        return;
    }
    entity.ChangeState<AppUpdateDataResState>();
    // Sent after the state change, because this global state does not handle the message itself.
    entity.HandleMessage(
        RoutedEventArgs<>(static_cast<std::int32_t>(AppUpdaterInnerEventType::PerformResUpdateOperation)));
}

}  // namespace bingo
