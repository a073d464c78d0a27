/*
 * Connects the engine's callbacks to the framework modules and to the game's entry object. The
 * entry is created from its configured type name once the asset bundle manager reports success;
 * until then the frame callbacks reach only the modules. Where both are called, the modules go
 * first, in frame steps as well as on quitting.
 */
#include "core/framework/GameLauncher.h"

#include <exception>

#include "core/TextFormat.h"
#include "core/TypeRegistry.h"
#include "core/framework/FrameworkEntry.h"
#include "platform/engine/Engine.h"

namespace tessaro::framework {

void GameLauncher::OnCreate() { GetGameObject().KeepAcrossLoads(); }

void GameLauncher::OnStart() { StartRoutine(WaitOneFrame()); }

engine::Routine GameLauncher::WaitOneFrame() { co_await engine::NextFrame(); }

void GameLauncher::OnUpdate() {
    const engine::FrameTime& time = GetEngine().Time();
    FrameworkEntry::Update(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
    // Null until `CreateGameEntry` has succeeded, hence the test in each callback.
    if (gameEntry_) gameEntry_->Update();
}

void GameLauncher::OnLateUpdate() {
    FrameworkEntry::LateUpdate();
    if (gameEntry_) gameEntry_->LateUpdate();
}

void GameLauncher::OnFixedUpdate() {
    // Fixed steps, focus and pause go to the game alone, as `FrameworkModule` has no operations
    // for them.
    if (gameEntry_) gameEntry_->FixedUpdate();
}

void GameLauncher::OnFocus(bool hasFocus) {
    if (gameEntry_) gameEntry_->OnFocus(hasFocus);
}

void GameLauncher::OnPause(bool paused) {
    if (gameEntry_) gameEntry_->OnPause(paused);
}

void GameLauncher::OnQuit() {
    // The game's QuitGame is its last chance to save: it runs even when a module fails to shut down.
    std::exception_ptr shutdownError;
    try {
        FrameworkEntry::ShutDown();
    } catch (...) {
        shutdownError = std::current_exception();
    }
    if (gameEntry_) gameEntry_->QuitGame();
    // Passed on only now, so the engine still learns of the module's error after the game has
    // quit.
    if (shutdownError) std::rethrow_exception(shutdownError);
}

bool GameLauncher::CreateGameEntry(std::string_view typeName) {
    engine::Console& console = GetEngine().GetConsole();
    if (typeName.empty()) {
        console.Error("未设置游戏入口类型");
        return false;
    }
    std::unique_ptr<IGameEntry> created = bingo::TypeRegistry<IGameEntry>::Create(typeName);
    if (!created) {
        console.Error(bingo::TextFormat::Format("无法创建游戏入口, 游戏入口类型={0}", typeName));
        return false;
    }
    // Assigned only after a successful creation, so a failed call leaves an existing entry in
    // place.
    gameEntry_ = std::move(created);
    return true;
}

void GameLauncher::OnABMgrInited() {
    // A failure has already been written to the console, so nothing more is reported here.
    if (CreateGameEntry(GameEntryTypeName)) gameEntry_->StartGame();
}

void GameLauncher::OnABMgrInitFailed(assetbundlemanager::runtime::ResourceLoadInitError errCode) {
    GetEngine().GetConsole().Error(
        bingo::TextFormat::Format("AssetBundleManager初始化失败, error code = {0}",
                                  assetbundlemanager::runtime::ResourceLoadInitErrorName(errCode)));
}

GameLauncher::ModuleSlots& GameLauncher::Slots() {
    static ModuleSlots slots;
    return slots;
}

void GameLauncher::InitFrameworkModules() {
    for (ModuleSlot& slot : Slots()) {
        // A slot without a creator stays unmarked, and `Member` gives null for it.
        if (!slot.create) continue;
        slot.create();
        // Marked after the creator returns: one that throws leaves its slot unmarked and the later
        // slots untried.
        slot.created = true;
    }
}

FrameworkModule* GameLauncher::Member(LauncherModule member) {
    const ModuleSlot& slot = Slot(member);
    // The module is looked up by type on each call instead of being cached, so once `ShutDown` has
    // emptied the registry this gives null, not a dangling pointer, although `created` stays true.
    return slot.created ? FrameworkEntry::Find(*slot.type) : nullptr;
}

}  // namespace tessaro::framework
