#include "platform/imgui/GuiLayer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <imgui.h>

namespace engine::gui {

namespace {

constexpr float kDisplayWidth = 1280.0F;
constexpr float kDisplayHeight = 720.0F;
// The library needs a positive frame time even when the engine's clock stood still.
constexpr float kMinDeltaSeconds = 1.0F / 1000.0F;

// Keeps the library's current context pointed at ours for one pass, whatever another engine set.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace

GuiLayer::GuiLayer(Engine& engine) : engine_(engine), context_(ImGui::CreateContext()) {
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // headless: no layout file next to the program
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(kDisplayWidth, kDisplayHeight);
    // No renderer: the font atlas only has to exist for layout.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    pump_ = engine_.AddFramePump([this] { RunPass(); });
}

GuiLayer::~GuiLayer() {
    engine_.RemoveFramePump(pump_);
    ImGui::DestroyContext(context_);
}

GuiLayer::WindowId GuiLayer::AddWindow(std::string title, DrawFn draw) {
    const bool taken =
        std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.title == title; });
    if (taken) throw std::invalid_argument("a GUI window of this title exists already: " + title);
    const WindowId id = nextId_++;
    windows_.push_back({id, std::move(title), std::make_shared<const DrawFn>(std::move(draw))});
    return id;
}

void GuiLayer::RemoveWindow(WindowId id) {
    std::erase_if(windows_, [&](const Window& w) { return w.id == id; });
}

const GuiWindowView* GuiLayer::FindWindow(const std::string& title) const {
    const auto found =
        std::find_if(views_.begin(), views_.end(), [&](const GuiWindowView& v) { return v.title == title; });
    return found == views_.end() ? nullptr : &*found;
}

bool GuiLayer::PressButton(const std::string& window, const std::string& label) {
    if (press_.Active()) return false;
    const GuiWindowView* view = FindWindow(window);
    const GuiButtonView* button = view == nullptr ? nullptr : view->FindButton(label);
    if (button == nullptr) return false;
    press_.Start(window, (button->minX + button->maxX) / 2, (button->minY + button->maxY) / 2);
    return true;
}

void GuiLayer::RunPass() {
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = std::max(kMinDeltaSeconds, static_cast<float>(engine_.Time().unscaledDeltaTime));
    const ScriptedPress::PointerInput pointer = press_.Next();
    io.MousePos = ImVec2(pointer.x, pointer.y);
    io.MouseDown[0] = pointer.down;

    ImGui::NewFrame();
    std::vector<GuiWindowView> views;
    // A window added or removed by a window's drawing takes effect from the next pass.
    const auto windows = windows_;
    for (const Window& window : windows) DrawWindow(window, pointer.focusWindow, views);
    ImGui::Render();
    views_ = std::move(views);
    ++passes_;
}

void GuiLayer::DrawWindow(const Window& window, const std::string& focusWindow,
                          std::vector<GuiWindowView>& views) {
    GuiWindowView view;
    view.title = window.title;
    if (window.title == focusWindow) ImGui::SetNextWindowFocus();
    const bool open = ImGui::Begin(window.title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    try {
        if (open) {
            Gui gui(view);
            (*window.draw)(gui);
        }
    } catch (...) {
        // The window is closed before the error goes on, so that the library's stack stays balanced.
        ImGui::End();
        engine_.ReportError("GUI window " + window.title, std::current_exception());
        return;
    }
    ImGui::End();
    views.push_back(std::move(view));
}

}  // namespace engine::gui
