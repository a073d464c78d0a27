/*
 * Exercises a full-screen ripple effect with four slots, each driven by a helper component on a
 * scene object. When that object is activated the helper asks the effect for a slot, and on engine
 * steps its position and settings reach the effect's vectors, whose x, y, z and w belong to slots
 * 0 to 3. The effect is on while some slot holds accepted values. At render time the vectors go to
 * a material, or the frame passes unchanged when no usable shader is set. A test must step the
 * engine before it reads what the helpers fed in.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Transform.h"
#include "tests/support/EngineFixture.h"
#include "ui/effects/ScreenRippleHelper.h"
#include "ui/effects/ScreenRipples.h"

namespace bingo {
namespace {

class ScreenRipplesTest : public testing::EngineFixture {
protected:
    ScreenRipplesTest() {
        // With orthographicSize as half the visible height, the camera sees 2 * 5 = 10 units
        // vertically, and the 1000:500 aspect doubles that to 20 units across. The position checks
        // below rest on these numbers.
        Engine().GetScreen().SetSize(1000, 500);
        engine::GameObject& cameraObject = Engine().CreateObject("MainCamera");
        camera = &cameraObject.AddComponent<engine::ui::Camera>();
        camera->isMainCamera = true;
        camera->orthographicSize = 5.0F;
        camera->position = {0.0F, 0.0F, -10.0F};
        ripples = &cameraObject.AddComponent<ScreenRipples>();
        Step();  // started: off until a helper takes a slot
    }
    // A helper on an object at `position`, with values the check accepts, enabled at once.
    ScreenRippleHelper& Helper(engine::ui::Vector3 position = {}, float distance = 1.0F) {
        engine::GameObject& object = Engine().CreateObject("ripple" + std::to_string(helpers.size()));
        // The object stays inactive until its fields are set, because activation is what makes the
        // helper take a slot; Distance and Width must already be in place by then.
        object.SetActive(false);
        object.AddComponent<engine::ui::Transform>().position = position;
        auto& helper = object.AddComponent<ScreenRippleHelper>();
        helper.Distance = distance;
        helper.Width = 0.2F;
        helpers.push_back(&helper);
        object.SetActive(true);
        return helper;
    }

    engine::ui::Camera* camera = nullptr;
    ScreenRipples* ripples = nullptr;
    std::vector<ScreenRippleHelper*> helpers;
};

TEST_F(ScreenRipplesTest, HelpersTakeTheFreeSlotsAndFeedThemFromTheirScreenPosition) {
    EXPECT_FALSE(ripples->Enabled());
    EXPECT_EQ(ripples->RigistHelper(nullptr), -1);
    EXPECT_FALSE(ripples->Enabled());

    // The camera sees 20 x 10 world units on a 1000 x 500 screen: (5, 2.5) is at (750, 375) pixels.
    ScreenRippleHelper& first = Helper({5.0F, 2.5F, 0.0F});
    ScreenRippleHelper& second = Helper();
    EXPECT_EQ(first.Index(), 0);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_TRUE(first.IsEnable());
    // Slot values are read after a step. Slot 0 gets 750 / 1000 = 0.75 and 375 / 500 = 0.75, while
    // the second helper sits at the origin, mid-screen, so slot 1 gets 0.5.
    Step(0.5);
    EXPECT_TRUE(ripples->Enabled());
    EXPECT_FLOAT_EQ(ripples->StartX.x, 0.75F);
    EXPECT_FLOAT_EQ(ripples->StartY.x, 0.75F);
    EXPECT_FLOAT_EQ(ripples->StartX.y, 0.5F);
    EXPECT_FLOAT_EQ(ripples->Distance.x, 1.0F);
    EXPECT_FLOAT_EQ(ripples->Intensity.x, 3.0F);
    EXPECT_FLOAT_EQ(ripples->Width.x, 0.2F);
    EXPECT_FLOAT_EQ(ripples->Width.z, 0.3F);  // an unused slot keeps its start values
    EXPECT_FLOAT_EQ(first.Timer(), 0.5F);
}

TEST_F(ScreenRipplesTest, AFifthHelperTakesTheSlotOfTheOldestRipple) {
    for (int i = 0; i < 4; ++i) {
        Helper();
        Step(1.0);
    }
    // Timers now 4, 3, 2 and 1 seconds: slot 0 is the oldest.
    ScreenRippleHelper& fifth = Helper();
    // With no slot free the newcomer is not refused: the slot whose timer reads highest, 4 seconds
    // here, changes hands at once, before another step.
    EXPECT_EQ(fifth.Index(), 0);
    EXPECT_FALSE(helpers[0]->IsEnable());
    EXPECT_TRUE(helpers[0]->IsActiveAndEnabled());  // still enabled, no longer driving a slot
    EXPECT_EQ(ripples->SlotHelper(0), &fifth);
}

TEST_F(ScreenRipplesTest, ReleasingASlotResetsItWithoutSwitchingOffTheOthers) {
    ScreenRippleHelper& first = Helper({5.0F, 2.5F, 0.0F});
    Helper();
    Step();
    first.GetGameObject().SetActive(false);
    EXPECT_TRUE(ripples->Enabled());
    EXPECT_FLOAT_EQ(ripples->Intensity.x, 0.0F);
    EXPECT_FLOAT_EQ(ripples->Distance.x, 0.0F);
    EXPECT_FLOAT_EQ(ripples->RippleNum.x, 0.0F);
    // A released slot falls back to a width of 0.1, not to the 0.3 that a slot shows before its
    // first use.
    EXPECT_FLOAT_EQ(ripples->Width.x, 0.1F);
    EXPECT_FLOAT_EQ(ripples->StartX.x, 0.0F);
    EXPECT_FLOAT_EQ(ripples->Intensity.y, 3.0F);
    EXPECT_EQ(ripples->SlotHelper(0), nullptr);

    // Slot 1 was the last one in use, so releasing it is what turns the effect off.
    helpers[1]->GetGameObject().SetActive(false);
    EXPECT_FALSE(ripples->Enabled());
}

TEST_F(ScreenRipplesTest, ValuesOutOfRangeSwitchOffOnlyTheirOwnSlot) {
    Helper();
    Helper();
    Step();
    // Slot 1 is written directly with no step in between, so what is read back is the effect of
    // that call. Distance must lie strictly between 0 and 10, hence 10 fails and 9.99 passes; the
    // other three must be above 0.
    const struct {
        float rippleNum, width, intensity, distance;
        bool accepted;
    } cases[] = {
        {1.0F, 0.2F, 3.0F, 0.0F, false},  {1.0F, 0.2F, 3.0F, 10.0F, false}, {1.0F, 0.2F, 3.0F, 9.99F, true},
        {1.0F, 0.0F, 3.0F, 1.0F, false},  {0.0F, 0.2F, 3.0F, 1.0F, false},  {1.0F, 0.2F, 0.0F, 1.0F, false},
        {1.0F, 0.2F, -1.0F, 1.0F, false}, {0.5F, 0.01F, 0.1F, 0.01F, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ripples->SetParam(1, 0.5F, 0.5F, c.rippleNum, c.width, c.intensity, c.distance, 0.0F),
                  c.accepted)
            << c.distance;
        EXPECT_TRUE(ripples->Enabled()) << "slot 0 still holds accepted values";
        EXPECT_FLOAT_EQ(ripples->Intensity.x, 3.0F);
        // Refusal is visible in the slot itself: its intensity is zeroed, so values accepted
        // earlier do not linger.
        if (!c.accepted) {
            EXPECT_FLOAT_EQ(ripples->Intensity.y, 0.0F) << c.distance;
        }
    }
    // Slot 0 refused too: nothing holds accepted values any more.
    EXPECT_FALSE(ripples->SetParam(0, 0.5F, 0.5F, 1.0F, 0.2F, 3.0F, 10.0F, 0.0F));
    EXPECT_FALSE(ripples->SetParam(1, 0.5F, 0.5F, 1.0F, 0.2F, 3.0F, 10.0F, 0.0F));
    EXPECT_FALSE(ripples->Enabled());
    EXPECT_TRUE(ripples->SetParam(1, 0.5F, 0.5F, 1.0F, 0.2F, 3.0F, 5.0F, 0.0F));
    EXPECT_TRUE(ripples->Enabled());
}

TEST_F(ScreenRipplesTest, TheHelperKeepsItsFieldsWithinRangeAndFollowsItsObjectWhenAsked) {
    ScreenRippleHelper& helper = Helper();
    helper.Distance = -2.0F;
    helper.Intensity = -1.0F;
    helper.Width = 0.0F;
    helper.RippleNum = 0.0F;
    Step();
    EXPECT_FLOAT_EQ(helper.Distance, 0.0F);
    EXPECT_FLOAT_EQ(helper.Intensity, 0.0F);
    EXPECT_FLOAT_EQ(helper.Width, 0.001F);
    EXPECT_FLOAT_EQ(helper.RippleNum, 0.01F);

    // A Distance or Intensity of 0 would be refused by the effect, so both are restored. The
    // clamped Width and RippleNum are still above 0 and can stay as they are.
    helper.Distance = 1.0F;
    helper.Intensity = 3.0F;
    helper.GetGameObject().GetComponent<engine::ui::Transform>()->position = {-5.0F, 0.0F, 0.0F};
    Step();
    EXPECT_FLOAT_EQ(ripples->StartX.x, 0.5F);  // where it was when enabled
    helper.NeedUpdatePos = true;
    Step();
    // x = -5 lies 5 units from the left edge of a 20-unit view: 5 / 20 = 0.25.
    EXPECT_FLOAT_EQ(ripples->StartX.x, 0.25F);
}

TEST_F(ScreenRipplesTest, WithoutSupportOrShaderTheFramePassesThrough) {
    engine::RenderTexture source{"frame", std::nullopt};
    engine::RenderTexture destination;
    ripples->OnRenderImage(source, destination);
    EXPECT_EQ(destination.content, "frame");
    EXPECT_FALSE(destination.drawnThrough.has_value());

    ripples->Shader = std::make_shared<engine::Shader>(engine::Shader{"Hidden/ScreenRipples", false});
    ripples->OnRenderImage(source, destination);
    EXPECT_FALSE(destination.drawnThrough.has_value()) << "an unsupported shader";
    EXPECT_EQ(ripples->_Material(), nullptr);
}

TEST_F(ScreenRipplesTest, TheFrameIsDrawnThroughTheMaterialWithTheSlotValues) {
    ripples->Shader = std::make_shared<engine::Shader>(engine::Shader{"Hidden/ScreenRipples", true});
    Helper({5.0F, 2.5F, 0.0F});
    Step();
    engine::RenderTexture source{"frame", std::nullopt};
    engine::RenderTexture destination;
    ripples->OnRenderImage(source, destination);
    ASSERT_TRUE(destination.drawnThrough.has_value());
    const engine::Material& material = *destination.drawnThrough;
    EXPECT_TRUE(material.hideAndDontSave);
    EXPECT_EQ(material.GetShader()->name, "Hidden/ScreenRipples");
    EXPECT_EQ(material.GetVector("_StartX"), (engine::Vector4{0.75F, 0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(material.GetVector("_Width"), (engine::Vector4{0.2F, 0.3F, 0.3F, 0.3F}));
    EXPECT_EQ(material.GetVector("_RippleNum"), (engine::Vector4{1.0F, 1.0F, 1.0F, 1.0F}));
    for (const char* name : {"_Distance", "_Offset", "_Intensity", "_StartY"}) {
        EXPECT_TRUE(material.GetVector(name).has_value()) << name;
    }
    EXPECT_EQ(material.GetFloat("_Scale"), 1.0F);
    EXPECT_EQ(ripples->_Material(), ripples->_Material());  // made once
}

TEST_F(ScreenRipplesTest, ADeviceWithoutPostEffectsNeverAcceptsValues) {
    Engine().GetGraphics().supportsImageEffects = false;
    // The fixture's effect started while the device still had support, so a second one is added
    // after the flag is cleared. Its values would be accepted elsewhere; the refusal comes from
    // the device alone.
    engine::GameObject& other = Engine().CreateObject("OtherCamera");
    auto& effect = other.AddComponent<ScreenRipples>();
    Step();
    EXPECT_FALSE(effect.IsSupported());
    EXPECT_FALSE(effect.SetParam(0, 0.5F, 0.5F, 1.0F, 0.2F, 3.0F, 1.0F, 0.0F));
    EXPECT_FLOAT_EQ(effect.Distance.x, 0.0F);
}

}  // namespace
}  // namespace bingo
