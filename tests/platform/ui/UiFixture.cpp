/*
 * Sets up the scene that the UI tests share and turns JSON text into objects in it. The
 * constructor makes the screen, the canvas and the event system, and Make then parses a template
 * and places a copy below that canvas.
 */
#include "tests/platform/ui/UiFixture.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace bingo::testing {

UiFixture::UiFixture() {
    Engine().GetScreen().SetSize(1920, 1080);
    canvas_ = &Engine().CreateObject("UIRoot");
    canvas_->AddComponent<engine::ui::RectTransform>();
    canvas_->AddComponent<engine::ui::Canvas>();
    auto& scaler = canvas_->AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceResolution = {1920.0F, 1080.0F};
    // Matches by height: 1080 / 1080 = 1, so one canvas unit is one pixel.
    scaler.matchWidthOrHeight = 1.0F;
    canvas_->AddComponent<engine::ui::GraphicRaycaster>();
    events_ = &Engine().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
}

std::shared_ptr<const engine::ui::Template> UiFixture::Parse(const std::string& json) {
    return engine::ui::Template::Parse(nlohmann::json::parse(json), "test");
}

engine::GameObject& UiFixture::Make(const std::string& json, engine::GameObject* parent) {
    // A null parent means the canvas here; for a root object, call Parse and then
    // Instantiate(nullptr).
    return Parse(json)->Instantiate(parent != nullptr ? parent : canvas_);
}

}  // namespace bingo::testing
