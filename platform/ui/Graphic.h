#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class RectTransform;

// Something drawn on a canvas: a colour, a tint that selectables fade, and the rectangle that takes
// pointer events.
class Graphic : public Component {
public:
    // One request to fade the tint, as it was made.
    struct CrossFade {
        Color target;
        float duration = 0.0F;
        bool ignoreTimeScale = false;
        bool useAlpha = false;
    };

    Color color = Color::White();
    bool raycastTarget = true;

    // The tint on top of `color`; the drawn colour is their product.
    Color Tint() const { return tint_; }
    Color DrawnColor() const { return color * tint_; }
    // Fades the tint to `target` over `duration` seconds (at once for 0 or less); without `useAlpha`
    // the tint's alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    const std::optional<CrossFade>& LastCrossFade() const { return lastCrossFade_; }
    int CrossFadeCount() const { return crossFadeCount_; }

    RectTransform* GetRectTransform() const;
    // Whether a pointer at `screenPoint` lands on this graphic.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    void OnUpdate() override;

private:
    Color tint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0.0F;
    std::optional<CrossFade> lastCrossFade_;
    int crossFadeCount_ = 0;
    bool fading_ = false;
};

}  // namespace engine::ui
