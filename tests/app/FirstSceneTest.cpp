/*
 * Builds the first scene into a text stream and checks both the objects in it and what is printed
 * of the screen as frames run. Each test removes the `Launcher` object before its first frame, so
 * the start-up does not interfere, and then creates `Loading` itself to drive the splash. Results
 * are read from the printed text, the object tree and, for the splash background, the captured log
 * lines.
 */
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FirstScene.h"
#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "hub/IEnumeratorTool.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "startup/Loading.h"
#include "tests/support/EngineFixture.h"
#include "ui/screen/BgSplash.h"

namespace bingo {
namespace {

using FirstSceneTest = testing::EngineFixture;

TEST_F(FirstSceneTest, TheSceneHoldsTheUIRootWithItsSplashAndTheCamera) {
    std::ostringstream screens;
    app::BuildFirstScene(Engine(), screens);
    engine::GameObject* uiRoot = Engine().FindObject("UIRoot");
    ASSERT_NE(uiRoot, nullptr);
    const auto* scaler = uiRoot->GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1920.0F);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1080.0F);
    EXPECT_NE(Engine().FindObject("UIRoot/fakeLoading"), nullptr);
    ASSERT_NE(Engine().FindObject("UICamera"), nullptr);
    EXPECT_NE(Engine().FindObject("UICamera")->GetComponent<engine::ui::Camera>(), nullptr);

    // The splash works with the scene as it is built, and every change of the screen is printed. The
    // start-up stays out of it.
    Engine().DestroyImmediate(*Engine().FindObject("Launcher"));
    // Created after the scene, since it works on the splash objects that the scene already holds.
    Loading loading;
    Engine().RunFrame();
    EXPECT_NE(screens.str().find("progress: image \"login_progress_bar\" fill 0.00"), std::string::npos)
        << screens.str();
    loading.SetProgress(0.3F);
    Engine().RunFrame();
    EXPECT_NE(screens.str().find("fill 0.30"), std::string::npos) << screens.str();
    // The length of the stream stands for what was printed so far; an idle frame must leave it as
    // it is.
    const std::size_t printed = screens.str().size();
    Engine().RunFrame();
    EXPECT_EQ(screens.str().size(), printed);  // nothing changed, nothing printed
}

TEST_F(FirstSceneTest, TheSplashBackgroundShowsFromTheFirstFrameUntilTheLoadingScreenTakesOver) {
    std::vector<std::string> lines;
    BLog::RegisterCallback([&lines](ELogLevel, const std::string& text) { lines.push_back(text); });
    // Counts whole log lines equal to the report, so the two checks below prove that it is sent
    // while the scene is built and not a second time later.
    const auto reports = [&lines] {
        return std::count(lines.begin(), lines.end(), "track before login Request BgSplash_Show");
    };
    std::ostringstream screens;
    app::BuildFirstScene(Engine(), screens);
    engine::GameObject* background = Engine().FindObject("UIRoot/bgSplash");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(BgSplash::instance(), nullptr);
    EXPECT_EQ(&BgSplash::instance()->GetGameObject(), background);
    EXPECT_TRUE(background->FindChild("show")->ActiveSelf());
    EXPECT_EQ(reports(), 1);

    Engine().DestroyImmediate(*Engine().FindObject("Launcher"));
    Engine().RunFrame();
    Engine().RunFrame();
    EXPECT_NE(screens.str().find("  bgSplash\n    show: image \"bg_splash\"\n"), std::string::npos)
        << screens.str();
    ASSERT_NE(BgSplash::instance(), nullptr);  // it waits for the loading screen

    // The mere existence of `Loading` makes the background go; no progress has to be set.
    Loading loading;
    Engine().RunFrame();  // destroyed at the end of the frame
    EXPECT_EQ(BgSplash::instance(), nullptr);
    Engine().RunFrame();  // and printed as gone at the end of the next
    EXPECT_EQ(Engine().FindObject("UIRoot/bgSplash"), nullptr);
    const std::string shown = screens.str();
    // The stream still holds the earlier screens with the background in them, so the search starts
    // at the last screen header.
    EXPECT_EQ(shown.substr(shown.rfind("--- screen")).find("bgSplash"), std::string::npos) << shown;
    EXPECT_EQ(reports(), 1);
    BLog::ResetForTesting();  // the recorder holds this test's lines
}

}  // namespace
}  // namespace bingo
