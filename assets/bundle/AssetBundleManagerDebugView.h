#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Screen.h"
#include "platform/imgui/Gui.h"
#include "platform/imgui/GuiLayer.h"

namespace bingo {
class ABConfigHandle;
class ABItem;
class ABRequest;
}  // namespace bingo

namespace tessaro::assetbundlemanager::runtime::diagnostics {

// A debug window "AB Debug View" over the older bundle manager: counts of bundles and requests, the
// bundles with their use counts and dependencies, the requests with their state, and buttons that
// load bundles, instances and two test scenes through the facade. Drawn by the engine's GUI layer
// from the first `Init` on; the game module creates it and calls `Init`.
class AssetBundleManagerDebugView final : public engine::Component {
public:
    static constexpr const char* kTitle = "AB Debug View";

    // Only the first call counts: keeps the table and places the window (0.8 of the screen, centred).
    void Init(const bingo::ABConfigHandle* handle);
    bool IsInitialized() const { return initialize_; }
    const engine::Rect& WindowRect() const { return windPos_; }

    // The part after the last "/", or the whole text.
    static std::string GetSceneName(std::string_view scenePath);

protected:
    void OnDestroyed() override;

private:
    std::vector<std::string> GrabResourceSystemInfo() const;
    void DrawWin(engine::gui::Gui& gui);
    void DrawSceneButtons(engine::gui::Gui& gui, std::string_view scene, std::string_view caption);
    void DrawAbItemInfo(engine::gui::Gui& gui);
    void DrawRequestInfo(engine::gui::Gui& gui);
    std::vector<const bingo::ABItem*> SortedItems() const;
    std::vector<std::pair<std::string, const bingo::ABRequest*>> SortedRequests() const;

    engine::Rect windPos_;
    bool initialize_ = false;
    const bingo::ABConfigHandle* abConfigHandle_ = nullptr;
    std::string curSelectedAbItem_;     // bundle name; empty for none
    std::string curSelectedAbRequest_;  // request key; empty for none
    static constexpr std::array<const char*, 2> names{"ABInfo", "ABRequestInfo"};
    std::int32_t selectedAbViewIdx = 0;
    engine::gui::GuiLayer::WindowId window_ = 0;
};

}  // namespace tessaro::assetbundlemanager::runtime::diagnostics
