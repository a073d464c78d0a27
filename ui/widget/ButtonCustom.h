#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/Vector3.h"

namespace bingo {

// The button of the shell's views and the game module's templates: it fades the tint of all its
// graphics (and of followers set on the template) on every state change, shrinks while pressed and
// springs back on release, reports clicks to analytics under its event name and its place in the
// view hierarchy, and asks the game module to play the click sound. Main thread only.
class ButtonCustom : public engine::ui::Button {
public:
    enum : std::uint8_t { kIdle = 0, kPressing = 1, kReleasing = 2 };

    std::string eventOnAppear;
    std::string eventOnClick;
    bool playDefaultBtnSound = false;
    std::string soundOnClick;
    bool useFade = true;
    bool useScale = false;
    bool includeChildren = true;
    bool useCustomColor = false;
    engine::ui::Color customColor{0.7F, 0.7F, 0.7F, 1.0F};
    engine::ui::Color customHighlightedColor{0.9F, 0.9F, 0.9F, 1.0F};
    bool useCustomSize = false;
    float defaultSize = 0.9F;
    float customSize = 0.9F;
    bool useCustomDuration = false;
    float defaultDuration = 0.1F;
    float customDuration = 0.1F;
    engine::Weak<engine::GameObject> customScaleParent;
    std::uint8_t btnState = kIdle;
    bool isPointerDown = false;
    std::vector<engine::Weak<engine::ui::Graphic>> childrenGraphics;
    std::vector<engine::Weak<engine::ui::Graphic>> followFadeGraphics;
    bool isAutoUp = false;
    engine::ui::UIEvent<> onPointerDown;
    engine::ui::UIEvent<> onPointerUp;
    float timer = 0.0F;
    engine::ui::Vector3 beginSize{1.0F, 1.0F, 1.0F};
    std::string mBtnClickEventName;

    float duration() const { return useCustomDuration ? customDuration : defaultDuration; }
    float size() const { return useCustomSize ? customSize : defaultSize; }
    // The press easing, 2t - t^2 on 0..1, clamped outside.
    static float Curve(float t);

    void SetDefaultInfo();
    void RemoveAllListeners();
    void OnClickRegTrack(const std::string& track);
    void SendUIClickOnClick();
    void PlaySoundOnClick();
    void TraceButtonClick();
    void SetColor(engine::ui::Color targetColor, float fadeDuration);
    void SetScale(engine::ui::Vector3 scale);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // Whether the press routine is running.
    bool IsScaling() const { return scaling_.IsRunning(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void DoStateTransition(SelectionState state, bool instant) override;
    void InstantClearState() override;

private:
    engine::Routine UpdateScale();
    void ApplyScale();
    bool Accepts(const engine::ui::PointerEventData& eventData) const;
    void AttachStandardListeners();
    engine::GameObject& ScaledObject() const;

    engine::RoutineHandle scaling_;
    bool tracksClicks_ = false;  // `SendUIClickOnClick` is attached
};

}  // namespace bingo
