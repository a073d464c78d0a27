#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/ui/IMouseDownHandler.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/Vector3.h"

namespace engine::ui {
class Camera;
class CanvasScaler;
}  // namespace engine::ui

namespace bingo {

// Fits the interface, designed for a landscape 1920 x 1080, to the screen. On the UI root it decides
// once, when created, whether the device is a tablet, then sets the canvas scaler's reference
// resolution and match, works out the design-unit size of the whole screen, sizes the UI camera and
// measures the unsafe margin. Views read the results from its statics. A press over the root's own
// collider is the game's `GlobalMouseDown`. Main thread only.
class ViewportAdjuster final : public engine::Component, public engine::ui::IMouseDownHandler {
public:
    static constexpr float kDesignWidth = 1920.0F;
    static constexpr float kDesignHeight = 1080.0F;
    static constexpr float kWideTabletDesignHeight = 1440.0F;
    // 4:3, and a tolerance above it, compared in double precision.
    static constexpr float kTabletRate = 1.3333334F;
    static constexpr double kTabletRateLimit = static_cast<double>(kTabletRate) + 0.01;
    // The short side of a tablet, in inches.
    static constexpr float kTabletHeightInches = 3.0F;

    engine::Weak<engine::ui::Camera> MainCamera;
    engine::Weak<engine::GameObject> UIRoot;
    engine::Vector2 rateRange{kTabletRate, kDesignWidth / kDesignHeight};
    engine::Weak<engine::ui::CanvasScaler> canvasScaler;
    float realRate = kDesignWidth / kDesignHeight;

    // --- Statics --------------------------------------------------------------------------------------
    // The live adjuster, or null once its object is gone.
    static ViewportAdjuster* Inst();
    static bool IsPad();
    static bool IsAndroidPad();
    static engine::Vector2 ModifiedDesignResolution();
    static engine::Vector2 ModifiedResolutionRatio();
    static float SafeAreaOffest();
    static engine::Vector2 DesignResolution();

    // Sets `IsPad` and lays the interface out for it.
    void SetResolution(bool isPad);
    static void DebugSetIsPad(bool isPad);
    // The device model, lower-cased and trimmed, begins with "ipa" (a model shorter than three
    // characters is not one).
    static bool IsIOSPad();
    static float GetMaxBgRatio();
    // The UI elements that a ray at the screen position hits, in the event system's order; none
    // without an event system.
    static std::vector<engine::ui::RaycastResult> RayToScreenPos(engine::Vector2 screenPos);
    // The same for where the UI camera sees the world position.
    static std::vector<engine::ui::RaycastResult> Ray(engine::ui::Vector3 worldPos);

    void OnMouseDown() override;

    static void ResetForTesting();

protected:
    void OnCreate() override;

private:
    struct Statics;
    static Statics& State();
    void DecideIsPad();
};

}  // namespace bingo
