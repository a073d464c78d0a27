/*
 * Fades a graphic's tint: CrossFadeColor sets up the start and end colours, and OnUpdate moves
 * between them each frame.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Recorded before the alpha is replaced below, so it keeps the target as requested.
    lastCrossFade_ = CrossFade{target, duration, ignoreTimeScale, useAlpha};
    ++crossFadeCount_;
    if (!useAlpha) target.a = tint_.a;
    // Also keeps OnUpdate from dividing by a zero duration.
    if (duration <= 0.0F) {
        tint_ = target;
        fading_ = false;
        return;
    }
    // Starting from the current tint lets a new fade take over a running one without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0.0F;
    fading_ = true;
}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::OnUpdate() {
    if (!fading_ || !lastCrossFade_) return;
    const FrameTime& time = GetEngine().Time();
    fadeElapsed_ +=
        static_cast<float>(lastCrossFade_->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    const float duration = lastCrossFade_->duration;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / duration);
    if (fadeElapsed_ >= duration) fading_ = false;
}

}  // namespace engine::ui
