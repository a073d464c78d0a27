/*
 * Checks camera projection and main camera lookup by worked coordinates, and the limits of an
 * image's fill by a table of inputs.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;

class CameraAndImageTest : public UiFixture {};

TEST_F(CameraAndImageTest, AnOrthographicCameraMapsItsViewOntoTheScreen) {
    auto& object = Engine().CreateObject("UICamera");
    auto& camera = object.AddComponent<engine::ui::Camera>();
    // This is half the height of the view in world units: 5.4 units cover 540 pixels, so one unit
    // is 100 pixels.
    camera.orthographicSize = 5.4F;
    camera.position = {1.0F, 0.0F, -10.0F};
    const auto centre = camera.WorldToScreenPoint({1.0F, 0.0F, 0.0F});
    EXPECT_FLOAT_EQ(centre.x, 960.0F);
    EXPECT_FLOAT_EQ(centre.y, 540.0F);
    // The depth is the distance from the camera along z: 0 - (-10) = 10.
    EXPECT_FLOAT_EQ(centre.z, 10.0F);
    // 9.6 units right of the camera add 960 pixels to the centre's 960, and 5.4 units up add 540
    // to 540: the top right corner.
    const auto corner = camera.WorldToScreenPoint({1.0F + 9.6F, 5.4F, 0.0F});
    EXPECT_NEAR(corner.x, 1920.0F, 1e-3);
    EXPECT_NEAR(corner.y, 1080.0F, 1e-3);

    EXPECT_EQ(engine::ui::Camera::Main(), nullptr);
    camera.isMainCamera = true;
    EXPECT_EQ(engine::ui::Camera::Main(), &camera);
    // The flag stays set, but a camera on an inactive object no longer counts as the main one.
    object.SetActive(false);
    EXPECT_EQ(engine::ui::Camera::Main(), nullptr);
}

TEST_F(CameraAndImageTest, AnImagesFillStaysWithinZeroAndOne) {
    auto& image = Engine().CreateObject("progress").AddComponent<engine::ui::Image>();
    const std::pair<float, float> cases[] = {{0.3F, 0.3F},
                                             {-1.0F, 0.0F},
                                             {1.5F, 1.0F},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0F},
                                             {std::numeric_limits<float>::infinity(), 1.0F}};
    for (const auto& [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.FillAmount(), kept) << given;
    }
}

}  // namespace
