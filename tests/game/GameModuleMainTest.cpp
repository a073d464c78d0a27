/*
 * Exercises the path from published package bytes to a running game entry, and the ways that path
 * can fail. The tests publish bytes with the fixture, let GameModuleMain load them, and judge the
 * outcome by the assembly it holds and by the log. Failures of the module load are logged and
 * leave no assembly, while a missing metadata resource throws. The refused modules at the end
 * share one parameterised test.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "hub/GameBridge.h"
#include "hub/IntEventSystem.h"
#include "platform/hotupdate/SupplementaryMetadata.h"
#include "startup/GameModuleMain.h"
#include "tests/game/GameModuleFixture.h"

namespace bingo {
namespace {

using testing::GameModuleFixture;

class GameModuleMainTest : public GameModuleFixture {
protected:
    // The metadata is not part of the fixture's packages, so tests that load it must first place
    // it among the builtin resources.
    void CopyMetadata() {
        std::filesystem::copy(std::filesystem::path(BINGO_DATA_DIR) / "MetadataAssets",
                              builtin.Path() / "MetadataAssets");
    }
    // Returns the first failure line whole, cause included, because the cause follows the line
    // break in the same entry. An empty result means that no failure was logged.
    std::string LoadError() const {
        for (const std::string& line : logs) {
            if (line.starts_with("[Load Assembly] faile:Game, err:\n")) return line;
        }
        return "";
    }
};

TEST_F(GameModuleMainTest, LoadsTheGameModuleFromThePackageAndCreatesItsEntry) {
    LoadModule();
    EXPECT_TRUE(Logged("[Load Assembly]:Game success!")) << LoadError();
    IGameAssembly* assembly = GameModuleMain::Instance().GetGameAssembly();
    ASSERT_NE(assembly, nullptr);
    EXPECT_TRUE(Logged("====GetGameAssembly assembly:Game, Version=1.0.0"));

    // The hub finds the module through the host, and the entry drives the start-up's last steps.
    entity->NewGameEntry();
    std::any created = assembly->CreateInstance("Game.GameEntry");
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // assertion below covers both a wrong type and an empty pointer.
    auto* entry = std::any_cast<std::shared_ptr<IGameEntry>>(&created);
    ASSERT_TRUE(entry != nullptr && *entry);
    int initSuccess = 0;
    IntEventSystem::Register(Event::SystemsInitSuccess,
                             EventHandler::From([&](const std::any&) { ++initSuccess; }));
    // Discards what loading and creating the entry wrote, so that the list compared below begins
    // with Start().
    TakeGameLines();
    const engine::RoutineHandle start = GameEntity::Behaviour()->StartRoutine((*entry)->Start());
    // Start() is a routine and advances only as the engine steps, hence the wait before its
    // effects are checked.
    StepUntil([&] { return !start.IsRunning(); });
    EXPECT_EQ(initSuccess, 1);
    EXPECT_TRUE(GameBridge::IsInLoginScene());
    IntEventSystem::Send(Event::ConfPackageUpdated);
    IntEventSystem::Send(Event::LoginToServer);
    EXPECT_FALSE(GameBridge::IsInLoginScene());
    (*entry)->Update();
    (*entry)->Update();
    (*entry)->OnApplicationPause(true);
    (*entry)->QuitGame();
    // The two AOTBridge.IsInLoginScene() lines come from this test's own queries above. Update()
    // was called twice but is expected to leave a single line.
    EXPECT_EQ(TakeGameLines(),
              (std::vector<std::string>{"GameEntry.Start()", "AOTBridge.IsInLoginScene()",
                                        "GameEntry.OnConfPackageUpdated()", "GameEntry.OnLoginToServer()",
                                        "AOTBridge.IsInLoginScene()", "GameEntry.Update()",
                                        "GameEntry.OnApplicationPause(true)", "GameEntry.QuitGame()"}));
}

TEST_F(GameModuleMainTest, ModuleBytesDamagedOnTheWayAreNeverLoaded) {
    const pkg::PackageManifest manifest =
        Pack("ResPkg", "1", {{"code", {"code"}, {{"hotCode/Game", GameModuleBytes()}}}});
    Pack("ConfPkg", "1", {{"conf", {"conf"}, {{"conf/table", "conf v1"}}}});
    // The bundle's file name is taken from the manifest that Pack returned, as the damage is
    // addressed by host and file.
    const std::string file = manifest.FindBundle("code")->file;
    // Both hosts serve damaged bytes, so fetching from the other one cannot rescue the load.
    server.Corrupt(std::string(kMainHost) + "/ResPkg/1/" + file);
    server.Corrupt(std::string(kOtherHost) + "/ResPkg/1/" + file);
    // Initialising still succeeds here; the damage only shows when the module's bytes are loaded.
    InitPackagesSucceeded();
    GameModuleMain::LoadHotupdateAssemblies();
    EXPECT_NE(LoadError().find("SHA-256 mismatch"), std::string::npos) << LoadError();
    EXPECT_EQ(GameModuleMain::Instance().GetGameAssembly(), nullptr);
    EXPECT_THROW(entity->NewGameEntry(), std::runtime_error);
}

TEST_F(GameModuleMainTest, WithoutPackagesTheLoadFailsAndIsLogged) {
    GameModuleMain::LoadHotupdateAssemblies();  // the packages were never initialised
    EXPECT_FALSE(LoadError().empty());
    EXPECT_EQ(GameModuleMain::Instance().GetGameAssembly(), nullptr);
    // Asking for the assembly logs its line even when there is none to name.
    EXPECT_TRUE(Logged("====GetGameAssembly assembly:"));
}

TEST_F(GameModuleMainTest, MetadataOfEveryAssemblyLoadsFromTheBuiltinResources) {
    CopyMetadata();
    GameModuleMain::LoadMetadataForAOTAssemblies();
    ASSERT_EQ(GameModuleMain::AOTMetaAssemblyNames().size(), 14U);
    for (const std::string& name : GameModuleMain::AOTMetaAssemblyNames()) {
        EXPECT_TRUE(Logged("try load aot assembly:" + name));
        EXPECT_TRUE(Logged("LoadMetadataForAOTAssembly:" + name + ". mode:SuperSet ret:OK")) << name;
    }
    EXPECT_EQ(hotupdate::SupplementaryMetadata::LibraryOf("Main.Runtime"), "libbingo.so");
    // A failed result is only logged.
    logs.clear();
    // The same names are loaded a second time, which gives the result Duplicate and no exception,
    // unlike a missing resource.
    GameModuleMain::LoadMetadataForAOTAssemblies();
    EXPECT_TRUE(Logged("LoadMetadataForAOTAssembly:fmt. mode:SuperSet ret:Duplicate"));
}

TEST_F(GameModuleMainTest, AMissingMetadataResourceEndsTheLoadWithAnError) {
    CopyMetadata();
    std::filesystem::remove(builtin.Path() / "MetadataAssets" / "Main.Runtime.json");
    EXPECT_THROW(GameModuleMain::LoadMetadataForAOTAssemblies(), std::runtime_error);
    EXPECT_TRUE(Logged("LoadMetadataForAOTAssembly:Tessaro.FrameworkModule. mode:SuperSet ret:OK"));
    // Ten result lines are expected out of 14 names: the exception ends the pass at the missing
    // resource, and later names are not reached.
    EXPECT_EQ(CountLogs("LoadMetadataForAOTAssembly:"), 10);
}

TEST_F(GameModuleMainTest, InTheEditorTheModuleAlreadyLoadedIsTaken) {
    LoadModule();
    // The host forgets its assembly here, so the one found below must come from the second load
    // call.
    GameModuleMain::ResetForTesting();
    // Set only after LoadModule, because that first load has to go through the package.
    Engine().GetApplication().isEditor = true;
    logs.clear();
    GameModuleMain::LoadMetadataForAOTAssemblies();  // nothing in the editor
    GameModuleMain::LoadHotupdateAssemblies();
    EXPECT_EQ(CountLogs("try load aot assembly:"), 0);
    EXPECT_FALSE(Logged("[Load Assembly]:Game success!"));
    ASSERT_NE(GameModuleMain::Instance().GetGameAssembly(), nullptr);
    EXPECT_TRUE(Logged("====GetGameAssembly"));
}

// Bytes that reach the runtime whole but are no game module of this contract.
struct RefusedModule {
    // Becomes the test's name suffix, where googletest accepts only letters, digits and
    // underscores.
    const char* what;
    // A function rather than the bytes themselves, so that module files are read when the test
    // runs and not while the suite is being registered.
    std::string (*bytes)();
    // Only a part of the logged line; the test searches for it.
    const char* error;
};

class RefusedModuleTest : public GameModuleMainTest, public ::testing::WithParamInterface<RefusedModule> {};

TEST_P(RefusedModuleTest, IsLoggedAndLeavesNoModule) {
    LoadModule(GetParam().bytes());
    EXPECT_NE(LoadError().find(GetParam().error), std::string::npos) << LoadError();
    EXPECT_EQ(GameModuleMain::Instance().GetGameAssembly(), nullptr);
    // With no module to ask, the bridge answers true.
    EXPECT_TRUE(GameBridge::IsInLoginScene());
}

// CutShort keeps the first 8192 bytes, enough to get past the check that refuses Text and to fail
// on the length instead.
INSTANTIATE_TEST_SUITE_P(
    Modules, RefusedModuleTest,
    ::testing::Values(
        RefusedModule{"Text", [] { return std::string("module v1"); }, "the bytes are not a shared library"},
        RefusedModule{"CutShort", [] { return GameModuleFixture::GameModuleBytes().substr(0, 8192); },
                      "the library is cut short"},
        RefusedModule{"OtherContract",
                      [] { return GameModuleFixture::ReadFile(BINGO_SAMPLE_MODULE_OTHER_CONTRACT); },
                      "built for contract version 999, this runtime speaks version 1"},
        RefusedModule{"NoEntryPoint",
                      [] { return GameModuleFixture::ReadFile(BINGO_SAMPLE_MODULE_WITHOUT_ENTRY); },
                      "no entry point bingo_module_entry"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace bingo
