// The start-up's half of GameEntity: the shell root, which makes the start-up's services, runs the
// start routine and steps the hub every frame. The hub's statics are in hub/GameEntity.cpp.
#include "assets/PackageManager.h"
#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/Vantor.h"
#include "hub/log/LogUtil.h"
#include "hub/log/MiniLogger.h"
#include "net/InvariantPing.h"
#include "net/invariant/HttpManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "sdk/AccountId.h"
#include "sdk/AdjustPlaytime.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSettings.h"
#include "sdk/VendorMan.h"
#include "startup/Entry.h"
#include "startup/GameModuleVendorBridge.h"
#include "startup/Loading.h"
#include "startup/Login.h"
#include "startup/VantorManager.h"
#include "startup/log/LogUpload.h"
#include "ui/ShellComponentTypes.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

constexpr int kTargetFrameRate = 60;

// Unregistering builds its handler anew, so it must use the same method and object as the
// registration.
template <auto Method>
EventHandler Bound(GameEntity* self) {
    return EventHandler::Bind<Method>(self);
}

}  // namespace

// The Entry receives this object while it is still being constructed, so its constructor may store
// the address but must not use the hub through it. The hub's statics get borrowed pointers; the
// members here own the services.
GameEntity::GameEntity(engine::Component& routineHost)
    : entry_(std::make_unique<bingo::Entry>(routineHost, *this)),
      invariantPing_(std::make_unique<bingo::InvariantPing>()) {
    Hub& hub = State();
    hub.entry = entry_.get();
    hub.invariantPing = invariantPing_.get();
    hub.behaviour = &routineHost;
}

// The hub's service pointers are cleared before the members that own the services are destroyed,
// and only where they still name this object's own, so services published by another GameEntity
// stay. After a hand-over entry_ is null and its comparison changes nothing.
GameEntity::~GameEntity() {
    UnregisterStartupHandlers();
    if (backToLoginRegistered_)
        IntEventSystem::UnRegister(Event::BackToLogin, Bound<&GameEntity::OnBackToLogin>(this));
    Hub& hub = State();
    if (hub.entry == entry_.get()) hub.entry = nullptr;
    if (hub.invariantPing == invariantPing_.get()) hub.invariantPing = nullptr;
    if (hub.vantor == vantor_.get()) SetVantor(nullptr);
    if (hub.vendor == vendor_.get()) hub.vendor = nullptr;
    if (hub.packageManager == packageManager_.get()) hub.packageManager = nullptr;
    hub.behaviour = nullptr;
}

// --- The start routine ------------------------------------------------------------------------------

engine::Routine GameEntity::StartRoutine() {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    InitializeEnv();
    co_await engine::WaitSeconds(0.1);
    loading_ = std::make_unique<Loading>();
    co_await engine::NextFrame();
    // Needs no null check, unlike the later steps: the handler that closes the splash is
    // registered only in InitializeSystems.
    loading_->SetProgress(0.1F);
    co_await engine::NextFrame();
    // Must come before the Entry starts, which looks up the package manager at once and whose
    // chain later needs the vendor and the server configuration.
    InitializeSystems();
    if (loading_) loading_->SetProgress(0.3F);
    co_await engine::NextFrame();
    if (entry_) co_await entry_->Start();
    // An SDK that reported its start at once has closed the splash already.
    if (loading_) loading_->SetProgress(0.7F);
}

void GameEntity::InitializeEnv() {
    // A true Environment() forces production; otherwise Dev() keeps the value it had. With Dev()
    // still true the results are sandbox and kp-sandbox.
    if (tessaro::TQSettings::Environment()) SetDev(false);
    SetEnv(Dev() ? "sandbox" : "production");
    SetChannel(Dev() ? "kp-sandbox" : "kp-online");
    SetPlatform("Android");
    engine::Engine& engine = engine::Engine::Current();
    engine.GetInput().SetMultiTouchEnabled(true);
    // In the editor the frame rate and the sleep setting stay as they are.
    if (!engine.GetApplication().isEditor) {
        engine.GetApplication().targetFrameRate = kTargetFrameRate;
        engine.GetScreen().sleepTimeout = engine::Screen::kNeverSleep;
    }
}

void GameEntity::InitializeSystems() {
    // Comes first, so that an event sent while the services below initialise already finds its
    // handler.
    RegisterHandlers();
    InitializeLogger();
    vendor_ = std::make_unique<VendorMan>();
    SetVendor(vendor_.get());
    // Player services reach the game module through its bridge (defaults until it is loaded).
    vendor_->SetGameBridge(std::make_unique<GameModuleVendorBridge>());
    // The vendor is published and has its game bridge before Init, so code that Init triggers can
    // reach both.
    vendor_->Init();
    // The SDK module cannot reach the board manager itself: the hub registers its store link.
    WindowBoardManager::RegisterButtonAction(
        BoardButtonEvent::GotoAppStore, [vendor = vendor_.get()] { vendor->GotoAppStore(); },
        vendor_->Watch());
    WindowBoardManager::RegisterButtonAction(
        BoardButtonEvent::RetryLateUpdateConf, [] { GameBridge::LoginRetryDownload(); }, Watch());
    if (engine::Component* host = Behaviour()) host->GetGameObject().AddComponent<AdjustPlaytime>();
    vantor_ = std::make_unique<VantorManager>(VantorManager::ShellSeams());
    // Published before Init, because OnVantorParsed looks the manager up through the hub and would
    // return early if it found none.
    SetVantor(vantor_.get());
    vantor_->Init();
    ShellComponentTypes::UseForPackageTemplates();
    packageManager_ = std::make_unique<bingo::PackageManager>();
    SetPackageManager(packageManager_.get());
    packageManager_->Init();
}

void GameEntity::InitializeLogger() {
    MiniLogger::Init(tessaro::TQSdk::GetSdkVersion());
    LogUtil::DeleteExpiredLogs();
    LogUtil::CheckUnfinishedLogs();
    // Update runs the first two pumps every frame, flush before upload; the third takes the single
    // lines and passes the level on as a plain integer.
    SetLogPumps({&MiniLogger::Update, &LogUpload::UploadLogs, [](ELogLevel level, const std::string& text) {
                     MiniLogger::AppendLog(static_cast<std::int32_t>(level), text);
                 }});
    // Hooked in last, when the mini logger is initialised and the pumps are set.
    BLog::RegisterCallback(&GameEntity::LogSink);
}

// Two flags, because the groups live for different times: the four start-up handlers go once the
// game's systems are up, while BackToLogin stays until the destructor. Each flag also keeps its
// group from being registered twice.
void GameEntity::RegisterHandlers() {
    if (!startupHandlersRegistered_) {
        IntEventSystem::Register(Event::TQSdkInitSuccess, Bound<&GameEntity::OnTQSdkInitSuccess>(this));
        IntEventSystem::Register(Event::CodePatchAvailable, Bound<&GameEntity::OnCodePatchAvailable>(this));
        IntEventSystem::Register(Event::VantorParsed, Bound<&GameEntity::OnVantorParsed>(this));
        IntEventSystem::Register(Event::SystemsInitSuccess, Bound<&GameEntity::OnSystemsInitSuccess>(this));
        startupHandlersRegistered_ = true;
    }
    if (!backToLoginRegistered_) {
        IntEventSystem::Register(Event::BackToLogin, Bound<&GameEntity::OnBackToLogin>(this));
        backToLoginRegistered_ = true;
    }
}

void GameEntity::UnregisterStartupHandlers() {
    if (!startupHandlersRegistered_) return;
    IntEventSystem::UnRegister(Event::TQSdkInitSuccess, Bound<&GameEntity::OnTQSdkInitSuccess>(this));
    IntEventSystem::UnRegister(Event::CodePatchAvailable, Bound<&GameEntity::OnCodePatchAvailable>(this));
    IntEventSystem::UnRegister(Event::VantorParsed, Bound<&GameEntity::OnVantorParsed>(this));
    IntEventSystem::UnRegister(Event::SystemsInitSuccess, Bound<&GameEntity::OnSystemsInitSuccess>(this));
    startupHandlersRegistered_ = false;
}

// --- The hub's handlers of the start-up -----------------------------------------------------------------

void GameEntity::OnTQSdkInitSuccess(const std::any& /*payload*/) {
    // The splash doubles as the mark of the first success. A repeated success finds it gone, is
    // only tracked, and opens no second login window.
    if (!loading_) {
        VendorMan::TrackEvent("Duplicate_OnTQSdkInitSuccess", CurrentQpid());
        return;
    }
    loading_->SetProgress(0.9F);
    // The login window opens before the splash is cleared, so that no frame shows neither of them.
    OpenLogin(false);
    loading_->Clear();
    loading_.reset();
}

void GameEntity::OnVantorParsed(const std::any& /*payload*/) {
    VantorManager* manager = Vantor();
    const bingo::Vantor* info = manager != nullptr ? manager->Info() : nullptr;
    if (info == nullptr) return;
    // The resource version becomes the last part: an application version of 1.4.0 with resource
    // version 37 gives 1.4.0.37.
    SetVersion(engine::Engine::Current().GetApplication().version + "." + std::to_string(info->ResVersion()));
    if (bingo::Login* login = CurrentLogin()) login->SetServer(info->Name());
    // Once per run, and again after a document that the lobby named (its answer then matches).
    const bool owed = manager->TakeOwedRequest();
    // The owed request is taken above and not inside this test, where a true firstTime_ would skip
    // the call.
    if (firstTime_ || owed) {
        if (invariant::HttpManager* http = bingo::Entry::Http()) {
            http->SendVantorReq();
        } else {
            BLog::Warning("GameEntity::OnVantorParsed: there is no lobby connection for the request");
        }
        firstTime_ = false;
    }
}

void GameEntity::OnCodePatchAvailable(const std::any& /*payload*/) {
    BLog::Log("GameEntity::OnCodePatchAvailable");
    Hub& hub = State();
    // Only stopped here: the manager stays published, Update still steps it, and OnApplicationQuit
    // shuts it down.
    if (hub.vantor != nullptr) hub.vantor->Stop();
    // The game entry was created by InitGame. Its start routine begins before the start-up
    // services are released.
    if (hub.gameEntry && hub.behaviour != nullptr) hub.behaviour->StartRoutine(hub.gameEntry->Start());
    if (entry_) {
        entry_->Shutdown();
        // Shut down now but destroyed only in the next Update, since code of the Entry may still
        // be running further up the call stack.
        releasedEntry_ = std::move(entry_);
    }
    SetEntry(nullptr);
    // The hub's pointer is cleared before the object is destroyed, so that it never names a freed
    // one.
    SetInvariantPing(nullptr);
    invariantPing_.reset();
}

void GameEntity::OnSystemsInitSuccess(const std::any& /*payload*/) {
    BLog::Log("GameEntity::OnSystemsInitSuccess");
    bingo::Login* login = CurrentLogin();
    if (login != nullptr) login->DisplayProgress(0.7F);
    // Takes out this very handler while it runs, together with the other three of the start-up. A
    // later SDK success or parsed configuration no longer reaches the hub.
    UnregisterStartupHandlers();
    if (login != nullptr) login->LateInit();
}

void GameEntity::OnBackToLogin(const std::any& /*payload*/) { OpenLogin(true); }

// --- Login windows ----------------------------------------------------------------------------------------

bingo::Login* GameEntity::CurrentLogin() {
    // An ended window stays in the hub until ReleaseEndedLogins frees it, so the pointer alone
    // does not show that a window is usable.
    bingo::Login* login = State().login;
    return login != nullptr && !login->IsShutdown() ? login : nullptr;
}

void GameEntity::OpenLogin(bool backToLogin) {
    // The window of a return to the login screen joins the old one, which the game module ends itself.
    auto login = std::make_unique<bingo::Login>(backToLogin);
    // Taken before the move, which leaves login null. It stays valid when the list grows, because
    // the list holds pointers and not the windows themselves.
    bingo::Login* opened = login.get();
    logins_.push_back(std::move(login));
    // Published before Start, so that code run by Start finds this window as the current one.
    SetLogin(opened);
    opened->Start();
}

void GameEntity::ReleaseEndedLogins() {
    Hub& hub = State();
    std::erase_if(logins_, [&hub](const std::unique_ptr<bingo::Login>& login) {
        if (!login->IsShutdown()) return false;
        // Cleared only when the hub still names the window being freed. If A has ended and a
        // return to login has opened B, A is freed and the hub keeps B.
        if (hub.login == login.get()) hub.login = nullptr;
        return true;
    });
}

// --- The frame steps ----------------------------------------------------------------------------------

void GameEntity::Update() {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    // Released during the last frame's events, which may still have run in their code.
    releasedEntry_.reset();
    // Frees windows at the start of a frame and not in the call that ended them, whose code may
    // still have been running.
    ReleaseEndedLogins();
    Hub& hub = State();
    // The pumps are null until InitializeLogger has run, while frames may already be stepping.
    if (hub.logPumps.flush != nullptr) hub.logPumps.flush();
    if (hub.logPumps.uploadLogs != nullptr) hub.logPumps.uploadLogs();
    if (hub.vantor != nullptr) hub.vantor->Update();
    // Null from the hand-over on, so an Entry that waits for its release is not stepped again.
    if (hub.entry != nullptr) hub.entry->Update();
    if (hub.gameEntry) hub.gameEntry->Update();
    // A copy: handlers add and remove themselves while it runs.
    const Delegate<> onUpdate = hub.onUpdate;
    onUpdate.Invoke();
}

void GameEntity::LateUpdate() {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    Hub& hub = State();
    if (hub.gameEntry) hub.gameEntry->LateUpdate();
    // The empty test comes first, so the key is not polled while nobody listens.
    if (!hub.onBackKey.Empty() && engine::Engine::Current().GetInput().GetKeyDown(engine::KeyCode::Escape)) {
        // Invoked on a copy, as in Update, so a handler may change the list while it runs.
        const Delegate<> onBackKey = hub.onBackKey;
        onBackKey.Invoke();
    }
}

void GameEntity::FixedUpdate() {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    // Until the game code has created its entry there is nothing to step, and the call does
    // nothing; pause and focus changes below are dropped in the same way.
    if (const auto& entry = State().gameEntry) entry->FixedUpdate();
}

void GameEntity::OnApplicationPause(bool pauseStatus) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    if (const auto& entry = State().gameEntry) entry->OnApplicationPause(pauseStatus);
}

void GameEntity::OnApplicationFocus(bool hasFocus) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    if (const auto& entry = State().gameEntry) entry->OnApplicationFocus(hasFocus);
}

void GameEntity::OnApplicationQuit() {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    // Each step runs even when an earlier one fails: the game's QuitGame is its last chance to save.
    Hub& hub = State();
    // Catches everything, including exceptions not derived from std::exception, logs it under the
    // step's name and lets the next step run.
    const auto step = [](const char* what, auto&& run) {
        try {
            run();
        } catch (...) {
            BLog::Exception(std::current_exception(), std::string("GameEntity::OnApplicationQuit ") + what);
        }
    };
    step("Vantor.Shutdown", [&] {
        if (hub.vantor != nullptr) hub.vantor->Shutdown();
    });
    step("Vendor.Shutdown", [&] {
        if (hub.vendor != nullptr) hub.vendor->Shutdown();
    });
    step("QuitGame", [&] {
        if (hub.gameEntry) hub.gameEntry->QuitGame();
    });
}

// Two hub fields hold the same manager and must change together; clearing just one in the
// destructor would leave the other pointing at a freed object.
void GameEntity::SetVantor(VantorManager* vantor) {
    State().vantor = vantor;
    State().vantorService = vantor;
}

}  // namespace bingo
