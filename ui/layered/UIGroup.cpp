/*
 * Keeps one layer's windows as a list of weak references whose order is the drawing order. Opening
 * raises a window already listed or copies the template and appends the result, and closing either
 * erases the entry or only hides the object. Depths are not updated by either step: they change
 * when `RefreshDepth` is called, so a caller that opens or destroys a window follows up with it.
 */
#include "ui/layered/UIGroup.h"

#include <algorithm>
#include <stdexcept>

#include "core/TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace tessaro::framework::ui {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// The engine names a copy after its template with "(Clone)" appended; other names are left whole.
void StripCloneSuffix(engine::GameObject& object) {
    const std::string& name = object.Name();
    // One suffix is cut, so "window_shop(Clone)" (18 characters) keeps its first 11 and becomes
    // "window_shop". `substr` builds a new string before `SetName` runs, so `name` may refer to
    // the text being replaced.
    if (name.ends_with(kCloneSuffix)) object.SetName(name.substr(0, name.size() - kCloneSuffix.size()));
}

}  // namespace

// Prunes on every access, which is why `uiList` is mutable and why callers can dereference the
// entries without a null check. The reference is to the list itself, so reordering or erasing
// through it changes the group.
std::vector<engine::Weak<UIWnd>>& UIGroup::Live() const {
    std::erase_if(uiList, [](const engine::Weak<UIWnd>& wnd) { return !wnd.IsAlive(); });
    return uiList;
}

std::size_t UIGroup::UIWndCount() const { return Live().size(); }

UIWnd* UIGroup::GetUIWnd(const std::string& uiName) const {
    BINGO_MAIN_THREAD_ONLY("UIGroup");
    for (const auto& wnd : Live()) {
        if (wnd->UIName() == uiName) return wnd.Get();
    }
    return nullptr;
}

UIWnd* UIGroup::OpenUIWnd(const std::string& uiName, const engine::ui::Template& prefab) {
    BINGO_MAIN_THREAD_ONLY("UIGroup");
    auto& list = Live();
    const auto open =
        std::find_if(list.begin(), list.end(), [&](const auto& wnd) { return wnd->UIName() == uiName; });
    if (open == list.end()) return Instantiate(uiName, prefab);
    UIWnd* wnd = open->Get();
    // Moves the window to the end and shifts the later ones down: opening A in [A, B, C] gives [B,
    // C, A]. `wnd` is fetched first because `open` then refers to B's entry.
    std::rotate(open, open + 1, list.end());
    if (!wnd->GetGameObject().ActiveSelf()) wnd->GetGameObject().SetActive(true);
    return wnd;
}

UIWnd* UIGroup::Instantiate(const std::string& uiName, const engine::ui::Template& prefab) {
    engine::GameObject* root = Root();
    if (root == nullptr) throw std::logic_error("the UI layer's root object is gone");
    engine::GameObject& object = prefab.Instantiate(root);
    StripCloneSuffix(object);
    engine::Engine& engine = object.GetEngine();
    if (object.Name() != uiName) {
        // Found by its object name, so each open under the other name makes one more copy.
        engine.GetConsole().Warning(bingo::TextFormat::Format(
            "UI窗口名与请求名不一致, ui name = {0}, window name = {1}", uiName, object.Name()));
    }
    // Binding has already run when this returns, so `BindError` can be read at once. The window
    // joins `uiList` only after that check, so a failed one needs no removal from the list.
    UIWnd& wnd = object.AddComponent<UIWnd>();
    if (wnd.BindError()) {
        engine.GetConsole().Error(bingo::TextFormat::Format("UI脚本绑定失败, ui name = {0}, error = {1}",
                                                            uiName, *wnd.BindError()));
        engine.DestroyImmediate(object);
        return nullptr;
    }
    uiList.emplace_back(wnd);
    return &wnd;
}

bool UIGroup::CloseUIWnd(const std::string& uiName, bool isDestroy) {
    BINGO_MAIN_THREAD_ONLY("UIGroup");
    auto& list = Live();
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& wnd) { return wnd->UIName() == uiName; });
    if (found == list.end()) return false;
    engine::GameObject& object = found->Get()->GetGameObject();
    if (isDestroy) {
        // Erased before the destroy request, so a lookup straight afterwards cannot find the
        // window. `object` was taken beforehand because `found` is invalid from here on.
        list.erase(found);
        object.GetEngine().Destroy(object);
    } else {
        object.SetActive(false);
    }
    return true;
}

void UIGroup::RefreshDepth() {
    BINGO_MAIN_THREAD_ONLY("UIGroup");
    std::int32_t index = 0;
    // Hidden windows are still listed and use up an index. In the group of depth 4, the third
    // window has index 2 and draws at 4 * 1000 + 2 * 10 = 4020.
    for (const auto& wnd : Live()) wnd->RefreshDepth(GroupDepth, index++);
}

}  // namespace tessaro::framework::ui
