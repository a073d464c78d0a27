/*
 * Registers the launcher's modules, runs their set-up and checks that the launcher hands out the
 * same objects as FrameworkEntry. It then opens a window whose template comes out of a bundle
 * written to disk by the test. The managers involved are static, so the fixture resets them before
 * and after a test. The bundle and its table must exist before AssetBundleManager starts, and
 * windows can be opened once it reports ready.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/bundle/AssetBundleManager.h"
#include "core/AssetsFileSystem.h"
#include "core/CoroutineMgr.h"
#include "core/NotInitializedError.h"
#include "core/framework/FrameworkEntry.h"
#include "core/framework/GameLauncher.h"
#include "net/http/HttpManager.h"
#include "net/tcp/NetworkManager.h"
#include "startup/FrameworkModuleSetup.h"
#include "tests/support/Bytes.h"
#include "tests/support/EngineFixture.h"
#include "tools/packer/BundleWriter.h"
#include "ui/layered/UIManager.h"
#include "ui/lua/LuaManager.h"

namespace tessaro::framework {

// Runs the launcher's module set-up, which nothing else calls.
class GameLauncherTestAccess {
public:
    static void InitFrameworkModules() { GameLauncher::InitFrameworkModules(); }
};

namespace {

using assetbundlemanager::runtime::AssetBundleManager;

class FrameworkModuleSetupTest : public bingo::testing::EngineFixture {
protected:
    FrameworkModuleSetupTest() { Reset(); }
    // TearDown() is called by hand so that it comes before the static resets. The base class
    // destructor would run only after both.
    ~FrameworkModuleSetupTest() override {
        TearDown();
        Reset();
    }
    static void Reset() {
        FrameworkEntry::ResetForTesting();
        GameLauncher::ResetForTesting();
        AssetBundleManager::ResetForTesting();
        bingo::CoroutineMgr::ResetForTesting();
        bingo::AssetsFileSystem::ResetForTesting();
    }

    // A shipped bundle "ui" holding the template "window_bag_cs", and the bundle table naming it.
    void ShipWindowBundle() {
        // The bundle's path is this one with "!assets/" added to it, so the two lines must change
        // together.
        Engine().GetApplication().dataPath = DataDir() / "app";
        const auto bundle = DataDir() / "app!assets/ui.x";
        std::filesystem::create_directories(bundle.parent_path());
        const std::vector<bingo::tools::BundleWriter::Entry> entries = {
            {"window_bag_cs",
             bingo::testing::Bytes(R"({"name":"window_bag_cs","components":[{"type":"Canvas"}]})")}};
        bingo::testing::WriteFileBytes(bundle, bingo::tools::BundleWriter::Write(entries));
        // The table entry "ui" matches the bundle's file name, ui.x, without its extension.
        const auto table = Engine().GetApplication().streamingAssetsPath / "file_list.x";
        std::filesystem::create_directories(table.parent_path());
        bingo::testing::WriteFileBytes(table, bingo::testing::Bytes(R"({"Tables":[{"Name":"ui"}]})"));
    }
};

TEST_F(FrameworkModuleSetupTest, TheLauncherCreatesItsModulesInOrderAndTheUIDrawsFromTheBundles) {
    bingo::FrameworkModuleSetup::RegisterLauncherModules();
    GameLauncherTestAccess::InitFrameworkModules();
    EXPECT_EQ(GameLauncher::Lua(), &FrameworkEntry::GetModule<lua::LuaManager>());
    // UI() returns a more general type, while the window calls below need the layered manager, so
    // the cast also proves which implementation was installed.
    auto* ui = dynamic_cast<ui::UIManager*>(GameLauncher::UI());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(GameLauncher::Network(), &FrameworkEntry::GetModule<network::NetworkManager>());
    EXPECT_EQ(GameLauncher::Http(), &FrameworkEntry::GetModule<http::HttpManager>());

    // Templates come through the bundle manager, which guards its use before its start-up.
    EXPECT_THROW(ui->OpenWindow("window_bag_cs", ui::EWindowLayer::Pop), bingo::NotInitializedError);
    ShipWindowBundle();
    bool ready = false;
    // The callback writes to a local by reference, so the steps that trigger it must run within
    // this test.
    AssetBundleManager::Initialize([&ready] { ready = true; }, nullptr);
    // Stops as soon as the start-up is done and gives up after 40 frames, so a start-up that never
    // finishes fails the assertion below instead of hanging.
    for (int frame = 0; frame < 40 && !ready; ++frame) Step(0.1);
    ASSERT_TRUE(ready);

    ui->OpenWindow("window_bag_cs", ui::EWindowLayer::Pop);
    ASSERT_NE(ui->GetUIWnd("window_bag_cs"), nullptr);
    // A first window in the Pop layer gets depth 4000.
    EXPECT_EQ(ui->GetUIWnd("window_bag_cs")->Depth(), 4000);
    ui->CloseWindow("window_bag_cs", true);
    // The closed window is looked up after one more frame, which lets the removal finish.
    Step();
    EXPECT_EQ(ui->GetUIWnd("window_bag_cs"), nullptr);
}

}  // namespace
}  // namespace tessaro::framework
