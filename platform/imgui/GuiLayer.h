#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/imgui/Gui.h"
#include "platform/imgui/GuiWindowView.h"
#include "platform/imgui/ScriptedPress.h"

struct ImGuiContext;

namespace engine::gui {

// The engine's immediate-mode GUI (`engine.Service<GuiLayer>()`): once per frame, before the
// components, it runs a GUI pass in which every added window draws itself. Nothing is rendered;
// what each window drew stays readable until the next pass, and a button can be pressed as a user would.
class GuiLayer final : public EngineService {
public:
    using WindowId = std::uint64_t;
    using DrawFn = std::function<void(Gui&)>;

    explicit GuiLayer(Engine& engine);
    ~GuiLayer() override;

    // `title` names the window and must be unique among the added windows.
    WindowId AddWindow(std::string title, DrawFn draw);
    void RemoveWindow(WindowId id);

    // The window as the last pass drew it; null when it was not drawn.
    const GuiWindowView* FindWindow(const std::string& title) const;
    // Clicks a button of the last pass; the click arrives `ScriptedPress::kPasses` frames later.
    // False when the window or the button was not drawn, or another press is still being played.
    bool PressButton(const std::string& window, const std::string& label);
    bool PressPending() const { return press_.Active(); }
    int Passes() const { return passes_; }

private:
    struct Window {
        WindowId id;
        std::string title;
        std::shared_ptr<const DrawFn> draw;
    };

    void RunPass();
    void DrawWindow(const Window& window, const std::string& focusWindow, std::vector<GuiWindowView>& views);

    Engine& engine_;
    ImGuiContext* context_ = nullptr;
    Engine::FramePumpId pump_ = 0;
    std::vector<Window> windows_;
    WindowId nextId_ = 1;
    std::vector<GuiWindowView> views_;
    ScriptedPress press_;
    int passes_ = 0;
};

}  // namespace engine::gui
