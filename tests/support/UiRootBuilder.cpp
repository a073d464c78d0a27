/*
 * Assembles the interface root in the given engine and returns the new object with its components
 * already attached.
 */
#include "tests/support/UiRootBuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace bingo::testing {

engine::GameObject& CreateUiRoot(engine::Engine& engine) {
    engine::GameObject& root = engine.CreateObject("UIRoot");
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceResolution = {1920.0F, 1080.0F};
    // A match of 1 scales by height alone: a screen 1440 high gives 1440 / 1080 = 1.33, whatever
    // its width.
    scaler.matchWidthOrHeight = 1.0F;
    root.AddComponent<engine::ui::GraphicRaycaster>();
    return root;
}

}  // namespace bingo::testing
