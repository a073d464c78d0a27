/*
 * Keeps the shell's process-wide state in one static hub record and fans the engine's frame,
 * pause, focus and quit callbacks out from it to the registered modules, the game and the
 * subscribers. The static accessors and setters work on that same record, so they need no
 * GameEntity object. Module pointers start null and are skipped by the callbacks until they are
 * set. The game joins in once NewGameEntry has created it, which needs the assembly source to be
 * set first.
 */
#include "shell/GameEntity.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "sdk/VendorMan.h"
#include "shell/VantorManager.h"

namespace bingo {

namespace {

constexpr const char* kGameEntryType = "Game.GameEntry";

}  // namespace

// The module pointers are borrowed: nothing here deletes them, so a module must be unregistered
// before it is destroyed. Only gameEntry and gameEntryObject own something, and they share the
// same game object.
struct GameEntity::Hub {
    Delegate<> onUpdate;
    Delegate<> onBackKey;
    bool isSimServer = false;
    bingo::Login* login = nullptr;
    VendorMan* vendor = nullptr;
    VantorManager* vantor = nullptr;
    bingo::PackageManager* packageManager = nullptr;
    bool dev = false;
    std::string env;
    std::string channel;
    std::string platform;
    std::string version;
    HubService* entry = nullptr;
    engine::Component* behaviour = nullptr;
    bingo::InvariantPing* invariantPing = nullptr;
    std::shared_ptr<IGameEntry> gameEntry;
    std::any gameEntryObject;  // the created object, for calls by method name
    GameAssemblySource assemblySource = nullptr;
    LogPumps logPumps;
};

// Built on the first call, so code that runs during static initialisation can already use it.
GameEntity::Hub& GameEntity::State() {
    static Hub hub;
    return hub;
}

GameEntity::GameEntity(engine::Component& routineHost) {
    // The start-up sequence and the connectivity checker take their places here once they exist.
    State().behaviour = &routineHost;
}

// Only the routine host is forgotten; modules, settings, subscribers and the game entry stay in
// the hub.
GameEntity::~GameEntity() {
    Hub& hub = State();
    hub.behaviour = nullptr;
}

engine::Routine GameEntity::StartRoutine() {
    // The start-up sequence runs here.
    co_return;
}

void GameEntity::Update() {
    Hub& hub = State();
    // Subscribers run last, after the modules and the game have advanced, so they see this frame's
    // state.
    if (hub.logPumps.flush != nullptr) hub.logPumps.flush();
    if (hub.logPumps.uploadLogs != nullptr) hub.logPumps.uploadLogs();
    if (hub.vantor != nullptr) hub.vantor->Update();
    if (hub.entry != nullptr) hub.entry->Update();
    if (hub.gameEntry) hub.gameEntry->Update();
    // A copy: handlers add and remove themselves while it runs.
    const Delegate<> onUpdate = hub.onUpdate;
    // A handler added during this call first runs on the next frame.
    onUpdate.Invoke();
}

void GameEntity::LateUpdate() {
    Hub& hub = State();
    if (hub.gameEntry) hub.gameEntry->LateUpdate();
    // Input is read only when someone listens, and after the game's own LateUpdate, so a handler
    // added there still gets this frame's key press.
    if (!hub.onBackKey.Empty() &&
        engine::Engine::Current().GetInput().GetKeyDown(engine::KeyCode::Escape)) {
        const Delegate<> onBackKey = hub.onBackKey;
        onBackKey.Invoke();
    }
}

void GameEntity::FixedUpdate() {
    // Before the game entry exists these callbacks are dropped, not queued for later.
    if (const auto& entry = State().gameEntry) entry->FixedUpdate();
}

void GameEntity::OnApplicationPause(bool pauseStatus) {
    if (const auto& entry = State().gameEntry) entry->OnApplicationPause(pauseStatus);
}

void GameEntity::OnApplicationFocus(bool hasFocus) {
    if (const auto& entry = State().gameEntry) entry->OnApplicationFocus(hasFocus);
}

void GameEntity::OnApplicationQuit() {
    // Each step runs even when an earlier one fails: the game's QuitGame is its last chance to save.
    Hub& hub = State();
    const auto step = [](const char* what, auto&& run) {
        try {
            run();
        } catch (...) {
            // The step name ends up in the log text, for example "GameEntity::OnApplicationQuit
            // QuitGame".
            BLog::Exception(std::current_exception(), std::string("GameEntity::OnApplicationQuit ") + what);
        }
    };
    step("Vantor.Shutdown", [&] {
        if (hub.vantor != nullptr) hub.vantor->Shutdown();
    });
    step("Vendor.Shutdown", [&] {
        if (hub.vendor != nullptr) hub.vendor->Shutdown();
    });
    // The game quits after both modules were shut down, so QuitGame must not count on them still
    // running.
    step("QuitGame", [&] {
        if (hub.gameEntry) hub.gameEntry->QuitGame();
    });
}

// All checks come before the hub is changed, so after a throw the call can be repeated once an
// assembly is loaded.
void GameEntity::NewGameEntry() {
    Hub& hub = State();
    if (hub.gameEntry) throw std::logic_error("GameEntity::NewGameEntry: the game entry exists and is never replaced");
    IGameAssembly* assembly = hub.assemblySource != nullptr ? hub.assemblySource() : nullptr;
    if (assembly == nullptr) throw std::runtime_error("GameEntity::NewGameEntry: no game assembly is loaded");
    std::any created = assembly->CreateInstance(kGameEntryType);
    // The cast matches the exact type: a shared_ptr to a derived class inside the std::any also
    // gives null and ends in the error below.
    const auto* entry = std::any_cast<std::shared_ptr<IGameEntry>>(&created);
    if (entry == nullptr || !*entry) {
        throw std::runtime_error(std::string("GameEntity::NewGameEntry: ") + kGameEntryType +
                                 " does not implement IGameEntry");
    }
    // Copy first, then move: entry points into created, which the move empties.
    hub.gameEntry = *entry;
    hub.gameEntryObject = std::move(created);
}

std::any GameEntity::FunctionGameEntry(const std::string& funcName, std::vector<std::any>& param) {
    Hub& hub = State();
    IGameAssembly* assembly = hub.assemblySource != nullptr ? hub.assemblySource() : nullptr;
    if (!hub.gameEntry || assembly == nullptr) {
        throw std::logic_error("GameEntity::FunctionGameEntry: there is no game entry");
    }
    // The target passed is the std::any that wraps the shared_ptr, not the game object itself.
    return assembly->Invoke(kGameEntryType, &hub.gameEntryObject, funcName, param);
}

// The dev flag limits the console only. With dev false, a Warning is missing from the console but
// still goes to the append pump.
void GameEntity::LogSink(ELogLevel level, const std::string& text) {
    engine::Console& console = engine::CurrentConsole();
    switch (level) {
        case ELogLevel::Error:
        case ELogLevel::Exception:
            console.Error(text);
            break;
        case ELogLevel::Warning:
            if (Dev()) console.Warning(text);
            break;
        case ELogLevel::Log:
            if (Dev()) console.Log(text);
            break;
    }
    if (const auto append = State().logPumps.append) append(level, text);
}

Delegate<>& GameEntity::OnUpdate() { return State().onUpdate; }
Delegate<>& GameEntity::OnBackKey() { return State().onBackKey; }
bool GameEntity::IsSimServer() { return State().isSimServer; }
void GameEntity::SetIsSimServer(bool value) { State().isSimServer = value; }
bingo::Login* GameEntity::Login() { return State().login; }
void GameEntity::SetLogin(bingo::Login* login) { State().login = login; }
VendorMan* GameEntity::Vendor() { return State().vendor; }
VantorManager* GameEntity::Vantor() { return State().vantor; }
bingo::PackageManager* GameEntity::PackageManager() { return State().packageManager; }
bool GameEntity::Dev() { return State().dev; }
// The string getters return references into the hub, so a later setter call changes what the
// holder sees; copy the value to keep it.
const std::string& GameEntity::Env() { return State().env; }
const std::string& GameEntity::Channel() { return State().channel; }
const std::string& GameEntity::Platform() { return State().platform; }
const std::string& GameEntity::Version() { return State().version; }
HubService* GameEntity::Entry() { return State().entry; }
engine::Component* GameEntity::Behaviour() { return State().behaviour; }
bingo::InvariantPing* GameEntity::InvariantPing() { return State().invariantPing; }
void GameEntity::SetGameAssemblySource(GameAssemblySource source) { State().assemblySource = source; }
// Replaces all the pumps at once; a null one is skipped where it would be called.
void GameEntity::SetLogPumps(LogPumps pumps) { State().logPumps = pumps; }

void GameEntity::SetVendor(VendorMan* vendor) { State().vendor = vendor; }
void GameEntity::SetVantor(VantorManager* vantor) { State().vantor = vantor; }
void GameEntity::SetPackageManager(bingo::PackageManager* packageManager) { State().packageManager = packageManager; }
void GameEntity::SetDev(bool dev) { State().dev = dev; }
void GameEntity::SetEnv(std::string env) { State().env = std::move(env); }
void GameEntity::SetChannel(std::string channel) { State().channel = std::move(channel); }
void GameEntity::SetPlatform(std::string platform) { State().platform = std::move(platform); }
void GameEntity::SetVersion(std::string version) { State().version = std::move(version); }
void GameEntity::SetEntry(HubService* entry) { State().entry = entry; }
void GameEntity::SetInvariantPing(bingo::InvariantPing* invariantPing) { State().invariantPing = invariantPing; }

// Also drops the subscribers and the hub's hold on the game entry, so NewGameEntry can run again.
// The hub object itself stays in place.
void GameEntity::ResetForTesting() { State() = Hub{}; }

}  // namespace bingo
