#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Template.h"
#include "ui/layered/EWindowLayer.h"
#include "ui/layered/UIWnd.h"

namespace tessaro::framework::ui {

// One drawing layer of the layered UI manager: its windows live under `Root`, bottom to top in
// `uiList`, the most recently opened on top. Windows are found by their object name. Main thread
// only.
class UIGroup {
public:
    UIGroup(EWindowLayer layer, engine::GameObject& root, std::int32_t groupDepth)
        : Layer(layer), GroupDepth(groupDepth), root_(root) {}

    const EWindowLayer Layer;
    const std::int32_t GroupDepth;
    engine::GameObject* Root() const { return root_.Get(); }
    std::size_t UIWndCount() const;

    // Raises (and shows) the window of that name, or makes one from `prefab` on top. A window whose
    // script binding fails is destroyed at once and logged; the result is then none.
    UIWnd* OpenUIWnd(const std::string& uiName, const engine::ui::Template& prefab);
    // The first window of that name, bottom to top; none when absent.
    UIWnd* GetUIWnd(const std::string& uiName) const;
    // Destroys the first window of that name and drops it from the list, or (without isDestroy)
    // hides it in its place. False when there is none.
    bool CloseUIWnd(const std::string& uiName, bool isDestroy);
    // Each window's depth in the group becomes its place in the list.
    void RefreshDepth();

private:
    UIWnd* Instantiate(const std::string& uiName, const engine::ui::Template& prefab);
    // The live windows; a window destroyed from outside leaves the list.
    std::vector<engine::Weak<UIWnd>>& Live() const;

    engine::Weak<engine::GameObject> root_;
    mutable std::vector<engine::Weak<UIWnd>> uiList;
};

}  // namespace tessaro::framework::ui
