/*
 * Builds the first scene on a screen wider than the 16:9 design and checks that the UI root
 * carries the global viewport adjuster and that canvas and camera were fitted by it.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/FirstScene.h"
#include "hub/GameEntity.h"
#include "hub/IEnumeratorTool.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/support/EngineFixture.h"
#include "ui/screen/ViewportAdjuster.h"

namespace bingo {
namespace {

class FirstSceneAdaptationTest : public testing::EngineFixture {
protected:
    // The singletons are cleared on both sides of the test, so nothing passes from an earlier test
    // into this one or on to the next.
    FirstSceneAdaptationTest() { ResetStatics(); }
    ~FirstSceneAdaptationTest() override { ResetStatics(); }
    static void ResetStatics() {
        IEnumeratorTool::ResetForTesting();
        GameEntity::ResetForTesting();
        ViewportAdjuster::ResetForTesting();
    }
};

TEST_F(FirstSceneAdaptationTest, TheUIRootIsFittedToTheScreenWithTheUICamera) {
    Engine().GetScreen().SetSize(2340, 1080);
    std::ostringstream screens;
    app::BuildFirstScene(Engine(), screens);
    engine::GameObject* uiRoot = Engine().FindObject("UIRoot");
    ASSERT_NE(uiRoot, nullptr);
    ASSERT_EQ(ViewportAdjuster::Inst(), uiRoot->GetComponent<ViewportAdjuster>());
    // At the design height of 1080 the width becomes 1080 * 2340 / 1080 = 2340, and a match value
    // of 1 scales the canvas by height.
    EXPECT_NEAR(ViewportAdjuster::ModifiedDesignResolution().x, 2340.0F, 1e-2);
    EXPECT_FLOAT_EQ(uiRoot->GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight, 1.0F);
    EXPECT_NEAR(Engine().FindObject("UICamera")->GetComponent<engine::ui::Camera>()->orthographicSize, 5.4F,
                1e-4);
}

}  // namespace
}  // namespace bingo
