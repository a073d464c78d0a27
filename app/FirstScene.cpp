#include "app/FirstScene.h"

#include "hub/IEnumeratorTool.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/VisibleTreeMonitor.h"
#include "startup/Launcher.h"
#include "ui/ShellComponentTypes.h"
#include "ui/screen/ViewportAdjuster.h"

namespace bingo::app {

namespace {

// The design resolution of the interface: landscape, 1920 x 1080 units.
constexpr engine::Vector2 kDesignResolution{1920.0F, 1080.0F};
constexpr const char* kSplashTemplate = "scene/fakeLoading";
constexpr const char* kSplashBackgroundTemplate = "scene/bgSplash";

// A built-in template of the scene under the UI root, named as the template's root.
void AddFromTemplate(engine::Engine& engine, engine::GameObject& uiRoot, const char* name) {
    const auto made = engine::ui::Template::Load(engine.GetResources(), name, ShellComponentTypes::Get());
    made->Instantiate(&uiRoot).SetName(made->RootName());
}

engine::GameObject& BuildUIRoot(engine::Engine& engine, std::ostream& screens) {
    engine::GameObject& uiRoot = engine.CreateObject("UIRoot");
    uiRoot.KeepAcrossLoads();
    uiRoot.AddComponent<engine::ui::RectTransform>();
    uiRoot.AddComponent<engine::ui::Canvas>();
    auto& scaler = uiRoot.AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceResolution = kDesignResolution;
    scaler.matchWidthOrHeight = 1.0F;
    uiRoot.AddComponent<engine::ui::GraphicRaycaster>();
    uiRoot.AddComponent<engine::ui::VisibleTreeMonitor>().onChanged.AddListener(
        [&screens](const std::string& shown) { screens << "--- screen\n"
                                                       << shown << std::flush; });
    // The splash is part of the scene, so it shows before any resource package is ready; its
    // background lies over it until the loading screen takes over.
    AddFromTemplate(engine, uiRoot, kSplashTemplate);
    AddFromTemplate(engine, uiRoot, kSplashBackgroundTemplate);
    return uiRoot;
}

}  // namespace

void BuildFirstScene(engine::Engine& engine, std::ostream& screens) {
    engine.CreateObject("Launcher").AddComponent<Launcher>();
    // The main-thread queue must step from the first frame: the SDK's install notice reaches the
    // start-up through it.
    engine::GameObject& mainThreadQueue = engine.CreateObject("IEnumeratorTool");
    mainThreadQueue.KeepAcrossLoads();
    mainThreadQueue.AddComponent<IEnumeratorTool>();
    engine::GameObject& uiRoot = BuildUIRoot(engine, screens);
    engine::GameObject& camera = engine.CreateObject("UICamera");
    camera.KeepAcrossLoads();
    camera.AddComponent<engine::ui::Camera>();
    // Screen adaptation sizes the UI camera, so it comes after it; the collider takes presses over the root.
    uiRoot.AddComponent<engine::ui::Collider>();
    uiRoot.AddComponent<ViewportAdjuster>();
    engine::GameObject& events = engine.CreateObject("EventSystem");
    events.KeepAcrossLoads();
    events.AddComponent<engine::ui::EventSystem>();
}

}  // namespace bingo::app
