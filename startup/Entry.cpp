/*
 * Runs the start-up as a chain of short steps joined by bus events: a step either calls the next
 * one directly or returns, and the event that reports its outcome re-enters the chain in a
 * handler. Start has to run first, because it creates the two managers and registers those
 * handlers. The managers live in a file-local static and not in the object, so Http and Download
 * need no Entry, and Shutdown empties them. Once the game code is loading, the codeLoadStarted_
 * latch turns late chain events away. FakeProgress ends the chain with the event that GameEntity
 * answers by releasing the Entry.
 */
#include "startup/Entry.h"

#include <exception>
#include <utility>

#include "assets/DownloadManager.h"
#include "assets/PackageManager.h"
#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/Vantor.h"
#include "net/invariant/HttpManager.h"
#include "platform/engine/MainThread.h"
#include "platform/packages/AssetPackageSystem.h"
#include "sdk/AccountId.h"
#include "sdk/TQError.h"
#include "sdk/VendorMan.h"
#include "startup/GameModuleMain.h"
#include "startup/Login.h"
#include "startup/VantorManager.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

// An SDK start error that the SDK follows with a success of its own.
constexpr std::int64_t kIgnoredSdkInitError = 101;
constexpr float kBytesPerMegabyte = 1048576.0F;

struct Statics {
    std::unique_ptr<invariant::HttpManager> http;
    std::unique_ptr<DownloadManager> download;
};

// Built on the first call and shared by the whole program, so a second Entry that starts replaces
// the managers of the first, and a Shutdown of either empties them for both.
Statics& State() {
    static Statics statics;
    return statics;
}

// The hub's login window; absent before it opens and after the game module ended it.
bingo::Login* CurrentLogin() {
    bingo::Login* login = GameEntity::Login();
    return login != nullptr && !login->IsShutdown() ? login : nullptr;
}

// Progress that comes while no login window is open is dropped, so callers need no check of their
// own.
void LoginDisplayProgress(float progress) {
    if (bingo::Login* login = CurrentLogin()) login->DisplayProgress(progress);
}

// Registering and unregistering each build a new handler here, so both calls must name the same
// method and the same object.
template <auto Method>
EventHandler Bound(Entry* self) {
    return EventHandler::Bind<Method>(self);
}

}  // namespace

const std::vector<std::string>& Entry::FirstUpdateTags() {
    static const std::vector<std::string> tags{"login", "conf", "code"};
    return tags;
}

// The board retries exist from construction on, the bus handlers only from Start on. The game
// entity is kept as a bare pointer and must outlive this object.
Entry::Entry(engine::Component& routineHost, GameEntity& gameEntity)
    : gameEntity_(&gameEntity), monoBehaviour_(&routineHost) {
    RegisterRetries();
}

// After a hand-over Shutdown has run already; this run then finds the handler flag false and both
// managers gone.
Entry::~Entry() { Shutdown(); }

invariant::HttpManager* Entry::Http() { return State().http.get(); }

DownloadManager* Entry::Download() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    return State().download.get();
}

void Entry::ResetForTesting() { State() = Statics{}; }

// Each retry re-enters the chain at the step that failed, and the steps after it follow as on the
// first pass.
void Entry::RegisterRetries() {
    WindowBoardManager::RegisterButtonAction(
        BoardButtonEvent::RetryInitSdk, [this] { InitializeSDK(); }, Watch());
    WindowBoardManager::RegisterButtonAction(
        BoardButtonEvent::RetryDownloadFirstUpdate, [this] { CheckFirstUpdateState(); }, Watch());
}

engine::Routine Entry::Start() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    State().http = std::make_unique<invariant::HttpManager>();
    State().http->Init();
    State().download = std::make_unique<DownloadManager>();
    // Comes after the managers exist, which the handlers read, and before the packages are
    // initialised, so that a PackagesInited sent during that wait finds its handler.
    RegisterHandlers();
    pkg::AssetPackageSystem::Initialize();
    PackageManager* packages = GameEntity::PackageManager();
    if (packages == nullptr) {
        BLog::Error("Entry::Start: there is no package manager");
        co_return;
    }
    // The hub awaits this routine in turn, so its splash moves on to 0.7 only when the packages
    // are done.
    co_await packages->InitPackages();
}

void Entry::Update() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    if (invariant::HttpManager* http = Http()) http->Update();
}

void Entry::Shutdown() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    // The handlers go first, so that no bus event enters the chain while the managers are being
    // taken down.
    UnregisterHandlers();
    if (invariant::HttpManager* http = Http()) {
        http->Shutdown();
        State().http.reset();
    }
    if (DownloadManager* download = Download()) {
        download->Shutdown();
        State().download.reset();
    }
    // Without a host CheckManifestState can no longer start a package update.
    monoBehaviour_ = nullptr;
}

void Entry::RegisterHandlers() {
    if (handlersRegistered_) return;
    IntEventSystem::Register(Event::PackagesInited, Bound<&Entry::OnPackagesInited>(this));
    IntEventSystem::Register(Event::PackagesUpdated, Bound<&Entry::OnPackagesUpdated>(this));
    IntEventSystem::Register(Event::TQSdkInitError, Bound<&Entry::OnTQSdkInitFailed>(this));
    IntEventSystem::Register(Event::VantorMatched, Bound<&Entry::OnVantorMatched>(this));
    IntEventSystem::Register(Event::DownloadProgress, Bound<&Entry::OnDownloadProgress>(this));
    IntEventSystem::Register(Event::DownloadError, Bound<&Entry::OnDownloadError>(this));
    IntEventSystem::Register(Event::DownloadOver, Bound<&Entry::OnDownloadOver>(this));
    handlersRegistered_ = true;
}

void Entry::UnregisterHandlers() {
    if (!handlersRegistered_) return;
    IntEventSystem::UnRegister(Event::PackagesInited, Bound<&Entry::OnPackagesInited>(this));
    IntEventSystem::UnRegister(Event::PackagesUpdated, Bound<&Entry::OnPackagesUpdated>(this));
    IntEventSystem::UnRegister(Event::TQSdkInitError, Bound<&Entry::OnTQSdkInitFailed>(this));
    IntEventSystem::UnRegister(Event::VantorMatched, Bound<&Entry::OnVantorMatched>(this));
    IntEventSystem::UnRegister(Event::DownloadProgress, Bound<&Entry::OnDownloadProgress>(this));
    IntEventSystem::UnRegister(Event::DownloadError, Bound<&Entry::OnDownloadError>(this));
    IntEventSystem::UnRegister(Event::DownloadOver, Bound<&Entry::OnDownloadOver>(this));
    handlersRegistered_ = false;
}

// --- The chain ---------------------------------------------------------------------------------------

void Entry::OnPackagesInited(const std::any& /*payload*/) { InitializeSDK(); }

// Only starts the SDK and does not wait for it. A failure comes back through OnTQSdkInitFailed, a
// success through the hub's own handler, and this chain resumes at OnVantorMatched.
void Entry::InitializeSDK() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    BLog::Log("Entry::InitializeSDK");
    VendorMan* vendor = GameEntity::Vendor();
    if (vendor == nullptr) {
        BLog::Warning("Entry::InitializeSDK: there is no SDK module");
        return;
    }
    vendor->InitTQSdk();
}

void Entry::OnTQSdkInitFailed(const std::any& payload) {
    const auto* error = EventPayloadAs<tessaro::TQError>(payload);
    // Only a readable error with code 101 is passed over; a payload without an error record still
    // opens the board.
    if (error != nullptr && error->ErrorCode == kIgnoredSdkInitError) return;
    WindowBoardManager::Instance().OpenBoardWindow(BoardType::InitSdkFail, BoardParams{});
}

void Entry::OnVantorMatched(const std::any& /*payload*/) {
    BLog::Log("Entry::OnVantorMatched");
    // Checked before the server state, so a late match cannot open an update or maintenance board
    // while the game code loads.
    if (CodeLoadStarted("OnVantorMatched")) return;
    if (!CheckServerState()) return;
    CheckManifestState();
}

// The order decides: a whitelisted account passes even during a forced update or maintenance, and
// when both of these are set only the update board opens. A missing configuration stops the chain
// with a log line and no board.
bool Entry::CheckServerState() {
    VantorManager* manager = GameEntity::Vantor();
    const Vantor* info = manager != nullptr ? manager->Info() : nullptr;
    if (info == nullptr) {
        BLog::Error("Entry::CheckServerState: there is no server configuration");
        return false;
    }
    if (info->InWhitelist(CurrentQpid())) return true;
    if (info->ForceUpdate()) {
        WindowBoardManager::Instance().OpenBoardWindow(BoardType::ForceUpdateIOS,
                                                       BoardType::ForceUpdateAndroid);
        return false;
    }
    if (info->Maintenance()) {
        WindowBoardManager::Instance().OpenBoardWindow(BoardType::SystemMaintenance, BoardParams{});
        return false;
    }
    return true;
}

void Entry::CheckManifestState() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    PackageManager* packages = GameEntity::PackageManager();
    if (packages == nullptr) {
        BLog::Warning("Entry::CheckManifestState: there is no package manager");
        return;
    }
    if (packages->NeedUpdatePackages()) {
        // The update runs as a routine on the host, so this step ends here and OnPackagesUpdated
        // carries the chain on.
        if (monoBehaviour_ != nullptr) monoBehaviour_->StartRoutine(packages->UpdatePackages());
        return;
    }
    CheckFirstUpdateState();
}

void Entry::OnPackagesUpdated(const std::any& /*payload*/) {
    if (CodeLoadStarted("OnPackagesUpdated")) return;
    CheckFirstUpdateState();
}

// Reached from the manifest check, from OnPackagesUpdated and from the board's retry, hence the
// latch test of its own. When a download is needed the step ends after queuing it, and
// OnDownloadOver continues.
void Entry::CheckFirstUpdateState() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    if (CodeLoadStarted("CheckFirstUpdateState")) return;
    LoginDisplayProgress(0.9F);
    DownloadManager* download = Download();
    if (download == nullptr || GameEntity::PackageManager() == nullptr) {
        BLog::Warning("Entry::CheckFirstUpdateState: there is no download job or no package manager");
        return;
    }
    if (download->NeedDownload(FirstUpdateTags())) {
        download->AddTask(FirstUpdateTags());
        BLog::Log("Entry::CheckFirstUpdateState start download");
        std::int64_t current = 0;
        std::int64_t total = 0;
        download->Progress(current, total);
        if (bingo::Login* login = CurrentLogin()) {
            // The window gets the total in megabytes: 52428800 bytes are shown as 50. Without a
            // window the download goes on unseen.
            login->ShowDownload(static_cast<float>(total) / kBytesPerMegabyte);
        }
        return;
    }
    InitializeCodePatch();
}

void Entry::OnDownloadProgress(const std::any& payload) {
    const auto* share = EventPayloadAs<float>(payload);
    bingo::Login* login = CurrentLogin();
    if (share != nullptr && login != nullptr) login->UpdateDownloadProgress(*share);
}

void Entry::OnDownloadError(const std::any& /*payload*/) {
    WindowBoardManager::Instance().OpenBoardWindow(BoardType::FirstUpdateDownloadFail, BoardParams{});
}

void Entry::OnDownloadOver(const std::any& /*payload*/) {
    if (CodeLoadStarted("OnDownloadOver")) return;
    // A std::exception from loading is caught inside this call, so the download display is hidden
    // below after a failure too. The window is looked up only afterwards, as it may have ended in
    // the meantime.
    InitializeCodePatch();
    if (bingo::Login* login = CurrentLogin()) login->HideDownload(false);
}

// The step name serves the log line only; the answer depends on the latch alone.
bool Entry::CodeLoadStarted(const char* step) const {
    if (!codeLoadStarted_) return false;
    BLog::Warning(std::string("Entry::") + step + " ignored: the game code is loading already");
    return true;
}

// The order matters: the entry is created last, because it comes from the module that the calls
// before it load. An exception from any of them leaves the rest undone and reaches the caller.
void Entry::InitGame() {
    BINGO_MAIN_THREAD_ONLY("Entry");
    GameModuleMain::LoadMetadataForAOTAssemblies();
    GameModuleMain::LoadHotupdateAssemblies();
    gameEntity_->NewGameEntry();
}

void Entry::InitializeCodePatch() {
    // Set before loading begins, so that an event arriving during InitGame is refused already. The
    // failure path has to clear it, or CheckFirstUpdateState would refuse the retry.
    codeLoadStarted_ = true;
    try {
        InitGame();
    } catch (const std::exception& error) {
        // Without the game there is no hand-over: say so, and offer the retry of the first download,
        // which checks the tags again and loads the code anew.
        codeLoadStarted_ = false;
        BLog::Error(std::string("Entry::InitializeCodePatch the game code cannot be loaded: ") +
                    error.what());
        WindowBoardManager::Instance().OpenBoardWindow(BoardType::FirstUpdateDownloadFail, BoardParams{});
        return;
    }
    BLog::Log("Entry::InitializeCodePatch load assemblies finished");
    // Runs on the hub's host and not on monoBehaviour_, which Shutdown clears. The event that ends
    // the start-up is sent by this routine, so without a host it is not sent from here.
    if (engine::Component* host = GameEntity::Behaviour()) host->StartRoutine(FakeProgress());
}

// The bar is full after 0.1 s, back at zero after 0.2 s, and the event follows at about 0.4 s. The
// event comes last because its handler in GameEntity shuts the Entry down.
engine::Routine Entry::FakeProgress() {
    BLog::Log("Entry::FakeProgress");
    co_await engine::WaitSeconds(0.1);
    LoginDisplayProgress(1.0F);
    co_await engine::WaitSeconds(0.1);
    LoginDisplayProgress(0.0F);
    co_await engine::WaitSeconds(0.2);
    IntEventSystem::Send(Event::CodePatchAvailable);
}

}  // namespace bingo
