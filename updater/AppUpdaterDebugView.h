#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/imgui/GuiLayer.h"

namespace bingo {

class AppUpdaterService;

// The updater's debug window over the game while the updater object exists: versions, a button that
// starts the update again, the context's figures and the run log. Drawn by the engine's GUI layer.
class AppUpdaterDebugView final : public engine::Component {
public:
    static constexpr const char* kTitle = "AppUpdater Debug Window";

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    bool Show = true;
    const Rect& WindowRect() const { return windPos_; }

protected:
    // Without an `AppUpdaterService` beside it the view disables itself and throws std::logic_error.
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // The window is open exactly while `Show` holds.
    void OnUpdate() override;

private:
    void OpenWindow();
    void CloseWindow();
    void Draw(engine::gui::Gui& gui) const;

    AppUpdaterService* service_ = nullptr;
    Rect windPos_;
    engine::gui::GuiLayer::WindowId window_ = 0;
};

}  // namespace bingo
