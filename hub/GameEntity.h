#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/BLog.h"
#include "core/Delegate.h"
#include "core/Tracked.h"
#include "hub/GameModule.h"
#include "hub/HubService.h"
#include "hub/IGameAssembly.h"
#include "hub/IGameEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace bingo {

class Entry;
class Loading;
class Login;
class PackageManager;
class InvariantPing;
class IVantorService;
class VendorMan;
class VantorManager;

// The shell root and the static service hub. `Launcher` creates the one instance and forwards every
// engine notification to it; the hub's statics hold the services that the start-up creates and the
// environment values, and every other subsystem reaches them here. Main thread only, except `LogSink`
// and the `Dev` flag it reads: they run on whichever thread logs.
class GameEntity : public Tracked {
public:
    // The local log writer and upload queue, as the hub steps them.
    struct LogPumps {
        void (*flush)() = nullptr;                                // per-frame flush of the log writer
        void (*uploadLogs)() = nullptr;                           // per-frame step of the upload queue
        void (*append)(ELogLevel, const std::string&) = nullptr;  // stamps and files one line
    };

    // Creates the start-up sequence (`Entry`) and publishes the routine host as `Behaviour`.
    explicit GameEntity(engine::Component& routineHost);
    ~GameEntity();
    GameEntity(const GameEntity&) = delete;
    GameEntity& operator=(const GameEntity&) = delete;

    // The start routine, run on the routine host: the environment, the splash, the systems (bus
    // handlers, log writer and sink, SDK module, play-time reporter, server-configuration manager,
    // package manager), then `Entry`'s start routine. The bus handlers carry the start-up on from there.
    engine::Routine StartRoutine();

    void Update();
    void LateUpdate();
    void FixedUpdate();
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationQuit();

    // Creates the game module's "Game.GameEntry"; throws when there is no game module, no such type,
    // or the object is not an `IGameEntry`. The entry is made once: a second call throws
    // std::logic_error and keeps the first.
    void NewGameEntry();
    // Calls a public method of the game entry by name; throws when there is no entry or no such method.
    static std::any FunctionGameEntry(const std::string& funcName, std::vector<std::any>& param);

    // The log sink: errors and exceptions to the engine's error console; warnings and plain lines to
    // the console only in developer builds; every line, unchanged, to the log writer.
    static void LogSink(ELogLevel level, const std::string& text);

    // --- The hub ------------------------------------------------------------------------------------
    static Delegate<>& OnUpdate();
    static Delegate<>& OnBackKey();
    static bool IsSimServer();
    static void SetIsSimServer(bool value);
    static bingo::Login* Login();
    static void SetLogin(bingo::Login* login);
    // The SDK module, the hub's one `GameModule`.
    static VendorMan* Vendor();
    static VantorManager* Vantor();
    // What the subsystems read of the same service.
    static IVantorService* VantorService();
    static bingo::PackageManager* PackageManager();
    static bool Dev();
    static const std::string& Env();
    static const std::string& Channel();
    static const std::string& Platform();
    static const std::string& Version();
    static HubService* Entry();
    static engine::Component* Behaviour();
    static bingo::InvariantPing* InvariantPing();

    // Where `NewGameEntry` finds the loaded game module (the game-module host sets it).
    using GameAssemblySource = bingo::GameAssemblySource;
    static void SetGameAssemblySource(GameAssemblySource source);
    static void SetLogPumps(LogPumps pumps);
    // A developer build: set by the program before the start routine runs (its own command line,
    // never stored or downloaded data). The start routine may still clear it (SDK environment).
    static void SetDeveloperBuild(bool dev) { SetDev(dev); }

    bool FirstTime() const { return firstTime_; }

    // Clears every static of the hub (tests start from a clean process state).
    static void ResetForTesting();

private:
    friend class GameEntityTestAccess;

    // The hub's statics, shared by the hub's half of this class (hub/GameEntity.cpp: the statics and the
    // calls into the game entry) and the start-up's half (startup/GameEntityStartup.cpp: the root itself).
    struct Hub {
        Delegate<> onUpdate;
        Delegate<> onBackKey;
        bool isSimServer = false;
        bingo::Login* login = nullptr;
        VendorMan* vendor = nullptr;
        VantorManager* vantor = nullptr;
        IVantorService* vantorService = nullptr;  // the same object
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
    static Hub& State();

    // The start-up sets these; nobody else may.
    static void SetVendor(VendorMan* vendor);
    static void SetVantor(VantorManager* vantor);
    static void SetPackageManager(bingo::PackageManager* packageManager);
    static void SetDev(bool dev);
    static void SetEnv(std::string env);
    static void SetChannel(std::string channel);
    static void SetPlatform(std::string platform);
    static void SetVersion(std::string version);
    static void SetEntry(HubService* entry);
    static void SetInvariantPing(bingo::InvariantPing* invariantPing);

    void InitializeEnv();
    void InitializeSystems();
    void InitializeLogger();
    void RegisterHandlers();
    void UnregisterStartupHandlers();

    void OnTQSdkInitSuccess(const std::any& payload);
    void OnVantorParsed(const std::any& payload);
    void OnCodePatchAvailable(const std::any& payload);
    void OnSystemsInitSuccess(const std::any& payload);
    void OnBackToLogin(const std::any& payload);

    // The hub's login window, unless the game module has ended it.
    static bingo::Login* CurrentLogin();
    void OpenLogin(bool backToLogin);
    // Frees the windows the game module ended, outside any of their events.
    void ReleaseEndedLogins();

    // The start-up sequence; at the hand-over it moves to `releasedEntry_` until the next frame,
    // since the dispatch that releases it may still run in its code.
    std::unique_ptr<bingo::Entry> entry_;
    std::unique_ptr<bingo::Entry> releasedEntry_;
    std::unique_ptr<bingo::InvariantPing> invariantPing_;
    std::unique_ptr<VendorMan> vendor_;
    std::unique_ptr<VantorManager> vantor_;
    std::unique_ptr<bingo::PackageManager> packageManager_;
    std::unique_ptr<Loading> loading_;  // the splash, until the login window opens
    std::vector<std::unique_ptr<bingo::Login>> logins_;
    bool startupHandlersRegistered_ = false;
    bool backToLoginRegistered_ = false;
    bool firstTime_ = true;  // until the first server-configuration request has been sent
};

}  // namespace bingo
