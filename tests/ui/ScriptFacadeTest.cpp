/*
 * Checks three parts of the script layer: a static access point to the Lua environment, a factory
 * that builds plug-ins from registered type names, and a module that ticks a plug-in at intervals.
 * Script operations go through the one environment given to Init, and they throw when there is
 * none. Plug-ins must be registered before they can be created by name. The tick module is driven
 * by framework updates, either pumped from engine steps by a launcher component or called
 * directly, and its interval is shared by its instances.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ArgumentNullError.h"
#include "core/framework/FrameworkEntry.h"
#include "core/framework/GameLauncher.h"
#include "platform/packages/NullReferenceError.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/lua/LuaState.h"
#include "ui/lua/LuaAccessManager.h"
#include "ui/lua/LuaManager.h"
#include "ui/lua/LuaPluginCreateFactory.h"
#include "ui/lua/TypeLoadError.h"

namespace bingo {
namespace {

using tessaro::framework::FrameworkEntry;
using tessaro::framework::lua::LuaManager;
using tessaro::luamodule::runtime::LuaAccessManager;
using tessaro::luamodule::runtime::LuaPluginCreateFactory;
using tessaro::luamodule::runtime::TypeLoadError;
using tessaro::luamodule::runtime::interfaces::ILuaPlugin;
using tessaro::luamodule::runtime::interfaces::LuaValue;
using tessaro::luamodule::runtime::interfaces::LuaValues;

using ScriptFacadeTest = ::testing::Test;

// --- Access point ---------------------------------------------------------------------------------------

TEST_F(ScriptFacadeTest, WithoutAnEnvironmentEveryOperationNamesItself) {
    // The environment is static state and this test needs to start without one: a call to Init
    // before it would make the four operations work instead of throwing.
    EXPECT_EQ(LuaAccessManager::Environment(), nullptr);
    // Two message forms are pinned: the first two calls give their bare name, while the calls that
    // take an argument build a longer text that includes it.
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { LuaAccessManager::NewLuaTable(); },
         "The current lua environment is null ,current function name is \"NewLuaTable\" ."},
        {[] { LuaAccessManager::GetGlobal(); },
         "The current lua environment is null ,current function name is \"GetGlobal\" ."},
        {[] { LuaAccessManager::GetGlobalTable("window_shop"); },
         "The current lua environment is null ,current function name is \"func name : GetGlobalTable "
         "argument "
         "name : window_shop .\" ."},
        {[] { LuaAccessManager::GetGlobalFunction("require"); },
         "The current lua environment is null ,current function name is \"func name : GetGlobalFunction "
         "argument name : require .\" ."},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const pkg::NullReferenceError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(ScriptFacadeTest, OnlyTheFirstEnvironmentCountsAndANullOneBeforeItIsAnError) {
    try {
        LuaAccessManager::Init(nullptr);
        FAIL() << "a null environment";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "env");
    }
    auto first = std::make_shared<testing::LuaState>();
    LuaAccessManager::Init(first);
    // The second interpreter is dropped in silence, and null is checked only while no environment
    // is set, which is why the same call threw above and does not here.
    LuaAccessManager::Init(std::make_shared<testing::LuaState>());
    LuaAccessManager::Init(nullptr);  // ignored once there is one
    EXPECT_EQ(LuaAccessManager::Environment(), first);
}

TEST_F(ScriptFacadeTest, GlobalsOfARealInterpreterAreReachedThroughTheAccessPoint) {
    auto lua = std::make_shared<testing::LuaState>();
    LuaAccessManager::Init(lua);
    lua->DoString(
        "window_shop = { title = 'Shop', count = 3, ratio = 0.5 }\n"
        "function twice(x) return x * 2 end",
        "setup");

    auto table = LuaAccessManager::GetGlobalTable("window_shop");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetVal<std::string>("title"), "Shop");
    EXPECT_EQ(table->GetVal<std::int64_t>("count"), 3);
    // This overload reports success as a bool and writes to its argument only when the stored type
    // fits, so the number 3 read as a string leaves wrong at its old text.
    double ratio = 0;
    EXPECT_TRUE(table->GetVal("ratio", ratio));
    EXPECT_DOUBLE_EQ(ratio, 0.5);
    std::string wrong = "kept";
    EXPECT_FALSE(table->GetVal("count", wrong));
    EXPECT_EQ(wrong, "kept");
    EXPECT_EQ(table->GetAllKeys().size(), 3U);

    // Names that hold something else, or nothing, give none.
    EXPECT_EQ(LuaAccessManager::GetGlobalTable("twice"), nullptr);
    EXPECT_EQ(LuaAccessManager::GetGlobalTable("missing"), nullptr);
    EXPECT_EQ(LuaAccessManager::GetGlobalFunction("window_shop"), nullptr);
    auto twice = LuaAccessManager::GetGlobalFunction("twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->Call({LuaValue(std::int64_t{21})}), LuaValues{LuaValue(std::int64_t{42})});

    auto made = LuaAccessManager::NewLuaTable();
    made->SetVal<std::string>("name", "made");
    LuaAccessManager::GetGlobal()->SetVal("made", made);
    EXPECT_EQ(lua->DoString("return made.name", "check"), LuaValues{LuaValue(std::string("made"))});
}

// --- Plug-ins -------------------------------------------------------------------------------------------

class CountingPlugin final : public ILuaPlugin {
public:
    // Register takes no name, so the type itself supplies the key that Create looks up.
    static constexpr std::string_view kFullTypeName = "Game.Lua.CountingPlugin";
    std::string Name() const override { return "counting"; }
    void OnInit() override { ++inits; }
    void Tick() override { ++ticks; }
    void OnDispose() override {}
    int inits = 0;
    int ticks = 0;
};

TEST_F(ScriptFacadeTest, OnlyRegisteredPluginTypesAreCreatedAndEachIsInitialised) {
    LuaPluginCreateFactory::Register<CountingPlugin>();
    auto plugin = LuaPluginCreateFactory::Create("Game.Lua.CountingPlugin");
    ASSERT_NE(plugin, nullptr);
    // Create hands back the interface; the cast is valid because this name was registered for
    // CountingPlugin. OnInit has already run once by then.
    EXPECT_EQ(static_cast<CountingPlugin&>(*plugin).inits, 1);
    // Lookup is exact: a different case or a trailing blank is as unknown as a name never
    // registered, and the error text is the name as it was asked for.
    for (const char* name : {"Game.Lua.Missing", "", "game.lua.countingplugin", "Game.Lua.CountingPlugin "}) {
        try {
            LuaPluginCreateFactory::Create(name);
            ADD_FAILURE() << "created " << name;
        } catch (const TypeLoadError& error) {
            EXPECT_STREQ(error.what(), name);
        }
    }
}

// --- Tick module ----------------------------------------------------------------------------------------

// The tick module on the engine's clock, pumped by the framework launcher.
class TickModuleTest : public testing::EngineFixture {
protected:
    TickModuleTest() {
        Engine().CreateObject("GameLauncher").AddComponent<tessaro::framework::GameLauncher>();
    }
};

TEST_F(TickModuleTest, ThePluginTicksOnceTheIntervalHasPassedAndTheRestIsDropped) {
    auto plugin = std::make_shared<CountingPlugin>();
    auto& manager = FrameworkEntry::GetModule<LuaManager>();
    Step(4.0);  // no plug-in yet: nothing counts
    manager.SetLuaPlugin(plugin);
    // The interval is 10 s. The third frame reaches 4 + 4 + 4 = 12, ticks once and restarts from
    // 0. Were the extra 2 s kept, the fifth frame would reach 2 + 4 + 4 = 10 and tick too early.
    const struct {
        double seconds;
        double timeScale;
        int ticks;
    } frames[] = {
        {4.0, 1.0, 0},  {4.0, 1.0, 0},  {4.0, 1.0, 1},  // 12 s: the 2 s beyond are dropped
        {4.0, 1.0, 1},  {4.0, 1.0, 1},  {2.0, 1.0, 2},  // exactly 10 s
        {30.0, 0.0, 2}, {30.0, 0.0, 2},                 // paused: real time does not count
        {5.0, 2.0, 3},                                  // 10 s of scaled time
    };
    int frame = 0;
    for (const auto& f : frames) {
        Engine().SetTimeScale(f.timeScale);
        Step(f.seconds);
        EXPECT_EQ(plugin->ticks, f.ticks) << "frame " << frame++;
    }
}

TEST_F(ScriptFacadeTest, TheIntervalIsSharedByEveryTickModule) {
    auto plugin = std::make_shared<CountingPlugin>();
    // This instance has no plug-in and is not the registered module, yet the interval set through
    // it governs that module: one update of 1 s is enough for a tick.
    LuaManager other;
    FrameworkEntry::GetModule<LuaManager>().SetLuaPlugin(plugin);
    other.SetGCInterval(1.0F);
    EXPECT_FLOAT_EQ(LuaManager::GetGCInterval(), 1.0F);
    FrameworkEntry::Update(1.0F, 1.0F);
    EXPECT_EQ(plugin->ticks, 1);
}

}  // namespace
}  // namespace bingo
