/*
 * Collects the resets that return the program's static state to its start, so that one test cannot
 * see what another left behind. SubsystemStateResets lists those of the upper layers,
 * AllStateResets adds the core's and then the platform's, and ResetAllStatics runs the whole list.
 * The order matters: a class is reset while the layers below it still have their state.
 */
#include "assets/bundle/ABMgrHandle.h"
#include "assets/bundle/AssetBundleManager.h"
#include "hub/CacheUtility.h"
#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "hub/IEnumeratorTool.h"
#include "hub/IntEventSystem.h"
#include "hub/LocalizeAOTSO.h"
#include "hub/LocalizeInfo.h"
#include "hub/log/LogUtil.h"
#include "hub/log/MiniLogger.h"
#include "net/NexwireClient.h"
#include "net/NexwireHttpClient.h"
#include "net/NexwireMsgProcessor.h"
#include "net/NexwireUtil.h"
#include "net/Trace.h"
#include "sdk/TQFacades.h"
#include "sdk/TQSettings.h"
#include "sdk/VendorMan.h"
#include "startup/Entry.h"
#include "startup/GameModuleMain.h"
#include "startup/Quit.h"
#include "startup/log/LogUpload.h"
#include "tests/main/StateResets.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/devpanel/DebugConsole.h"
#include "ui/devpanel/DebugConsoleInputHelper.h"
#include "ui/lua/LuaAccessManager.h"
#include "ui/lua/LuaManager.h"
#include "ui/lua/LuaPluginCreateFactory.h"
#include "ui/screen/BgSplash.h"
#include "ui/screen/ViewportAdjuster.h"
#include "ui/view/WindowManager.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterFsmOwner.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppUpdaterManager.h"
#include "updater/AppVersionManager.h"
#include "updater/FilesDeferredDownloadManager.h"

namespace bingo::testing {

// Each entry is a small function without captures, and building the list resets nothing. The log
// classes come last here, so every reset before them runs with the log state still in place. A
// class with new static state needs its own entry, placed before the entries of the services whose
// objects or handlers it holds.
ProcessStateReset::Resets SubsystemStateResets() {
    return {
        // The screens and the boards first: they hold objects and handlers of the services below.
        [] { Quit::ResetForTesting(); },
        [] { WindowBoardManager::ResetForTesting(); },
        [] { WindowManager::ResetForTesting(); },
        [] { DebugConsole::ResetForTesting(); },
        [] { DebugConsoleInputHelper::ResetForTesting(); },
        [] { BgSplash::ResetForTesting(); },
        [] { ViewportAdjuster::ResetForTesting(); },
        [] { tessaro::luamodule::runtime::LuaAccessManager::ResetForTesting(); },
        [] { tessaro::framework::lua::LuaManager::ResetForTesting(); },
        [] { tessaro::luamodule::runtime::LuaPluginCreateFactory::Registry::ResetForTesting(); },
        [] { GameBridge::ResetForTesting(); },
        [] { GameModuleMain::ResetForTesting(); },
        [] { Entry::ResetForTesting(); },
        [] { GameEntity::ResetForTesting(); },
        [] { VendorMan::ResetForTesting(); },
        [] { tessaro::TQFacades::ResetForTesting(); },
        [] { tessaro::TQSettings::ResetForTesting(); },
        [] { NexwireClient::ResetForTesting(); },
        [] { NexwireMsgProcessor::ResetForTesting(); },
        [] { NexwireHttpClient::ResetForTesting(); },
        [] { NexwireUtil::ResetForTesting(); },
        [] { Trace::ResetForTesting(); },
        [] { ABMgrHandle::ResetForTesting(); },
        [] { tessaro::assetbundlemanager::runtime::AssetBundleManager::ResetForTesting(); },
        [] { FilesDeferredDownloadManager::ResetForTesting(); },
        [] { AppUpdaterManager::ResetForTesting(); },
        [] { AppVersionManager::ResetForTesting(); },
        [] { AppUpdaterContext::ResetForTesting(); },
        [] { AppUpdaterHints::ResetForTesting(); },
        [] { FSMStatesFactory<AppUpdaterFsmOwner>::ResetForTesting(); },
        [] { LocalizeAOTSO::ResetForTesting(); },
        [] { LocalizeInfo::ResetForTesting(); },
        [] { IEnumeratorTool::ResetForTesting(); },
        [] { IntEventSystem::ResetForTesting(); },
        [] { CacheUtility::ResetForTesting(); },
        [] { LogUpload::ResetForTesting(); },
        [] { LogUtil::ResetForTesting(); },
        [] { MiniLogger::ResetForTesting(); },
    };
}

ProcessStateReset::Resets AllStateResets() {
    ProcessStateReset::Resets resets = SubsystemStateResets();
    // The returned list is a temporary that lives until the loop ends, so its functions can be
    // moved out instead of copied. Appending keeps the order within a layer and puts the core
    // after all subsystems; swapping this loop with the next would reset the platform under a core
    // that is still in use.
    for (auto& reset : CoreStateResets()) resets.push_back(std::move(reset));
    for (auto& reset : PlatformStateResets()) resets.push_back(std::move(reset));
    return resets;
}

void ResetAllStatics() {
    // The list is built anew for each call and run from front to back, so a test may call this as
    // often as it restarts the program.
    for (const auto& reset : AllStateResets()) reset();
}

}  // namespace bingo::testing
