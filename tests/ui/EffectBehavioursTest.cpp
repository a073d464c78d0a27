/*
 * Runs three visual effects through engine frames and checks what they leave behind. AutoRotation
 * writes to its object's transform, while FovMatrix and WaveOffsetCtrl publish values through the
 * ShaderGlobals service, whose write counts tell a new publication from an unchanged value. The
 * rotation conventions are checked first because the AutoRotation expectations build on them. In
 * the effect tests the order is to set the fields, step the engine, then read the result, since
 * nothing is computed by the setting itself.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Transform.h"
#include "tests/support/EngineFixture.h"
#include "ui/effects/AutoRotation.h"
#include "ui/effects/FovMatrix.h"
#include "ui/effects/WaveOffsetCtrl.h"

namespace bingo {
namespace {

using engine::ui::Quaternion;
using engine::ui::Vector3;

// Compares each component by absolute difference, because sines and cosines in float rarely land
// exactly on 0 or 1.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

class EffectBehavioursTest : public testing::EngineFixture {
protected:
    // The service belongs to the running engine, so this reads the same values the behaviours have
    // written.
    engine::ShaderGlobals& Globals() { return Engine().Service<engine::ShaderGlobals>(); }
};

// --- Rotations ------------------------------------------------------------------------------------------

TEST_F(EffectBehavioursTest, RotationsFollowTheEnginesConventions) {
    // 90 degrees about y turns forward (+z) to the right (+x); Euler turns about z, then x, then y.
    ExpectNear(Quaternion::AngleAxis(90.0F, {0.0F, 1.0F, 0.0F}) * Vector3{0.0F, 0.0F, 1.0F},
               {1.0F, 0.0F, 0.0F});
    // A positive turn about z takes +x to +y, which fixes the sign for that axis.
    ExpectNear(Quaternion::AngleAxis(90.0F, {0.0F, 0.0F, 1.0F}) * Vector3{1.0F, 0.0F, 0.0F},
               {0.0F, 1.0F, 0.0F});
    // Shows that x comes before y: the x turn takes +z to -y, which the y turn leaves alone. In
    // the other order +z would go to +x and stay there.
    ExpectNear(Quaternion::Euler({90.0F, 90.0F, 0.0F}) * Vector3{0.0F, 0.0F, 1.0F}, {0.0F, -1.0F, 0.0F});
    // Shows that z comes before y: the z turn takes +x to +y, which the y turn leaves alone. In
    // the other order the result would be (0, 0, -1).
    ExpectNear(Quaternion::Euler({0.0F, 90.0F, 90.0F}) * Vector3{1.0F, 0.0F, 0.0F}, {0.0F, 1.0F, 0.0F});
    // A zero axis has no direction to turn about, so the result must be the identity and not a
    // division by zero length.
    ExpectNear(Quaternion::AngleAxis(30.0F, {}) * Vector3{1.0F, 2.0F, 3.0F}, {1.0F, 2.0F, 3.0F});
    // Covers a forward that is not of unit length and one parallel to the up vector, where up
    // gives no sideways direction.
    for (const Vector3 forward : {Vector3{1.0F, 0.0F, 0.0F}, Vector3{0.0F, 0.0F, -3.0F},
                                  Vector3{1.0F, 1.0F, 1.0F}, Vector3{0.0F, 2.0F, 0.0F}}) {
        const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
        // Looking along a vector means that +z lands on its unit form: (0, 0, -3) has length 3 and
        // gives (0, 0, -1).
        ExpectNear(Quaternion::LookRotation(forward, {0.0F, 1.0F, 0.0F}) * Vector3{0.0F, 0.0F, 1.0F},
                   forward * (1.0F / length));
    }
}

TEST_F(EffectBehavioursTest, AutoRotationCirclesBobsAndTurns) {
    engine::GameObject& object = Engine().CreateObject("orb");
    auto& rotation = object.AddComponent<AutoRotation>();
    rotation.basePos = {1.0F, 2.0F, 3.0F};
    rotation.shMove = {0.0F, 1.0F, 0.0F};
    rotation.speed = 45.0F;
    rotation.axis = {0.0F, 1.0F, 0.0F};
    rotation.radias = 2.0F;
    rotation.rotation = true;
    rotation.baseRot = {0.0F, 0.0F, 90.0F};
    StepFrames(10, 0.2);  // two seconds since the scene was loaded: a = 90
    const auto& transform = *object.GetComponent<engine::ui::Transform>();
    // Taken from the engine's own clock; the assertion below stops the test if the frames did not
    // add up to two seconds, before the positions fail for that reason.
    const float a = static_cast<float>(Engine().Time().timeSinceLevelLoad) * 45.0F;
    ASSERT_FLOAT_EQ(a, 90.0F);
    // (2, 0, 0) turned 90 degrees about y is (0, 0, -2); the bob is sin(90 taken as radians).
    ExpectNear(transform.position, {1.0F, 2.0F + std::sin(90.0F), 1.0F});
    // baseRot is applied first and takes +x to +y; the turn about y then leaves it there. With the
    // order swapped, +x would end at -z.
    ExpectNear(transform.rotation * Vector3{1.0F, 0.0F, 0.0F}, {0.0F, 1.0F, 0.0F});

    rotation.rotation = false;
    rotation.lookat = true;
    // The bob at a = 135 puts the object at this same height, so the direction to the point is
    // level.
    rotation.lookPoint = {1.0F, 2.0F + std::sin(135.0F), 10.0F};
    StepFrames(5, 0.2);  // a = 135
    // transform is a reference to the live component, so this is the position after the last
    // frame, the one the rotation has to agree with.
    const Vector3 toPoint = rotation.lookPoint - transform.position;
    const float length = std::sqrt(toPoint.x * toPoint.x + toPoint.y * toPoint.y + toPoint.z * toPoint.z);
    ExpectNear(transform.rotation * Vector3{0.0F, 0.0F, 1.0F}, toPoint * (1.0F / length));
}

// --- Perspective matrix ---------------------------------------------------------------------------------

TEST_F(EffectBehavioursTest, FovMatrixPublishesWhenTheDistanceChangesAndNeverADegenerateOne) {
    // Set before the first frame, because the aspect of 1920 / 1080 goes into the published
    // matrix.
    Engine().GetScreen().SetSize(1920, 1080);
    engine::GameObject& object = Engine().CreateObject("UICamera");
    auto& camera = object.AddComponent<engine::ui::Camera>();
    camera.orthographicSize = 5.4F;
    // The camera stands 100 units before the origin plane. With the distance of 80 found below, 20
    // units remain, and the field of view is derived from those.
    camera.position = {0.0F, 0.0F, -100.0F};
    auto& fov = object.AddComponent<FovMatrix>();
    Step();
    ASSERT_EQ(Globals().WriteCount(FovMatrix::kMatrixName), 1);
    EXPECT_EQ(Globals().GetGlobalFloat(FovMatrix::kDistanceName), 80.0F);
    // fov = 2 atan2(5.4, 20): the projection's y scale is 20 / 5.4.
    const engine::Matrix4x4 published = *Globals().GetGlobalMatrix(FovMatrix::kMatrixName);
    EXPECT_NEAR(published.At(1, 1), 20.0F / 5.4F, 1e-3F);
    // The horizontal scale is the vertical one divided by the aspect: about 3.70 / 1.78 = 2.08.
    EXPECT_NEAR(published.At(0, 0), 20.0F / 5.4F / (1920.0F / 1080.0F), 1e-3F);
    // The eye moves 80 units in: the world's origin lies 20 units in front of it (camera space looks
    // along -z), and the published matrix is that view behind the projection.
    engine::Matrix4x4 view = FovMatrix::WorldToCamera(camera);
    view.At(2, 3) += 80.0F;
    EXPECT_FLOAT_EQ(view.At(2, 3), -20.0F);
    // The factor turns radians into degrees, the unit Perspective is given here; the angle is
    // about 30.2.
    const float fieldOfView = 2.0F * std::atan2(5.4F, 20.0F) * 57.29578F;
    const engine::Matrix4x4 expected =
        engine::Matrix4x4::Perspective(fieldOfView, camera.Aspect(), camera.nearClipPlane,
                                       camera.farClipPlane) *
        view;
    // Compares the whole matrix, so a wrong order of projection and view would show even where the
    // two scales above agree.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(published.m[i], expected.m[i], 1e-4F) << i;

    StepFrames(3);
    EXPECT_EQ(Globals().WriteCount(FovMatrix::kMatrixName), 1) << "unchanged distance";

    // The change publishes on the next frame, the matrix once more and the distance along with it.
    fov.distance = 60.0F;
    Step();
    EXPECT_EQ(Globals().WriteCount(FovMatrix::kMatrixName), 2);
    EXPECT_EQ(Globals().GetGlobalFloat(FovMatrix::kDistanceName), 60.0F);

    // At 100 the eye reaches the origin plane and the angle becomes 2 atan2(5.4, 0) = 180 degrees;
    // at 150 it is 50 units past it. Neither gives a usable projection, so matrix and distance
    // both keep their last good values and stay a matching pair.
    for (const float distance : {100.0F, 150.0F}) {
        fov.distance = distance;
        StepFrames(2);
        EXPECT_EQ(Globals().WriteCount(FovMatrix::kMatrixName), 2) << distance;
        EXPECT_EQ(Globals().GetGlobalFloat(FovMatrix::kDistanceName), 60.0F) << distance;
    }
}

// --- Wave offset ----------------------------------------------------------------------------------------

TEST_F(EffectBehavioursTest, WaveOffsetPublishesHowFarTheElementMoved) {
    Engine().GetScreen().SetSize(1000, 500);
    auto& element = Engine().CreateObject("island").AddComponent<engine::ui::RectTransform>();
    engine::GameObject& object = Engine().CreateObject("wave");
    // Inactive while it is set up, so that the element and the scale are already in place when the
    // behaviour is enabled.
    object.SetActive(false);
    auto& wave = object.AddComponent<WaveOffsetCtrl>();
    wave.offsetPos = element;
    wave.scale = 2.0F;
    object.SetActive(true);
    Step();
    // The element has not moved since the enabling, so the offset is zero. The last component
    // follows scale: 2 here, and 1 in the next test, which leaves scale alone.
    EXPECT_EQ(Globals().GetGlobalVector(WaveOffsetCtrl::kVectorName),
              (engine::Vector4{0.0F, 0.0F, 2.0F, 2.0F}));

    element.anchoredPosition = {100.0F, -50.0F};
    Step();
    // The offset is the negated move as a fraction of the screen: -(100 / 1000) = -0.1 and -(-50 /
    // 500) = 0.1.
    EXPECT_EQ(Globals().GetGlobalVector(WaveOffsetCtrl::kVectorName),
              (engine::Vector4{-0.1F, 0.1F, 2.0F, 2.0F}));
}

TEST_F(EffectBehavioursTest, AnElementSetAfterTheEnablingIsTrackedFromItsFirstFrame) {
    Engine().GetScreen().SetSize(1000, 500);
    auto& wave = Engine().CreateObject("wave").AddComponent<WaveOffsetCtrl>();
    Step();
    // Without an element nothing is published at all, not even a zero vector.
    EXPECT_FALSE(Globals().GetGlobalVector(WaveOffsetCtrl::kVectorName).has_value());
    auto& element = Engine().CreateObject("island").AddComponent<engine::ui::RectTransform>();
    element.anchoredPosition = {40.0F, 0.0F};
    wave.offsetPos = element;
    Step();
    // The position at the first tracked frame is the reference. Measured from the origin instead,
    // the 40 units would show as -0.04.
    EXPECT_EQ(Globals().GetGlobalVector(WaveOffsetCtrl::kVectorName),
              (engine::Vector4{0.0F, 0.0F, 2.0F, 1.0F}));
}

}  // namespace
}  // namespace bingo
