// The hub's half of GameEntity: its statics, and the calls into the game entry. The root itself,
// which makes the start-up's services, is the start-up's half (startup/GameEntityStartup.cpp).
#include "hub/GameEntity.h"

#include <stdexcept>

#include "platform/engine/Console.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

// Creation and calls by name both use this one string, so the object made and the type searched
// for methods cannot drift apart.
constexpr const char* kGameEntryType = "Game.GameEntry";

}  // namespace

// Built on first use, so the hub is ready even when another static's initialiser asks for it.
GameEntity::Hub& GameEntity::State() {
    static Hub hub;
    return hub;
}

void GameEntity::NewGameEntry() {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    Hub& hub = State();
    // Checked before the module is looked up, so a second call throws std::logic_error even if no
    // module is loaded by then.
    if (hub.gameEntry)
        throw std::logic_error("GameEntity::NewGameEntry: the game entry exists and is never replaced");
    IGameAssembly* assembly = hub.assemblySource != nullptr ? hub.assemblySource() : nullptr;
    if (assembly == nullptr) throw std::runtime_error("GameEntity::NewGameEntry: no game assembly is loaded");
    std::any created = assembly->CreateInstance(kGameEntryType);
    // The cast matches the held type exactly: a shared pointer to a class derived from IGameEntry
    // gives null here, so the module must hand over a shared pointer to IGameEntry itself. The
    // pointer form of any_cast returns null where the value form would throw.
    const auto* entry = std::any_cast<std::shared_ptr<IGameEntry>>(&created);
    if (entry == nullptr || !*entry) {
        throw std::runtime_error(std::string("GameEntity::NewGameEntry: ") + kGameEntryType +
                                 " does not implement IGameEntry");
    }
    // Copied before `created` is moved, because `entry` points into `created`. The hub then shares
    // ownership twice, once for typed calls and once for calls by name. Nothing is stored until
    // the checks above pass, so a failed call can be repeated.
    hub.gameEntry = *entry;
    hub.gameEntryObject = std::move(created);
}

std::any GameEntity::FunctionGameEntry(const std::string& funcName, std::vector<std::any>& param) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    Hub& hub = State();
    // The source is asked again on each call, so no module pointer is kept that could outlive its
    // module.
    IGameAssembly* assembly = hub.assemblySource != nullptr ? hub.assemblySource() : nullptr;
    if (!hub.gameEntry || assembly == nullptr) {
        throw std::logic_error("GameEntity::FunctionGameEntry: there is no game entry");
    }
    // The instance address is never null, which makes this a call on the entry object and not a
    // static one. `param` goes on by reference, so the callee works on the caller's own vector.
    return assembly->Invoke(kGameEntryType, &hub.gameEntryObject, funcName, param);
}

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
    // Outside the switch, so the developer-build filter limits the console only. While no append
    // function is set, the line goes no further.
    if (const auto append = State().logPumps.append) append(level, text);
}

Delegate<>& GameEntity::OnUpdate() { return State().onUpdate; }
Delegate<>& GameEntity::OnBackKey() { return State().onBackKey; }
bool GameEntity::IsSimServer() { return State().isSimServer; }
void GameEntity::SetIsSimServer(bool value) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    State().isSimServer = value;
}
// The hub only borrows its service pointers and never deletes them; each is null until its setter
// has run.
bingo::Login* GameEntity::Login() { return State().login; }
void GameEntity::SetLogin(bingo::Login* login) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    State().login = login;
}
VendorMan* GameEntity::Vendor() { return State().vendor; }
VantorManager* GameEntity::Vantor() { return State().vantor; }
// Stored as its own pointer, since VantorManager is only forward-declared here and could not be
// converted to the interface.
IVantorService* GameEntity::VantorService() { return State().vantorService; }
bingo::PackageManager* GameEntity::PackageManager() { return State().packageManager; }
bool GameEntity::Dev() { return State().dev; }
// These references show the hub's own strings, so a later setter call changes what a holder sees.
const std::string& GameEntity::Env() { return State().env; }
const std::string& GameEntity::Channel() { return State().channel; }
const std::string& GameEntity::Platform() { return State().platform; }
const std::string& GameEntity::Version() { return State().version; }
HubService* GameEntity::Entry() { return State().entry; }
engine::Component* GameEntity::Behaviour() { return State().behaviour; }
bingo::InvariantPing* GameEntity::InvariantPing() { return State().invariantPing; }
void GameEntity::SetGameAssemblySource(GameAssemblySource source) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    State().assemblySource = source;
}
void GameEntity::SetLogPumps(LogPumps pumps) {
    BINGO_MAIN_THREAD_ONLY("GameEntity");
    State().logPumps = pumps;
}

void GameEntity::SetVendor(VendorMan* vendor) { State().vendor = vendor; }
void GameEntity::SetPackageManager(bingo::PackageManager* packageManager) {
    State().packageManager = packageManager;
}
void GameEntity::SetDev(bool dev) { State().dev = dev; }
void GameEntity::SetEnv(std::string env) { State().env = std::move(env); }
void GameEntity::SetChannel(std::string channel) { State().channel = std::move(channel); }
void GameEntity::SetPlatform(std::string platform) { State().platform = std::move(platform); }
void GameEntity::SetVersion(std::string version) { State().version = std::move(version); }
void GameEntity::SetEntry(HubService* entry) { State().entry = entry; }
void GameEntity::SetInvariantPing(bingo::InvariantPing* invariantPing) {
    State().invariantPing = invariantPing;
}

void GameEntity::ResetForTesting() { State() = Hub{}; }

}  // namespace bingo
