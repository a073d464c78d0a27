/*
 * Tests GameLauncher, the component that passes the engine's notifications on to the module
 * registry and to one game entry, inside the engine of EngineFixture. The entry is looked up by
 * its full type name and started once the bundle manager reports success; frame and quit
 * notifications then reach the registry first and the entry second. Modules and entry write to one
 * journal, which makes the order between them visible. Further tests cover the set-up of the
 * launcher's own modules, the report of a failed start, and the paths built by Util.
 */
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/TypeRegistry.h"
#include "core/framework/FrameworkEntry.h"
#include "core/framework/GameLauncher.h"
#include "core/framework/Util.h"
#include "tests/support/EngineFixture.h"

namespace tessaro::framework {

// Reaches the launcher's own set-up operations, which nothing else calls.
class GameLauncherTestAccess {
public:
    static bool CreateGameEntry(GameLauncher& launcher, std::string_view typeName) {
        return launcher.CreateGameEntry(typeName);
    }
    static void OnABMgrInited(GameLauncher& launcher) { launcher.OnABMgrInited(); }
    static void OnABMgrInitFailed(GameLauncher& launcher,
                                  assetbundlemanager::runtime::ResourceLoadInitError error) {
        launcher.OnABMgrInitFailed(error);
    }
    // Takes no launcher, unlike the operations above: the module set-up is static and belongs to
    // the class, not to one component.
    static void InitFrameworkModules() { GameLauncher::InitFrameworkModules(); }
};

namespace {

std::vector<std::string> journal;

class Pump final : public FrameworkModule {
    void Init() override {}
    void Update(float elapse, float realElapse) override {
        journal.push_back("module.Update " + std::to_string(elapse) + " " + std::to_string(realElapse));
    }
    void LateUpdate() override { journal.push_back("module.LateUpdate"); }
    void Shutdown() override {
        // Written before the throw, so a failing shutdown still leaves its line in the journal.
        journal.push_back("module.Shutdown");
        if (failShutdown) throw std::runtime_error("module shutdown failed");
    }

public:
    static inline bool failShutdown = false;
};

// Stand-ins for the launcher's four modules, which live above this library.
template <int N>
class Member final : public FrameworkModule {
    // N doubles as the place at which the set-up should create the member: 1 for Lua, 2 for UI, 3
    // for Network, 4 for Http.
    void Init() override { journal.push_back("init " + std::to_string(N)); }
    void Update(float, float) override { journal.push_back("update " + std::to_string(N)); }
    void LateUpdate() override {}
    void Shutdown() override {}
};

class Entry final : public IGameEntry {
public:
    [[maybe_unused]] static constexpr std::string_view kTypeName = "Entry";
    // The name an entry is created by; the short name above does not match, as the "Entry" case
    // below shows.
    static constexpr std::string_view kFullTypeName = "Demo.Entry";
    void StartGame() override { journal.push_back("entry.StartGame"); }
    void Update() override { journal.push_back("entry.Update"); }
    void LateUpdate() override { journal.push_back("entry.LateUpdate"); }
    void FixedUpdate() override { journal.push_back("entry.FixedUpdate"); }
    void QuitGame() override { journal.push_back("entry.QuitGame"); }
    void OnFocus(bool focus) override { journal.push_back(focus ? "entry.Focus" : "entry.Blur"); }
    void OnPause(bool pause) override { journal.push_back(pause ? "entry.Pause" : "entry.Resume"); }
};

class GameLauncherTest : public bingo::testing::EngineFixture {
protected:
    // The order matters: Clean empties the type registry, so Entry has to be registered after it.
    GameLauncherTest() {
        Clean();
        bingo::TypeRegistry<IGameEntry>::Register<Entry>();
        launcher = &Engine().CreateObject("Launcher").AddComponent<GameLauncher>();
    }
    // Runs before the base fixture's destructor, so the static registries are emptied ahead of the
    // base fixture's own tear-down.
    ~GameLauncherTest() override { Clean(); }
    static void Clean() {
        FrameworkEntry::ResetForTesting();
        GameLauncher::ResetForTesting();
        bingo::TypeRegistry<IGameEntry>::ResetForTesting();
        journal.clear();
        Pump::failShutdown = false;
    }

    GameLauncher* launcher = nullptr;
};

TEST_F(GameLauncherTest, KeepsItsObjectAndPumpsTheRegistryWithoutAnEntry) {
    EXPECT_TRUE(launcher->GetGameObject().IsKeptAcrossLoads());
    FrameworkEntry::GetModule<Pump>();
    Engine().SetTimeScale(0.5);
    Step(0.25);
    // Elapse follows the time scale and realElapse does not: a step of 0.25 s at scale 0.5 gives
    // 0.125 and 0.25. The registry is pumped even though no entry exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"module.Update 0.125000 0.250000", "module.LateUpdate"}));
    EXPECT_EQ(launcher->GameEntry(), nullptr);
}

TEST_F(GameLauncherTest, CreatingTheEntryReportsEachFailureOnTheConsole) {
    struct Case {
        std::string typeName;
        bool created;
        std::string consoleLine;
    };
    // The success comes last because the cases share one launcher, and each failure is expected to
    // leave it without an entry.
    const std::vector<Case> cases = {
        {"", false, "未设置游戏入口类型"},
        {"Demo.Missing", false, "无法创建游戏入口, 游戏入口类型=Demo.Missing"},
        {"Entry", false, "无法创建游戏入口, 游戏入口类型=Entry"},  // the short name is not enough
        {"Demo.Entry", true, ""},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message; the empty type name shows up as an empty trace.
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(GameLauncherTestAccess::CreateGameEntry(*launcher, c.typeName), c.created);
        EXPECT_EQ(launcher->GameEntry() != nullptr, c.created);
        if (!c.consoleLine.empty()) {
            EXPECT_EQ(CountConsole(engine::LogType::Error, c.consoleLine), 1);
        }
    }
}

TEST_F(GameLauncherTest, ForwardsEveryNotificationToTheEntryAfterTheRegistry) {
    FrameworkEntry::GetModule<Pump>();
    // Has to be set before the next call, which reads it to create the entry and then starts the
    // game.
    launcher->GameEntryTypeName = "Demo.Entry";
    GameLauncherTestAccess::OnABMgrInited(*launcher);
    Step(0.02);
    Engine().SendFocus(false);
    Engine().SendPause(true);
    Engine().Quit();
    // A single Step gives FixedUpdate, then Update, then LateUpdate. Fixed updates, focus and
    // pause reach the entry alone, as the journal has no module line for them. On quitting, the
    // modules are shut down before the entry's QuitGame runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"entry.StartGame", "entry.FixedUpdate",
                                                 "module.Update 0.020000 0.020000", "entry.Update",
                                                 "module.LateUpdate", "entry.LateUpdate", "entry.Blur",
                                                 "entry.Pause", "module.Shutdown", "entry.QuitGame"}));
}

TEST_F(GameLauncherTest, QuitGameRunsEvenWhenAModuleFailsToShutDown) {
    FrameworkEntry::GetModule<Pump>();
    Pump::failShutdown = true;
    launcher->GameEntryTypeName = "Demo.Entry";
    GameLauncherTestAccess::OnABMgrInited(*launcher);
    // Drops the StartGame line, so the journal holds what Quit causes and nothing earlier.
    journal.clear();
    Engine().Quit();
    // The registry is shut down first and throws, so the launcher must hold that error back from
    // the path to QuitGame. It ends on the console as an exception, reported once.
    EXPECT_EQ(journal, (std::vector<std::string>{"module.Shutdown", "entry.QuitGame"}));
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "module shutdown failed"), 1);
}

TEST_F(GameLauncherTest, InitialisedWithoutAnEntryTypeStartsNoGame) {
    // GameEntryTypeName is left unset, so success of the bundle manager alone neither creates an
    // entry nor writes a StartGame line.
    GameLauncherTestAccess::OnABMgrInited(*launcher);
    EXPECT_EQ(launcher->GameEntry(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameLauncherTest, ModuleSetUpCreatesTheRegisteredMembersInTheirOrder) {
    // Registered out of order; created Lua, UI, Network, Http.
    GameLauncher::RegisterModule<Member<4>>(LauncherModule::Http);
    GameLauncher::RegisterModule<Member<2>>(LauncherModule::UI);
    GameLauncher::RegisterModule<Member<1>>(LauncherModule::Lua);
    GameLauncher::RegisterModule<Member<3>>(LauncherModule::Network);
    // Registering ties a type to a slot and creates nothing yet.
    EXPECT_EQ(GameLauncher::UI(), nullptr);  // none before the set-up

    GameLauncherTestAccess::InitFrameworkModules();
    // GetModule would create a missing module, which would add another init line. The journal
    // below holds one init per member, so these calls found the modules made by the set-up.
    EXPECT_EQ(GameLauncher::Lua(), &FrameworkEntry::GetModule<Member<1>>());
    EXPECT_EQ(GameLauncher::UI(), &FrameworkEntry::GetModule<Member<2>>());
    EXPECT_EQ(GameLauncher::Network(), &FrameworkEntry::GetModule<Member<3>>());
    EXPECT_EQ(GameLauncher::Http(), &FrameworkEntry::GetModule<Member<4>>());
    Step(0.02);
    // Creation order also becomes update order, since the registry steps its modules in the order
    // they were registered.
    EXPECT_EQ(journal, (std::vector<std::string>{"init 1", "init 2", "init 3", "init 4", "update 1",
                                                 "update 2", "update 3", "update 4"}));

    // A second set-up finds the same modules; a shut-down registry leaves the members none.
    GameLauncherTestAccess::InitFrameworkModules();
    EXPECT_EQ(GameLauncher::UI(), &FrameworkEntry::GetModule<Member<2>>());
    FrameworkEntry::ShutDown();
    EXPECT_EQ(GameLauncher::UI(), nullptr);
    EXPECT_EQ(GameLauncher::Http(), nullptr);
}

TEST_F(GameLauncherTest, AMemberWithoutARegistrationStaysNone) {
    GameLauncher::RegisterModule<Member<2>>(LauncherModule::UI);
    // Slots without a registered type are passed over; the set-up neither fails nor stops at them.
    GameLauncherTestAccess::InitFrameworkModules();
    EXPECT_NE(GameLauncher::UI(), nullptr);
    EXPECT_EQ(GameLauncher::Network(), nullptr);
    EXPECT_EQ(GameLauncher::Lua(), nullptr);
}

TEST_F(GameLauncherTest, AFailedBundleManagerStartIsReportedByTheErrorsName) {
    using assetbundlemanager::runtime::ResourceLoadInitError;
    const struct {
        ResourceLoadInitError error;
        const char* line;
    } cases[] = {
        {ResourceLoadInitError::LoadResManifestFailure,
         "AssetBundleManager初始化失败, error code = LoadResManifestFailure"},
        {ResourceLoadInitError::UnKnow, "AssetBundleManager初始化失败, error code = UnKnow"},
        {static_cast<ResourceLoadInitError>(7), "AssetBundleManager初始化失败, error code = 7"},
    };
    // A known error is reported by its enumerator's name. The value 7 has none and is written as
    // its number, so the message still says what came in.
    for (const auto& c : cases) {
        GameLauncherTestAccess::OnABMgrInitFailed(*launcher, c.error);
        EXPECT_EQ(CountConsole(engine::LogType::Error, c.line), 1) << c.line;
    }
    EXPECT_EQ(launcher->GameEntry(), nullptr);
}

// The path is built from the object's ancestors and leaves out the root. For Button below UIRoot
// it takes Button, Window and Layer and gives "Layer/Window/Button". A null root, or one that is
// not an ancestor, is never met on the way up, so the path then starts at the topmost object. A
// null object gives an empty path.
TEST_F(GameLauncherTest, TransformPathRunsFromBelowTheRootDownToTheObject) {
    engine::GameObject& top = Engine().CreateObject("UIRoot");
    engine::GameObject& layer = Engine().CreateObject("Layer", &top);
    engine::GameObject& window = Engine().CreateObject("Window", &layer);
    engine::GameObject& button = Engine().CreateObject("Button", &window);
    struct Case {
        const engine::GameObject* t;
        const engine::GameObject* root;
        std::string path;
    };
    const std::vector<Case> cases = {
        {&button, &top, "Layer/Window/Button"},
        {&button, nullptr, "UIRoot/Layer/Window/Button"},
        {&button, &window, "Button"},
        {&button, &launcher->GetGameObject(), "UIRoot/Layer/Window/Button"},  // not an ancestor
        {&top, &layer, "UIRoot"},
        {nullptr, &top, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::GetTransformPath(c.t, c.root), c.path);
}

}  // namespace
}  // namespace tessaro::framework
