/*
 * Checks how GameEntity passes frame, pause, back-key and quit events on to the services that are
 * present, and in what order. The fakes write the name of each step into one shared list, and the
 * tests compare that list as a whole. The game module comes in through plain function pointers,
 * which cannot capture, so globals lead back to the running test's objects. The final test covers
 * Launcher, which creates the hub when it starts.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/GameEntity.h"
#include "sdk/VendorMan.h"
#include "startup/Launcher.h"
#include "startup/VantorManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

using Log = std::vector<std::string>;

// Fills the hub's Entry slot and writes its steps under the given name. The log is held by
// reference and must outlive the service.
class FakeService : public HubService {
public:
    FakeService(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Update() override { log_.push_back(name_ + ".Update"); }
    void Shutdown() override {
        log_.push_back(name_ + ".Shutdown");
        if (failShutdown) throw std::runtime_error(name_ + " shutdown failed");
    }
    bool failShutdown = false;

private:
    Log& log_;
    std::string name_;
};

// The server-configuration slot holds the real service type; this one only records the hub's steps.
class FakeVantor : public VantorManager {
public:
    explicit FakeVantor(Log& log) : log_(log) {}
    void Update() override { log_.push_back("Vantor.Update"); }
    void Shutdown() override {
        // Recorded before the throw, so the step shows in the log even when it fails.
        log_.push_back("Vantor.Shutdown");
        if (failShutdown) throw std::runtime_error("Vantor shutdown failed");
    }
    bool failShutdown = false;

private:
    Log& log_;
};

class FakeVendor : public VendorMan {
public:
    explicit FakeVendor(Log& log) : log_(log) {}
    // Records the step and then fails without a switch, unlike FakeVantor, which gives the quit
    // test its second failure.
    void Shutdown() override {
        log_.push_back("Vendor.Shutdown");
        throw std::runtime_error("vendor shutdown failed");
    }

private:
    Log& log_;
};

class FakeGameEntry : public IGameEntry {
public:
    explicit FakeGameEntry(Log& log) : log_(log) {}
    // A coroutine that ends at once, so starting the entry adds nothing to the log.
    engine::Routine Start() override { co_return; }
    void Update() override { log_.push_back("game.Update"); }
    void LateUpdate() override { log_.push_back("game.LateUpdate"); }
    void FixedUpdate() override { log_.push_back("game.FixedUpdate"); }
    // The flag is turned into two different words, so a hook that passed on the wrong value would
    // show in the log.
    void OnApplicationPause(bool pause) override { log_.push_back(pause ? "game.Pause" : "game.Resume"); }
    void OnApplicationFocus(bool focus) override { log_.push_back(focus ? "game.Focus" : "game.Blur"); }
    void QuitGame() override { log_.push_back("game.QuitGame"); }
    // Not part of IGameEntry, so the hub can reach it only by name, through the assembly's Invoke.
    std::string Greet(const std::string& name) { return "hello " + name; }

private:
    Log& log_;
};

// A game module with "Game.GameEntry" and one public method on it.
class FakeAssembly : public IGameAssembly {
public:
    explicit FakeAssembly(Log& log) : log_(log) {}
    std::string FullName() const override { return "Game, Version=1.0"; }
    // Two switches select the ways creation can go wrong: the type is missing, or the object made
    // is something other than a game entry.
    std::any CreateInstance(std::string_view typeName) override {
        if (typeName != "Game.GameEntry" || missingType) throw std::runtime_error("no type");
        if (notAnEntry) return std::string("not an entry");
        auto entry = std::make_shared<FakeGameEntry>(log_);
        // Keeps a second owner, so that Invoke can reach the concrete type and tests can tell
        // whether another instance was made.
        created = entry;
        // A std::any gives its content back only under the exact stored type, so the pointer is
        // converted to the interface type first. Stored as shared_ptr<FakeGameEntry>, it would not
        // be found as an IGameEntry.
        return std::shared_ptr<IGameEntry>(entry);
    }
    // Checks that an instance was passed but calls the one kept in created, so CreateInstance must
    // have succeeded first.
    std::any Invoke(std::string_view typeName, std::any* instance, std::string_view method,
                    std::vector<std::any>& args) override {
        if (typeName != "Game.GameEntry" || instance == nullptr || method != "Greet") {
            throw std::runtime_error("no method " + std::string(method));
        }
        return created->Greet(std::any_cast<std::string>(args.at(0)));
    }
    bool missingType = false;
    bool notAnEntry = false;
    std::shared_ptr<FakeGameEntry> created;

private:
    Log& log_;
};

// Read by LoadedAssembly(), which the hub calls through a plain function pointer. While it is null
// there is no game module.
FakeAssembly* loadedAssembly = nullptr;
IGameAssembly* LoadedAssembly() { return loadedAssembly; }

// Adds nothing of its own; the hub merely needs a component as its host.
class Host : public engine::Component {};

class GameEntityTest : public testing::EngineFixture {
protected:
    GameEntityTest() {
        // Keeps exception lines and drops the other levels, so a test can count failures that were
        // caught and logged.
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            if (level == ELogLevel::Exception) exceptions_.push_back(text);
        });
    }
    ~GameEntityTest() override {
        BLog::ResetForTesting();  // the recorder holds this fixture
        loadedAssembly = nullptr;
    }
    // Left to the tests instead of the constructor, since several of them check the hub before a
    // game module exists. The source must be set before NewGameEntry(), which takes the assembly
    // from it.
    void LoadGameModule() {
        loadedAssembly = &assembly_;
        GameEntity::SetGameAssemblySource(&LoadedAssembly);
        entity_.NewGameEntry();
    }

    // Declared first because the fakes below hold references to it, and members are built in this
    // order and destroyed in reverse. For the same reason host_ stands before entity_.
    Log log_;
    Log exceptions_;
    Host& host_ = Engine().CreateObject("host").AddComponent<Host>();
    GameEntity entity_{host_};
    FakeAssembly assembly_{log_};
    FakeVantor vantor_{log_};
    FakeService entry_{log_, "Entry"};
};

// Must point to a live log before the pumps are installed, since both functions use it without a
// check.
Log* pumpLog = nullptr;
void FlushLog() { pumpLog->push_back("MiniLogger.Flush"); }
void UploadLogs() { pumpLog->push_back("LogUtil.UploadLogs"); }

TEST_F(GameEntityTest, AFrameStepsEveryPresentServiceInOrder) {
    GameEntity::OnUpdate().AddFunction([&] { log_.push_back("OnUpdate"); });
    entity_.Update();  // nothing else present yet
    EXPECT_EQ(log_, (Log{"OnUpdate"}));

    pumpLog = &log_;
    // The third pump is the log writer. It may be null, as may the other two in the log sink test.
    GameEntity::SetLogPumps({&FlushLog, &UploadLogs, nullptr});
    GameEntityTestAccess::SetVantor(&vantor_);
    GameEntityTestAccess::SetEntry(&entry_);
    LoadGameModule();
    // Drops whatever loading the module recorded, so the next comparison holds a single frame.
    log_.clear();
    entity_.Update();
    EXPECT_EQ(log_, (Log{"MiniLogger.Flush", "LogUtil.UploadLogs", "Vantor.Update", "Entry.Update",
                         "game.Update", "OnUpdate"}));

    log_.clear();
    entity_.FixedUpdate();
    entity_.OnApplicationPause(true);
    entity_.OnApplicationFocus(false);
    EXPECT_EQ(log_, (Log{"game.FixedUpdate", "game.Pause", "game.Blur"}));
}

// A frame runs the handlers that were listed when it began. In the first, "second" still runs
// although "first" has just removed it, and "added" waits. In the second, "first" and one "added"
// run, while the handler added during that frame waits in turn.
TEST_F(GameEntityTest, OnUpdateHandlersMayChangeTheListWhileItRuns) {
    // Kept as a named handler because Remove() needs the same one that was added.
    Handler<> second = Handler<>::From([&] { log_.push_back("second"); });
    GameEntity::OnUpdate().AddFunction([&] {
        log_.push_back("first");
        GameEntity::OnUpdate().Remove(second);
        GameEntity::OnUpdate().AddFunction([&] { log_.push_back("added"); });
    });
    GameEntity::OnUpdate().Add(second);
    entity_.Update();
    entity_.Update();
    EXPECT_EQ(log_, (Log{"first", "second", "first", "added"}));
}

TEST_F(GameEntityTest, TheBackKeyRaisesOnBackKeyOnceAfterTheGameEntrysLateStep) {
    LoadGameModule();
    log_.clear();
    Engine().GetInput().PressKey(engine::KeyCode::Escape);
    Step();
    entity_.LateUpdate();  // no handler: nothing but the game entry
    EXPECT_EQ(log_, (Log{"game.LateUpdate"}));

    GameEntity::OnBackKey().AddFunction([&] {
        log_.push_back("login back");
        // The quit dialog opens here and adds its close: it must not close in this press.
        GameEntity::OnBackKey().AddFunction([&] { log_.push_back("dialog close"); });
    });
    // Releasing and pressing again before the step makes this a new press. Without the release the
    // key would count as held, as in the last part of this test.
    Engine().GetInput().ReleaseKey(engine::KeyCode::Escape);
    Engine().GetInput().PressKey(engine::KeyCode::Escape);
    Step();
    // The step before this may write to the log as well, so it is cleared right before the call
    // under test.
    log_.clear();
    entity_.LateUpdate();
    EXPECT_EQ(log_, (Log{"game.LateUpdate", "login back"}));

    Step();  // still held: not a new press
    log_.clear();
    entity_.LateUpdate();
    EXPECT_EQ(log_, (Log{"game.LateUpdate"}));
}

// A service that throws while shutting down must not keep the later ones from their turn. Two of
// the three steps fail here, and the game entry is still told to quit.
TEST_F(GameEntityTest, QuitRunsEveryStepEvenWhenOneFails) {
    entity_.OnApplicationQuit();  // before any service exists: nothing, no error
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(exceptions_.empty());

    FakeVendor vendor(log_);
    vantor_.failShutdown = true;
    GameEntityTestAccess::SetVantor(&vantor_);
    GameEntityTestAccess::SetVendor(&vendor);
    LoadGameModule();
    log_.clear();
    entity_.OnApplicationQuit();
    EXPECT_EQ(log_, (Log{"Vantor.Shutdown", "Vendor.Shutdown", "game.QuitGame"}));
    // The failures are caught by the hub and logged as exceptions in the order of the steps, so
    // they do not reach the caller of OnApplicationQuit().
    ASSERT_EQ(exceptions_.size(), 2U);
    EXPECT_NE(exceptions_[0].find("Vantor shutdown failed"), std::string::npos);
    EXPECT_NE(exceptions_[1].find("vendor shutdown failed"), std::string::npos);
}

// Covers three causes in turn: no module, a module without the type, and an object that is not a
// game entry. The same hub is used throughout, so a failed attempt must not block the next one.
TEST_F(GameEntityTest, NewGameEntryFailsWithoutAUsableEntryType) {
    EXPECT_THROW(entity_.NewGameEntry(), std::runtime_error);  // no game module
    loadedAssembly = &assembly_;
    GameEntity::SetGameAssemblySource(&LoadedAssembly);
    assembly_.missingType = true;
    EXPECT_THROW(entity_.NewGameEntry(), std::runtime_error);
    assembly_.missingType = false;
    assembly_.notAnEntry = true;
    EXPECT_THROW(entity_.NewGameEntry(), std::runtime_error);
    entity_.Update();
    EXPECT_TRUE(log_.empty());  // still no game entry
}

// The refusal is a logic_error, not the runtime_error of a failed creation. It comes before the
// assembly is asked, because CreateInstance would have replaced created.
TEST_F(GameEntityTest, ASecondGameEntryIsRefusedAndTheFirstStays) {
    LoadGameModule();
    const auto first = assembly_.created;
    EXPECT_THROW(entity_.NewGameEntry(), std::logic_error);
    EXPECT_EQ(assembly_.created, first);  // no second instance was made
    entity_.Update();
    EXPECT_EQ(log_, (Log{"game.Update"}));
}

TEST_F(GameEntityTest, FunctionGameEntryCallsAMethodByName) {
    // The argument has to be a std::string inside the std::any. Greet's cast asks for exactly that
    // type, and a bare literal would be stored as a character pointer.
    std::vector<std::any> args{std::string("player")};
    EXPECT_THROW(GameEntity::FunctionGameEntry("Greet", args), std::logic_error);
    LoadGameModule();
    EXPECT_EQ(std::any_cast<std::string>(GameEntity::FunctionGameEntry("Greet", args)), "hello player");
    // The assembly's own exception for an unknown method reaches the caller, while calling without
    // a game entry is a logic_error.
    EXPECT_THROW(GameEntity::FunctionGameEntry("Missing", args), std::runtime_error);
}

Log* appended = nullptr;
// Writes the level as its number, so "2 err" shows both the level and the text that were handed
// on.
void Append(ELogLevel level, const std::string& text) {
    appended->push_back(std::to_string(static_cast<int>(level)) + " " + text);
}

TEST_F(GameEntityTest, TheLogSinkSplitsByLevelAndDeveloperBuild) {
    appended = &log_;
    GameEntity::SetLogPumps({nullptr, nullptr, &Append});
    // The four lines are sent once for each kind of build, so a console count of 2 means shown in
    // both and 1 means shown in one.
    for (const bool dev : {false, true}) {
        GameEntityTestAccess::SetDev(dev);
        GameEntity::LogSink(ELogLevel::Log, "plain");
        GameEntity::LogSink(ELogLevel::Warning, "warn");
        GameEntity::LogSink(ELogLevel::Error, "err");
        GameEntity::LogSink(ELogLevel::Exception, "ex");
    }
    EXPECT_EQ(CountConsole(engine::LogType::Error, "err"), 2);
    // Exceptions appear on the console as errors, having no separate console type here.
    EXPECT_EQ(CountConsole(engine::LogType::Error, "ex"), 2);
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "warn"), 1);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "plain"), 1);
    // Every line reaches the log writer, unchanged, whatever the build.
    EXPECT_EQ(log_, (Log{"0 plain", "1 warn", "2 err", "3 ex", "0 plain", "1 warn", "2 err", "3 ex"}));
}

using LauncherTest = testing::EngineFixture;

// Adding the component marks its object as kept across scene loads but does not create the hub
// yet. That happens in the first step, which is why Entity() and Behaviour() are still null before
// it.
TEST_F(LauncherTest, CreatesTheShellRootWhenItStartsAndKeepsItsObject) {
    auto& object = Engine().CreateObject("Launcher");
    auto& launcher = object.AddComponent<Launcher>();
    EXPECT_TRUE(object.IsKeptAcrossLoads());
    EXPECT_EQ(launcher.Entity(), nullptr);
    EXPECT_EQ(GameEntity::Behaviour(), nullptr);
    Step();
    ASSERT_NE(launcher.Entity(), nullptr);
    EXPECT_EQ(GameEntity::Behaviour(), &launcher);
    EXPECT_TRUE(launcher.Entity()->FirstTime());

    int updates = 0;
    // Captures a local counter by reference. The engine goes on stepping within this test, so the
    // counter has to live until its end.
    GameEntity::OnUpdate().AddFunction([&] { ++updates; });
    Step();
    Engine().Quit();  // before any service: no error
    // One frame has passed since the handler was added. Quitting raises no further update, or the
    // count would be 2.
    EXPECT_EQ(updates, 1);
    Engine().LoadScene("Lobby");
    Step();
    EXPECT_FALSE(object.IsDestroyed());
}

}  // namespace
}  // namespace bingo
