/*
 * Measures the screen's aspect ratio, decides between phone and tablet layout, and derives the
 * canvas scaling, camera view and safe-area offset from that. `OnCreate` drives the sequence, and
 * `SetResolution` can be run again later to switch layout. Results live in static state shared by
 * the whole process, so the static getters work without an instance. The remaining methods cast
 * rays into the UI and announce global mouse presses.
 */
#include "ui/screen/ViewportAdjuster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BLog.h"
#include "core/InvariantText.h"
#include "hub/GameBridge.h"
#include "hub/IntEventSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace bingo {

namespace {

constexpr double kDegreesPerRadian = 57.29578;
constexpr float kDesignUnitsPerWorldUnit = 100.0F;

}  // namespace

// The defaults describe an unscaled design layout, so readers that come before the first
// `OnCreate` get a ratio of 1 and no offset. Apart from the weak `inst`, the values outlive the
// component that wrote them.
struct ViewportAdjuster::Statics {
    engine::Weak<ViewportAdjuster> inst;
    bool isPad = false;
    bool isAndroidPad = false;
    engine::Vector2 modifiedDesignResolution{kDesignWidth, kDesignHeight};
    engine::Vector2 modifiedResolutionRatio{1.0F, 1.0F};
    float safeAreaOffest = 0.0F;
    engine::Vector2 designResolution{kDesignWidth, kDesignHeight};
};

ViewportAdjuster::Statics& ViewportAdjuster::State() {
    static Statics statics;
    return statics;
}

ViewportAdjuster* ViewportAdjuster::Inst() {
    BINGO_MAIN_THREAD_ONLY("ViewportAdjuster");
    return State().inst.Get();
}
bool ViewportAdjuster::IsPad() { return State().isPad; }
bool ViewportAdjuster::IsAndroidPad() { return State().isAndroidPad; }
engine::Vector2 ViewportAdjuster::ModifiedDesignResolution() { return State().modifiedDesignResolution; }
engine::Vector2 ViewportAdjuster::ModifiedResolutionRatio() { return State().modifiedResolutionRatio; }
float ViewportAdjuster::SafeAreaOffest() { return State().safeAreaOffest; }
engine::Vector2 ViewportAdjuster::DesignResolution() { return State().designResolution; }

// The order matters: `DecideIsPad` reads `realRate`, and `SetResolution` needs the pad flag, the
// camera and the scaler found before it.
void ViewportAdjuster::OnCreate() {
    Statics& statics = State();
    statics.inst = this;
    engine::GameObject* camera = GetEngine().FindObject("UICamera");
    MainCamera = camera != nullptr ? camera->GetComponent<engine::ui::Camera>() : nullptr;
    UIRoot = &GetGameObject();
    statics.designResolution = {kDesignWidth, kDesignHeight};
    canvasScaler = GetGameObject().GetComponent<engine::ui::CanvasScaler>();
    const engine::Screen& screen = GetEngine().GetScreen();
    if (screen.width > 0 && screen.height > 0) {
        realRate = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    } else {
        // A headless or minimised start: lay out for the design screen rather than divide by zero.
        BLog::Warning("ViewportAdjuster: screen size " + std::to_string(screen.width) + " x " +
                      std::to_string(screen.height) + " unknown, laid out for the design resolution");
        realRate = kDesignWidth / kDesignHeight;
    }
    DecideIsPad();
    SetResolution(statics.isPad);
}

// The first matching test wins, and the aspect ratio comes first on every platform. The Android
// test estimates the physical height: 1600 pixels at 320 dpi are 5 inches, which is then compared
// with `kTabletHeightInches`.
void ViewportAdjuster::DecideIsPad() {
    Statics& statics = State();
    const engine::Screen& screen = GetEngine().GetScreen();
    const std::string& platform = GetEngine().GetApplication().platform;
    if (static_cast<double>(realRate) <= kTabletRateLimit) {
        BLog::LogFormat("Set is pad for: realRate {0} = {1} / {2} <= {3}", realRate, screen.width,
                        screen.height, static_cast<float>(kTabletRateLimit));
        statics.isPad = true;
    } else if (platform == "Android" && screen.dpi > 0.0F &&
               static_cast<float>(screen.height) / screen.dpi >= kTabletHeightInches) {
        // An unknown dpi (0) says nothing about the size.
        BLog::LogFormat("Set is pad, height: {0}, dpi: {1}", screen.height, screen.dpi);
        statics.isPad = true;
        statics.isAndroidPad = true;
    } else if (platform == "iOS") {
        statics.isPad = IsIOSPad();
        statics.isAndroidPad = false;
    }
}

void ViewportAdjuster::SetResolution(bool isPad) {
    BINGO_MAIN_THREAD_ONLY("ViewportAdjuster");
    Statics& statics = State();
    statics.isPad = isPad;
    // Each layout starts from the phone design, so leaving the tablet layout really leaves it.
    statics.designResolution = {kDesignWidth, kDesignHeight};
    // 0 fits the design width and 1 the design height. A screen narrower than the design fits the
    // width, so the extra room appears vertically; any other fits the height.
    float match = realRate < kDesignWidth / kDesignHeight ? 0.0F : 1.0F;
    // Only a tablet wider than the limit gets the taller design. One at or below the limit keeps
    // the phone design and the match chosen above.
    if (static_cast<double>(realRate) > kTabletRateLimit && isPad) {
        statics.designResolution.y = kWideTabletDesignHeight;
        match = 1.0F;
    }
    if (engine::ui::CanvasScaler* scaler = canvasScaler.Get()) {
        scaler->referenceResolution = statics.designResolution;
        scaler->matchWidthOrHeight = match;
    }
    const float w = statics.designResolution.x;
    const float h = statics.designResolution.y;
    const float r = realRate;
    // The design area as it really appears, with the screen's own ratio. As `match` is 0 or 1, one
    // term of each sum vanishes. For an imagined 1000 x 500 design, r = 2.5 fits the height and
    // gives 1250 x 500, while r = 1.6 fits the width and gives 1000 x 625.
    statics.modifiedDesignResolution = {(1.0F - match) * w + match * h * r,
                                        match * h + (1.0F - match) * w / r};
    // Measured against the phone design even when the tablet height is in use.
    statics.modifiedResolutionRatio = {statics.modifiedDesignResolution.x / kDesignWidth,
                                       statics.modifiedDesignResolution.y / kDesignHeight};
    if (engine::ui::Camera* camera = MainCamera.Get()) {
        // Half the visible height in world units: a modified height of 750 gives 750 / 200 = 3.75.
        // The field of view below is the angle that shows the same height at a distance of 100
        // world units, here about 4.3 degrees.
        camera->orthographicSize = statics.modifiedDesignResolution.y / (2.0F * kDesignUnitsPerWorldUnit);
        camera->fieldOfView = static_cast<float>(
            2.0 * std::atan(camera->orthographicSize / kDesignUnitsPerWorldUnit) * kDegreesPerRadian);
    }
    const engine::Screen& screen = GetEngine().GetScreen();
    // The share of the width outside the safe area, both sides together, in design units. A 2000
    // pixel screen with a 1900 pixel safe area and a modified width of 1250 gives 0.05 * 1250 =
    // 62.5.
    statics.safeAreaOffest = screen.width > 0
                                 ? (static_cast<float>(screen.width) - screen.safeArea.width) /
                                       static_cast<float>(screen.width) * statics.modifiedDesignResolution.x
                                 : 0.0F;
}

void ViewportAdjuster::DebugSetIsPad(bool isPad) {
    BINGO_MAIN_THREAD_ONLY("ViewportAdjuster");
    BLog::Log("set is pad for debug");
    // Recomputes the layout with the `realRate` measured at creation; without a live instance only
    // the log line is written.
    if (ViewportAdjuster* inst = Inst()) inst->SetResolution(isPad);
}

bool ViewportAdjuster::IsIOSPad() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return false;
    const std::string model =
        InvariantText::ToLower(InvariantText::Trim(engine->GetApplication().deviceModel));
    // Trimming and lower-casing come first, so a model such as "iPad8,1" matches, while "iPhone"
    // differs at the third letter.
    return model.starts_with("ipa");
}

// The larger axis ratio, so that a design-sized background scaled evenly covers both: {1.25, 1}
// gives 1.25.
float ViewportAdjuster::GetMaxBgRatio() {
    const engine::Vector2 ratio = State().modifiedResolutionRatio;
    return std::max(ratio.x, ratio.y);
}

std::vector<engine::ui::RaycastResult> ViewportAdjuster::RayToScreenPos(engine::Vector2 screenPos) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (events == nullptr) return {};
    return events->RaycastAll(screenPos);
}

// Projects the point through the UI camera and drops its depth. No instance, camera or event
// system gives an empty result, the same as hitting nothing.
std::vector<engine::ui::RaycastResult> ViewportAdjuster::Ray(engine::ui::Vector3 worldPos) {
    ViewportAdjuster* inst = Inst();
    engine::ui::Camera* camera = inst != nullptr ? inst->MainCamera.Get() : nullptr;
    if (camera == nullptr) return {};
    const engine::ui::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    return RayToScreenPos({screen.x, screen.y});
}

// Each press goes out twice, first by number through `IntEventSystem` and then through
// `GameBridge`, so a listener on both hears it twice.
void ViewportAdjuster::OnMouseDown() {
    BINGO_MAIN_THREAD_ONLY("ViewportAdjuster");
    IntEventSystem::Send(static_cast<std::int32_t>(GameEventEnum::GlobalMouseDown));
    GameBridge::SendGameEvent(GameEventEnum::GlobalMouseDown);
}

// Replaces the whole state, including the instance reference, so `Inst` is null until another
// adjuster is created.
void ViewportAdjuster::ResetForTesting() { State() = Statics{}; }

}  // namespace bingo
