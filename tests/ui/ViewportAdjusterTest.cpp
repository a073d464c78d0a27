/*
 * Lays out simulated screens with the viewport adjuster and checks the design resolution, scaler
 * settings, camera size and tablet flags that result. Build sets the screen, dpi and platform and
 * then creates the camera and root, so its layout can be read without stepping a frame. The
 * results are static on ViewportAdjuster, so a test that lays out several screens calls
 * ResetForTesting before each new one. Log lines are recorded as well, because the text of the
 * tablet decision is checked.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/GameEventEnum.h"
#include "hub/IntEventSystem.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "startup/GameModuleMain.h"
#include "tests/support/EngineFixture.h"
#include "ui/screen/BgAdapter.h"
#include "ui/screen/ViewportAdjuster.h"

namespace bingo {
namespace {

class ViewportAdjusterTest : public testing::EngineFixture {
protected:
    ViewportAdjusterTest() {
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs.push_back(text); });
    }
    ~ViewportAdjusterTest() override { BLog::ResetForTesting(); }  // the recorder holds this fixture
    // "UICamera", then "UIRoot" with its scaler and the adjuster, as the first scene builds them.
    ViewportAdjuster& Build(int width, int height, float dpi, const char* platform = "Android") {
        // The layout runs while the adjuster is added, so the screen values, the camera and the
        // scaler must be in place before the last line.
        Engine().GetScreen().SetSize(width, height);
        Engine().GetScreen().dpi = dpi;
        Engine().GetApplication().platform = platform;
        // A table row starts from a new first scene.
        if (root != nullptr) {
            // Build sets root and camera together, so a root that is not null means both old
            // objects exist. They go at once, before new ones of the same names are created.
            Engine().DestroyImmediate(*root);
            Engine().DestroyImmediate(camera->GetGameObject());
        }
        camera = &Engine().CreateObject("UICamera").AddComponent<engine::ui::Camera>();
        root = &Engine().CreateObject("UIRoot");
        scaler = &root->AddComponent<engine::ui::CanvasScaler>();
        return root->AddComponent<ViewportAdjuster>();
    }

    engine::ui::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
    engine::ui::CanvasScaler* scaler = nullptr;
    std::vector<std::string> logs;
};

TEST_F(ViewportAdjusterTest, LaysPhonesAndTabletsOutOnTheDesignResolution) {
    // 2340 x 1080 is wider than 16:9, so the height is matched (1) and the width grows to 2340.
    // 2048 x 1536 is narrower, so the width is matched (0) and the height becomes 1536 * 1920 /
    // 2048 = 1440. With the taller reference, 2560 x 1600 gives a width of 2560 * 1440 / 1600 =
    // 2304. The orthographic size is the modified height / 200, such as 1440 / 200 = 7.2.
    const struct {
        int width, height;
        float dpi;
        bool pad;
        engine::Vector2 reference;
        float match;
        engine::Vector2 modified;
        float orthographic;
    } cases[] = {
        {1920, 1080, 420, false, {1920, 1080}, 1, {1920, 1080}, 5.4F},
        {2340, 1080, 420, false, {1920, 1080}, 1, {2340, 1080}, 5.4F},
        {2048, 1536, 264, true, {1920, 1080}, 0, {1920, 1440}, 7.2F},
        {2560, 1600, 320, true, {1920, 1440}, 1, {2304, 1440}, 7.2F},
        {1280, 800, 320, false, {1920, 1080}, 0, {1920, 1200}, 6.0F},
        {3200, 1440, 515, false, {1920, 1080}, 1, {2400, 1080}, 5.4F},  // ultra-wide phone
        {1280, 800, 0, false, {1920, 1080}, 0, {1920, 1200}, 6.0F},     // unknown dpi: no size rule
        {1280, 800, -5, false, {1920, 1080}, 0, {1920, 1200}, 6.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        ViewportAdjuster::ResetForTesting();
        Build(c.width, c.height, c.dpi);
        EXPECT_EQ(ViewportAdjuster::IsPad(), c.pad);
        EXPECT_EQ(scaler->referenceResolution, c.reference);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_NEAR(ViewportAdjuster::ModifiedDesignResolution().x, c.modified.x, 1e-2);
        EXPECT_NEAR(ViewportAdjuster::ModifiedDesignResolution().y, c.modified.y, 1e-2);
        // The ratio is taken against 1920 x 1080 even when the reference height is 1440, so the
        // 2560 x 1600 row gives 1.2 and 1.3333.
        EXPECT_NEAR(ViewportAdjuster::ModifiedResolutionRatio().x, c.modified.x / 1920, 1e-5);
        EXPECT_NEAR(ViewportAdjuster::ModifiedResolutionRatio().y, c.modified.y / 1080, 1e-5);
        EXPECT_NEAR(camera->orthographicSize, c.orthographic, 1e-4);
        // The angle, in degrees, that spans the same height from 100 units away: 5.4 gives 2 *
        // atan(0.054) * 57.29578, about 6.18.
        EXPECT_NEAR(camera->fieldOfView, 2.0 * std::atan(c.orthographic / 100.0) * 57.29578, 1e-3);
        EXPECT_EQ(ViewportAdjuster::SafeAreaOffest(), 0.0F);
    }
}

TEST_F(ViewportAdjusterTest, TabletRulesAndTheirLogLines) {
    // 1600 / 320 is a height of 5 inches, which the size rule takes for a tablet. The whole log is
    // compared, so the decision must write exactly one line.
    Build(2560, 1600, 320);
    EXPECT_TRUE(ViewportAdjuster::IsAndroidPad());
    EXPECT_EQ(logs, std::vector<std::string>{"Set is pad, height: 1600, dpi: 320"});
    ViewportAdjuster::ResetForTesting();
    // The 4:3 ratio rule sets IsPad but not IsAndroidPad. Only the last line is compared, because
    // logs still holds the earlier one.
    Build(2048, 1536, 264);
    EXPECT_TRUE(ViewportAdjuster::IsPad());
    EXPECT_FALSE(ViewportAdjuster::IsAndroidPad());
    EXPECT_EQ(logs.back(), "Set is pad for: realRate 1.3333334 = 2048 / 1536 <= 1.3433334");
    ViewportAdjuster::ResetForTesting();
    Build(2560, 1600, 320, "Linux");  // the size rule is Android's
    EXPECT_FALSE(ViewportAdjuster::IsPad());
}

TEST_F(ViewportAdjusterTest, AnIPadIsTheModelThatBeginsWithIpa) {
    const struct {
        const char* model;
        bool pad;
    } cases[] = {
        {"iPad13,1", true}, {"  IPAD mini ", true}, {"iPhone14,2", false}, {"ip", false}, {"", false}};
    // The model is read afresh at each call, so the loop needs no reset. Case and leading blanks
    // do not count.
    for (const auto& c : cases) {
        Engine().GetApplication().deviceModel = c.model;
        EXPECT_EQ(ViewportAdjuster::IsIOSPad(), c.pad) << c.model;
    }
    Engine().GetApplication().deviceModel = "iPad8,1";
    // 2388 / 1668 is about 1.43, above the ratio limit, so here the device model decides. It has
    // to be set before Build.
    Build(2388, 1668, 264, "iOS");  // wider than 4:3
    EXPECT_TRUE(ViewportAdjuster::IsPad());
    EXPECT_FALSE(ViewportAdjuster::IsAndroidPad());
    EXPECT_EQ(ViewportAdjuster::DesignResolution().y, 1440.0F);
}

TEST_F(ViewportAdjusterTest, LeavingTheTabletLayoutRecomputesTheDesignHeight) {
    ViewportAdjuster& adjuster = Build(2560, 1600, 320);
    ASSERT_EQ(ViewportAdjuster::DesignResolution().y, 1440.0F);
    // Clearing the flag lays the screen out again at once. The width is then matched, and the
    // height becomes 1600 * 1920 / 2560 = 1200.
    ViewportAdjuster::DebugSetIsPad(false);
    EXPECT_FALSE(ViewportAdjuster::IsPad());
    EXPECT_EQ(ViewportAdjuster::DesignResolution().y, 1080.0F);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0F) << "below 16:9 a phone layout matches the width";
    EXPECT_NEAR(ViewportAdjuster::ModifiedDesignResolution().y, 1200.0F, 1e-2);
    adjuster.SetResolution(true);
    EXPECT_EQ(ViewportAdjuster::DesignResolution().y, 1440.0F);
}

TEST_F(ViewportAdjusterTest, AScreenOfNoSizeKeepsTheDesignLayout) {
    // A height of 0 gives no usable ratio, while 0 / 1080 and -1 / 720 lie below the tablet limit
    // and would pass for a tablet if the size were not checked first.
    for (const auto& [width, height] :
         {std::pair{0, 0}, std::pair{1920, 0}, std::pair{0, 1080}, std::pair{-1, 720}}) {
        ViewportAdjuster::ResetForTesting();
        Build(width, height, 420);
        const engine::Vector2 modified = ViewportAdjuster::ModifiedDesignResolution();
        EXPECT_TRUE(std::isfinite(modified.x) && std::isfinite(modified.y));
        EXPECT_NEAR(modified.x, 1920.0F, 1e-2);
        EXPECT_NEAR(modified.y, 1080.0F, 1e-2);
        EXPECT_FALSE(ViewportAdjuster::IsPad());
        EXPECT_TRUE(std::isfinite(camera->orthographicSize));
        EXPECT_EQ(ViewportAdjuster::SafeAreaOffest(), 0.0F);
    }
}

TEST_F(ViewportAdjusterTest, TheNotchMarginIsMeasuredInDesignUnits) {
    Engine().GetScreen().SetSize(2340, 1080);
    Engine().GetScreen().safeArea = {80.0F, 0.0F, 2180.0F, 1080.0F};
    camera = &Engine().CreateObject("UICamera").AddComponent<engine::ui::Camera>();
    Engine().CreateObject("UIRoot").AddComponent<ViewportAdjuster>();  // no scaler: the layout still runs
    // 2340 - 2180 leaves 160 pixels outside the safe area, and at a screen height of 1080 a pixel
    // is one design unit. The background ratio is 2340 / 1920 = 1.21875.
    EXPECT_NEAR(ViewportAdjuster::SafeAreaOffest(), 160.0F, 1e-3);
    EXPECT_NEAR(ViewportAdjuster::GetMaxBgRatio(), 1.21875F, 1e-6);
}

TEST_F(ViewportAdjusterTest, ABackgroundIsScaledToCoverTheScreen) {
    Build(2340, 1080, 420);
    engine::GameObject& background = Engine().CreateObject("bg");
    background.AddComponent<engine::ui::RectTransform>().sizeDelta = {1920.0F, 1080.0F};
    background.AddComponent<BgAdapter>();
    Step();
    const engine::Vector2 size = background.GetComponent<engine::ui::RectTransform>()->sizeDelta;
    // Both sides grow by the same 1.21875, so 1080 becomes 1316.25: the picture keeps its shape
    // and reaches past the screen's height.
    EXPECT_NEAR(size.x, 2340.0F, 1e-2);
    EXPECT_NEAR(size.y, 1316.25F, 1e-2);
}

TEST_F(ViewportAdjusterTest, APressOverTheRootIsTheGamesGlobalMouseDown) {
    ViewportAdjuster& adjuster = Build(1920, 1080, 420);
    int presses = 0;
    IntEventSystem::Register(static_cast<std::int32_t>(GameEventEnum::GlobalMouseDown),
                             EventHandler::From([&](const std::any& payload) {
                                 EXPECT_FALSE(payload.has_value());
                                 ++presses;
                             }));
    adjuster.OnMouseDown();  // no game module yet: the bridge only warns
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(ViewportAdjuster::Inst(), &adjuster);
}

}  // namespace
}  // namespace bingo
