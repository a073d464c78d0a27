/*
 * Drives a button through presses, releases, clicks and template loading, and checks colour fades,
 * scale, event counts and log lines. The fixture builds the button on an inactive object, lets the
 * test set its fields and then activates it. Presses call the pointer handlers directly and the
 * tests step the engine by hand, so an expected timer or scale follows from the frames stepped.
 * Log lines gather in one list for the whole test, so counts add up from click to click.
 */
#include <gtest/gtest.h>

#include "core/BLog.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateError.h"
#include "startup/GameModuleMain.h"
#include "tests/support/EngineFixture.h"
#include "ui/ShellComponentTypes.h"
#include "ui/widget/ButtonCustom.h"

namespace bingo {
namespace {

using engine::ui::PointerEventData;

class ButtonCustomTest : public testing::EngineFixture {
protected:
    ButtonCustomTest() {
        GameModuleMain::ResetForTesting();
        BLog::ResetForTesting();
        // The callback captures this and writes to logs, so it must not outlive the fixture. The
        // destructor body resets the log while logs still exists, as members are destroyed after
        // it.
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs.push_back(text); });
    }
    ~ButtonCustomTest() override { BLog::ResetForTesting(); }

    // A button object with an image and a child image, the button added last as a template would.
    ButtonCustom& MakeButton(const char* name, engine::GameObject* parent = nullptr,
                             const std::function<void(ButtonCustom&)>& configure = {}) {
        engine::GameObject& object = Engine().CreateObject(name);
        // Inactive while it is built, so that whatever the button does on activation sees the
        // finished children and the fields set by configure, not the defaults.
        object.SetActive(false);
        if (parent != nullptr) object.SetParent(parent);
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Image>();
        engine::GameObject& icon = Engine().CreateObject(std::string(name) + "_icon");
        icon.SetParent(&object);
        icon.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<ButtonCustom>();
        if (configure) configure(button);
        object.SetActive(true);
        return button;
    }
    static PointerEventData Pointer(
        PointerEventData::InputButton which = PointerEventData::InputButton::Left) {
        PointerEventData data(engine::ui::EventSystem::Current());
        data.button = which;
        return data;
    }
    static float ScaleOf(const ButtonCustom& button) {
        return button.GetGameObject().GetComponent<engine::ui::RectTransform>()->localScale.x;
    }
    // Counts matching lines, not matches: a line that holds the fragment twice adds one.
    int Count(const std::string& fragment) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }

    std::vector<std::string> logs;
};

TEST_F(ButtonCustomTest, EveryStateChangeFadesAllItsGraphicsAndFollowers) {
    engine::GameObject& follower = Engine().CreateObject("follower");
    auto& followerImage = follower.AddComponent<engine::ui::Image>();
    ButtonCustom& button = MakeButton("btnPlay", nullptr, [&](ButtonCustom& b) {
        b.followFadeGraphics.emplace_back(&followerImage);
        b.colors.fadeDuration = 0.25F;
        b.defaultDuration = 0.5F;  // the press duration; fades take the colour block's
    });
    // The button's own image and its icon child. The follower sits outside this hierarchy and is
    // checked apart.
    ASSERT_EQ(button.childrenGraphics.size(), 2U);
    PointerEventData down = Pointer();
    button.OnPointerDown(down);
    for (const auto& graphic : button.childrenGraphics) {
        ASSERT_TRUE(graphic.Get()->LastCrossFade().has_value());
        EXPECT_EQ(graphic.Get()->LastCrossFade()->target, button.colors.pressedColor);
        EXPECT_EQ(graphic.Get()->LastCrossFade()->duration, 0.25F);
        EXPECT_TRUE(graphic.Get()->LastCrossFade()->ignoreTimeScale);
        EXPECT_TRUE(graphic.Get()->LastCrossFade()->useAlpha);
    }
    EXPECT_EQ(followerImage.LastCrossFade()->target, button.colors.pressedColor);

    // Custom colours and duration.
    button.useCustomColor = true;
    button.useCustomDuration = true;
    button.customDuration = 0.05F;
    // The colour block's multiplier applies to the custom colour too, so the target becomes half
    // of customColor.
    button.colors.colorMultiplier = 0.5F;
    PointerEventData again = Pointer();
    button.OnPointerDown(again);
    EXPECT_EQ(followerImage.LastCrossFade()->target, button.customColor * 0.5F);
    EXPECT_EQ(followerImage.LastCrossFade()->duration, 0.05F);
    // Frame by frame the tint reaches the target in real time.
    StepFrames(5, 0.02);
    const engine::ui::Color tint = followerImage.Tint();
    const engine::ui::Color target = button.customColor * 0.5F;
    for (const auto& [got, want] :
         {std::pair{tint.r, target.r}, {tint.g, target.g}, {tint.b, target.b}, {tint.a, target.a}})
        EXPECT_NEAR(got, want, 1e-5);
}

// The routine runs on while the pointer is held, so btnState and IsScaling differ: the state
// returns to idle when a movement ends, the routine ends after the release.
TEST_F(ButtonCustomTest, APressShrinksFrameByFrameAndTheReleaseSpringsBack) {
    ButtonCustom& button = MakeButton("btnScale", nullptr, [](ButtonCustom& b) { b.useScale = true; });
    int downs = 0;
    int ups = 0;
    button.onPointerDown.AddListener([&] { ++downs; });
    button.onPointerUp.AddListener([&] { ++ups; });
    PointerEventData down = Pointer();
    button.OnPointerDown(down);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(button.btnState, ButtonCustom::kPressing);
    // 0.1 s of press: half-way in time is 0.75 of the way in scale (2t - t^2).
    Engine().Step(0.05);
    EXPECT_NEAR(button.timer, 0.5F, 1e-4);
    // With an end scale of 0.9 the whole way is 0.1, and the curve gives 2 * 0.5 - 0.25 = 0.75 of
    // it: 1 - 0.075 = 0.925.
    EXPECT_NEAR(ScaleOf(button), 1.0F - 0.1F * 0.75F, 1e-4);
    StepFrames(3, 0.05);
    EXPECT_EQ(button.btnState, ButtonCustom::kIdle) << "held: stays shrunk";
    EXPECT_NEAR(ScaleOf(button), 0.9F, 1e-4);
    EXPECT_TRUE(button.IsScaling());

    PointerEventData up = Pointer();
    button.OnPointerUp(up);
    EXPECT_EQ(ups, 1);
    StepFrames(4, 0.05);
    EXPECT_EQ(button.btnState, ButtonCustom::kIdle);
    EXPECT_NEAR(ScaleOf(button), 1.0F, 1e-4);
    // The scale is back already; one more frame lets the routine itself finish.
    Step();
    EXPECT_FALSE(button.IsScaling());
}

TEST_F(ButtonCustomTest, WhatAPressDoesNotStart) {
    // Size 1: the timer moves, the scale does not.
    ButtonCustom& still = MakeButton("btnStill", nullptr, [](ButtonCustom& b) {
        b.useScale = true;
        b.defaultSize = 1.0F;
    });
    PointerEventData down = Pointer();
    still.OnPointerDown(down);
    Engine().Step(0.05);
    // A timer above zero shows that the press did start the routine; the scale stays because of
    // the size, not because the press was ignored.
    EXPECT_GT(still.timer, 0.0F);
    EXPECT_EQ(ScaleOf(still), 1.0F);

    // Without scaling: the event, no routine.
    ButtonCustom& flat = MakeButton("btnFlat");
    int downs = 0;
    flat.onPointerDown.AddListener([&] { ++downs; });
    PointerEventData flatDown = Pointer();
    flat.OnPointerDown(flatDown);
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(flat.IsScaling());

    // The secondary button, or a button that is not interactable: nothing.
    ButtonCustom& other = MakeButton("btnOther", nullptr, [](ButtonCustom& b) { b.useScale = true; });
    int otherDowns = 0;
    other.onPointerDown.AddListener([&] { ++otherDowns; });
    PointerEventData right = Pointer(PointerEventData::InputButton::Right);
    // The right button is tried while the button is still interactable, the left one after it no
    // longer is, so each press has a single reason to be ignored.
    other.OnPointerDown(right);
    other.SetInteractable(false);
    PointerEventData left = Pointer();
    other.OnPointerDown(left);
    EXPECT_EQ(otherDowns, 0);
    EXPECT_FALSE(other.IsScaling());
    EXPECT_EQ(other.btnState, ButtonCustom::kIdle);
}

TEST_F(ButtonCustomTest, AutoUpReleasesByItselfAndTwoPressesRunOneAnimation) {
    ButtonCustom& button = MakeButton("btnAuto", nullptr, [](ButtonCustom& b) {
        b.useScale = true;
        b.isAutoUp = true;
    });
    int ups = 0;
    button.onPointerUp.AddListener([&] { ++ups; });
    PointerEventData down = Pointer();
    button.OnPointerDown(down);
    PointerEventData second = Pointer();
    button.OnPointerDown(second);  // a second press restarts the one animation
    StepFrames(5, 0.02);
    // Five frames of 0.02 s over a 0.1 s press give 1.0; a second routine would add its own 0.2
    // per frame.
    EXPECT_NEAR(button.timer, 5 * 0.02F / 0.1F, 1e-4) << "one routine advances the timer";
    // The timer has just reached its end; the frame after that raises the release event and moves
    // the state on.
    Engine().Step(0.02);
    EXPECT_EQ(ups, 1) << "released by itself after 0.1 s";
    EXPECT_EQ(button.btnState, ButtonCustom::kReleasing);
    PointerEventData up = Pointer();
    button.OnPointerUp(up);
    EXPECT_EQ(ups, 2) << "the real release raises it again";
}

// Elapsed time over a duration of zero can be 0 / 0, which is NaN in floating point and would
// spread into the scale.
TEST_F(ButtonCustomTest, AZeroDurationJumpsToTheEndsInsteadOfDividingByZero) {
    ButtonCustom& button = MakeButton("btnZero", nullptr, [](ButtonCustom& b) {
        b.useScale = true;
        b.useCustomDuration = true;
        b.customDuration = 0.0F;
    });
    PointerEventData down = Pointer();
    button.OnPointerDown(down);
    // No frame has been stepped yet: the press itself has already put the scale at its end.
    EXPECT_NEAR(ScaleOf(button), 0.9F, 1e-5);
    PointerEventData up = Pointer();
    button.OnPointerUp(up);
    Engine().Step(0.0);
    EXPECT_EQ(ScaleOf(button), 1.0F);
    EXPECT_EQ(button.btnState, ButtonCustom::kIdle);
}

TEST_F(ButtonCustomTest, ClicksAreTrackedUnderTheEventNameAndTheHierarchyPath) {
    engine::GameObject& view = Engine().CreateObject("view_lobby");
    engine::GameObject& panel = Engine().CreateObject("panel");
    panel.SetParent(&view);
    ButtonCustom& inView = MakeButton("btnShop", &panel, [](ButtonCustom& b) {
        b.eventOnClick = "shop_click";
        b.soundOnClick = "click_soft";
    });
    inView.Click();
    inView.Click();
    EXPECT_EQ(Count("view_lobby/panel/btnShop"), 2);
    EXPECT_EQ(Count("shop_click"), 2);
    EXPECT_EQ(Count("typeName:Game.GameEntry funcName:PlayDefaultBtnSound"), 2);

    ButtonCustom& window = MakeButton("window_settings");
    window.Click();
    EXPECT_EQ(window.mBtnClickEventName, "window_settings");

    // Twelve levels with no view or window above: the name and its ten nearest ancestors.
    engine::GameObject* parent = nullptr;
    // Builds the chain n0 to n11, each object the child of the one before; parent ends at n11, the
    // button's nearest ancestor.
    for (int level = 0; level < 12; ++level) {
        engine::GameObject& object = Engine().CreateObject("n" + std::to_string(level));
        if (parent != nullptr) object.SetParent(parent);
        parent = &object;
    }
    ButtonCustom& deep = MakeButton("btnDeep", parent);
    deep.Click();
    // Ten ancestors counted upwards from n11 end at n2, so n0 and n1 are dropped: eleven names
    // with the button's own.
    EXPECT_EQ(deep.mBtnClickEventName, "n2/n3/n4/n5/n6/n7/n8/n9/n10/n11/btnDeep");

    // Registered later: tracked from then on, once per click.
    ButtonCustom& late = MakeButton("btnLate", &view);
    late.Click();
    EXPECT_EQ(Count("late_click"), 0);
    late.OnClickRegTrack("late_click");
    // Registering the same name again must not add a second listener, or the next click would
    // count twice.
    late.OnClickRegTrack("late_click");
    late.Click();
    EXPECT_EQ(Count("late_click"), 1);
    late.RemoveAllListeners();
    late.Click();
    // From 1 to 2 is one line for this click: clearing the listeners neither loses the tracking
    // nor doubles it.
    EXPECT_EQ(Count("late_click"), 2) << "the standard listeners come back, once each";
}

// Curve is static, so no engine or fixture is needed. The input is clamped to 0 to 1: the bare
// formula 2t - t^2 would give -3 at -1 and 0 at 2, throwing a finished movement back to its start.
TEST(ButtonCustomCurveTest, EasesAndClamps) {
    const std::pair<float, float> cases[] = {
        {-1.0F, 0.0F}, {0.0F, 0.0F}, {0.5F, 0.75F}, {1.0F, 1.0F}, {2.0F, 1.0F}};
    for (const auto& [t, k] : cases) EXPECT_FLOAT_EQ(ButtonCustom::Curve(t), k) << t;
}

}  // namespace
}  // namespace bingo

namespace bingo {
namespace {

TEST_F(ButtonCustomTest, ATemplateThatNamesTheCustomButtonGetsItWithItsFields) {
    const auto document = nlohmann::json::parse(R"({
        "name": "view_sample",
        "children": [
            {"name": "scaled"},
            {"name": "glow", "components": [{"type": "Image"}]},
            {"name": "btnOk", "components": [
                {"type": "Image"},
                {"type": "ButtonCustom", "eventOnClick": "ok_click", "soundOnClick": "ding", "useScale": true,
                 "customSize": 0.8, "useCustomSize": true, "customColor": [0.5, 0.5, 0.5],
                 "customScaleParent": "scaled", "followFadeGraphics": ["glow"]}]}
        ]})");
    const auto view = engine::ui::Template::Parse(document, "view_sample", ShellComponentTypes::Get());
    engine::GameObject& root = view->Instantiate(nullptr);
    auto* button = root.FindChild("btnOk")->GetComponent<ButtonCustom>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->eventOnClick, "ok_click");
    EXPECT_EQ(button->soundOnClick, "ding");
    EXPECT_FLOAT_EQ(button->size(), 0.8F);
    // Three numbers in the document make an opaque colour: alpha is filled in as 1.
    EXPECT_EQ(button->customColor, (engine::ui::Color{0.5F, 0.5F, 0.5F, 1.0F}));
    // The names in the document refer to siblings of btnOk, so they are resolved within the whole
    // instance, not below the button.
    EXPECT_EQ(button->customScaleParent.Get(), root.FindChild("scaled"));
    ASSERT_EQ(button->followFadeGraphics.size(), 1U);
    EXPECT_EQ(button->followFadeGraphics[0].Get(), root.FindChild("glow")->GetComponent<engine::ui::Image>());
    // btnOk has no children, so this is its own image alone; glow counts as a follower.
    EXPECT_EQ(button->childrenGraphics.size(), 1U);

    const auto bad =
        nlohmann::json::parse(R"({"name": "v", "components": [{"type": "ButtonCustom", "useScale": 3}]})");
    // A number where a boolean belongs is refused while parsing, before any object is made.
    EXPECT_THROW(engine::ui::Template::Parse(bad, "v", ShellComponentTypes::Get()),
                 engine::ui::TemplateError);
}

}  // namespace
}  // namespace bingo
