/*
 * Lists the resets of core's static state as closures, to be run from first to last. The launcher
 * and the framework entry lead, ahead of the services listed below them, and the log is cleared
 * last.
 */
#include "core/AssetsFileSystem.h"
#include "core/BLog.h"
#include "core/CoroutineEngine.h"
#include "core/CoroutineMgr.h"
#include "core/ProfilerUtility.h"
#include "core/appsetting/AppSetting.h"
#include "core/framework/FrameworkEntry.h"
#include "core/framework/GameLauncher.h"
#include "core/resourcepools/ResourcePool.h"
#include "tests/main/StateResets.h"

namespace bingo::testing {

// Building the list resets nothing yet. A core class that gains statics needs an entry, placed
// before those it uses.
ProcessStateReset::Resets CoreStateResets() {
    return {
        [] { tessaro::framework::GameLauncher::ResetForTesting(); },
        [] { tessaro::framework::FrameworkEntry::ResetForTesting(); },
        [] { CoroutineEngine::ResetForTesting(); },
        [] { CoroutineMgr::ResetForTesting(); },
        [] { AssetsFileSystem::ResetForTesting(); },
        [] { tessaro::appsetting::runtime::AppSetting::ResetForTesting(); },
        [] { ProfilerUtility::ResetForTesting(); },
        [] { tessaro::core::resourcepools::ResourcePool<>::ResetForTesting(); },
        [] { BLog::ResetForTesting(); },
    };
}

}  // namespace bingo::testing
