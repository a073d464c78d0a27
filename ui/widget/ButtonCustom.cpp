/*
 * Fades a button's graphics, scales it while pressed and reports its clicks. Creation snapshots
 * the graphics and the resting scale and attaches the standard click listeners. Pointer handlers
 * then only set the press state and start a routine, which advances one shared timer frame by
 * frame and turns it into a scale. State changes take a separate path, picking a tint and fading
 * the snapshot and the followers towards it.
 */
#include "ui/widget/ButtonCustom.h"

#include <algorithm>

#include "hub/Analytics.h"
#include "hub/GameBridge.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace bingo {

namespace {

constexpr int kMaximumPathAncestors = 10;

// Depth first, an object's own graphics before those of its children.
void CollectGraphics(const engine::GameObject& object, std::vector<engine::Weak<engine::ui::Graphic>>& into) {
    for (engine::ui::Graphic* graphic : object.GetComponents<engine::ui::Graphic>())
        into.emplace_back(graphic);
    for (const engine::GameObject* child : object.Children()) CollectGraphics(*child, into);
}

bool EndsThePath(const std::string& name) { return name.starts_with("view_") || name.starts_with("window_"); }

}  // namespace

// The clamp matters because the timer overshoots 1 or drops below 0 on its last step; the scale
// still lands exactly on its end value. Halfway, 0.5 gives 0.75.
float ButtonCustom::Curve(float t) {
    const float k = std::clamp(t, 0.0F, 1.0F);
    return 2.0F * k - k * k;
}

void ButtonCustom::OnCreate() {
    Button::OnCreate();
    SetDefaultInfo();
    SetTransition(Transition::ColorTint);
    AttachStandardListeners();
}

void ButtonCustom::OnEnable() {
    Button::OnEnable();
    if (!eventOnAppear.empty()) analytics::TrackUIClick(eventOnAppear);
}

// Takes a snapshot: graphics added later don't fade until this runs again. Run it with the button
// at rest, because the current scale becomes the size that releases return to.
void ButtonCustom::SetDefaultInfo() {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    if (useFade) {
        childrenGraphics.clear();
        if (includeChildren) {
            CollectGraphics(GetGameObject(), childrenGraphics);
        } else if (auto* own = GetGameObject().GetComponent<engine::ui::Graphic>()) {
            childrenGraphics.emplace_back(own);
        }
    }
    if (useScale) {
        if (const auto* rect = ScaledObject().GetComponent<engine::ui::RectTransform>())
            beginSize = rect->localScale;
    }
}

// Sets `tracksClicks_` afresh, so it must follow an emptied `onClick`; otherwise the sound and
// trace listeners would be attached twice.
void ButtonCustom::AttachStandardListeners() {
    tracksClicks_ = !eventOnClick.empty();
    if (tracksClicks_) onClick.AddListener([this] { SendUIClickOnClick(); });
    onClick.AddListener([this] { PlaySoundOnClick(); });
    onClick.AddListener([this] { TraceButtonClick(); });
}

// Drops callers' listeners too, but keeps the button's own sound and reporting.
void ButtonCustom::RemoveAllListeners() {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    onClick.RemoveAllListeners();
    AttachStandardListeners();
}

void ButtonCustom::OnClickRegTrack(const std::string& track) {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    eventOnClick = track;
    // The attached listener reads `eventOnClick` at click time, so replacing one name with another
    // needs no second listener, which would report each click twice.
    if (eventOnClick.empty() || tracksClicks_) return;
    tracksClicks_ = true;
    onClick.AddListener([this] { SendUIClickOnClick(); });
}

void ButtonCustom::SendUIClickOnClick() {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    analytics::TrackUIClick(eventOnClick);
}

void ButtonCustom::PlaySoundOnClick() {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    GameBridge::PlayDefaultBtnSound(playDefaultBtnSound, soundOnClick);
}

void ButtonCustom::TraceButtonClick() {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    // Built on the first click and then kept, so later renaming or reparenting doesn't change the
    // reported name. A name set beforehand is used as it is.
    if (mBtnClickEventName.empty()) {
        const engine::GameObject* current = &GetGameObject();
        std::string path = current->Name();
        // The test looks at the name already added, so the view or window itself is included: "ok"
        // in "panel" in "view_shop" gives "view_shop/panel/ok". At most ten ancestors are
        // prepended.
        for (int added = 0;
             added < kMaximumPathAncestors && !EndsThePath(current->Name()) && current->Parent() != nullptr;
             ++added) {
            current = current->Parent();
            path = current->Name() + "/" + path;
        }
        mBtnClickEventName = std::move(path);
    }
    analytics::TrackButtonClick(mBtnClickEventName);
}

void ButtonCustom::SetColor(engine::ui::Color targetColor, float fadeDuration) {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    for (const auto* graphics : {&childrenGraphics, &followFadeGraphics}) {
        for (const auto& graphic : *graphics) {
            if (engine::ui::Graphic* target = graphic.Get())
                target->CrossFadeColor(targetColor, fadeDuration, true, true);
        }
    }
}

// Both the resting scale and the animation go through here, so they refer to the same object.
engine::GameObject& ButtonCustom::ScaledObject() const {
    engine::GameObject* parent = customScaleParent.Get();
    return parent != nullptr ? *parent : GetGameObject();
}

void ButtonCustom::SetScale(engine::ui::Vector3 scale) {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    if (auto* rect = ScaledObject().GetComponent<engine::ui::RectTransform>()) rect->localScale = scale;
}

void ButtonCustom::DoStateTransition(SelectionState state, bool /*instant*/) {
    if (!GetGameObject().ActiveInHierarchy() || !useFade) return;
    engine::ui::Color color = TintOf(state);
    // The custom colours stand in for the highlighted and the pressed tint.
    if (useCustomColor && state == SelectionState::Highlighted) color = customHighlightedColor;
    if (useCustomColor && state == SelectionState::Pressed) color = customColor;
    // Always a fade: the instant flag is not honoured, as the look has always been.
    SetColor(color * colors.colorMultiplier, useCustomDuration ? customDuration : colors.fadeDuration);
}

void ButtonCustom::InstantClearState() {
    Button::InstantClearState();
    if (useFade)
        SetColor(engine::ui::Color::White(), useCustomDuration ? customDuration : colors.fadeDuration);
    if (useScale) SetScale(beginSize);
    btnState = kIdle;
}

bool ButtonCustom::Accepts(const engine::ui::PointerEventData& eventData) const {
    return eventData.button == engine::ui::PointerEventData::InputButton::Left && IsActive() &&
           IsInteractable();
}

void ButtonCustom::OnPointerDown(engine::ui::PointerEventData& eventData) {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    Button::OnPointerDown(eventData);
    if (!Accepts(eventData)) return;
    if (useScale) {
        btnState = kPressing;
        isPointerDown = true;
        timer = 0.0F;
        // One press animation at a time: a second routine would advance the same timer twice a frame.
        StopRoutine(scaling_);
        scaling_ = StartRoutine(UpdateScale());
    }
    onPointerDown.Invoke();
}

void ButtonCustom::OnPointerUp(engine::ui::PointerEventData& eventData) {
    BINGO_MAIN_THREAD_ONLY("ButtonCustom");
    Button::OnPointerUp(eventData);
    if (!Accepts(eventData)) return;
    if (useScale) {
        btnState = kReleasing;
        isPointerDown = false;
    }
    onPointerUp.Invoke();
}

// Press and release share `timer`, up towards 1 and down towards 0, so a release at 0.4 shrinks
// back from there without a jump. With a duration of 0.1 s, a 0.02 s frame moves it by 0.2.
engine::Routine ButtonCustom::UpdateScale() {
    while (true) {
        // A duration of 0 or less jumps to the end of the press or release rather than divide by it.
        const float d = duration();
        const float dt = static_cast<float>(GetEngine().Time().unscaledDeltaTime);
        if (btnState == kPressing) {
            timer = d > 0.0F ? timer + dt / d : 1.0F;
            ApplyScale();
            if (d <= 0.0F || timer > 1.0F) {
                if (isAutoUp) {
                    engine::ui::PointerEventData release(engine::ui::EventSystem::Current());
                    // An accepted release switches the state to `kReleasing` and also reaches the
                    // `onPointerUp` listeners.
                    OnPointerUp(release);
                } else {
                    btnState = kIdle;
                }
            }
        } else if (btnState == kReleasing) {
            timer = d > 0.0F ? timer - dt / d : 0.0F;
            ApplyScale();
            // The routine ends on the next pass, once idle with the pointer up. While the pointer
            // is still held after a finished press, it keeps waiting for the release.
            if (d <= 0.0F || timer < 0.0F) btnState = kIdle;
        } else if (!isPointerDown) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ButtonCustom::ApplyScale() {
    const float s = size();
    // A factor of 1 leaves the object's scale untouched.
    if (s == 1.0F) return;
    const float k = Curve(timer);
    // With a resting scale of 1, a factor of 0.9 and the timer at 0.5, the eased 0.75 gives 0.925.
    SetScale(beginSize + (beginSize * s - beginSize) * k);
}

}  // namespace bingo
