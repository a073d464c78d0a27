#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Template.h"
#include "tests/support/EngineFixture.h"

namespace bingo::testing {

// An engine with a 1920 x 1080 screen, a root canvas "UIRoot" (scaled 1:1, taking ray casts) and an
// event system; templates given as JSON text are copied under the canvas.
class UiFixture : public EngineFixture {
protected:
    UiFixture();

    engine::GameObject& Canvas() { return *canvas_; }
    engine::ui::EventSystem& Events() { return *events_; }
    // Parses `json` with the built-in kinds and copies it under the canvas.
    engine::GameObject& Make(const std::string& json, engine::GameObject* parent = nullptr);
    static std::shared_ptr<const engine::ui::Template> Parse(const std::string& json);

private:
    engine::GameObject* canvas_ = nullptr;
    engine::ui::EventSystem* events_ = nullptr;
};

}  // namespace bingo::testing
