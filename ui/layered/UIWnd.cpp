/*
 * Connects a window object to its canvas and its script table. `OnCreate` looks up the canvas,
 * binds the script unless the name opts out, and raises `OnInit` last, so listeners see a bound
 * window. A binding error is stored as text instead of being thrown further, for the group to
 * read. The object's name drives the binding, so it must be set before creation.
 */
#include "ui/layered/UIWnd.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "ui/lua/LuaAccessManager.h"

namespace tessaro::framework::ui {

using luamodule::runtime::LuaAccessManager;
using luamodule::runtime::interfaces::LuaUserData;
using luamodule::runtime::interfaces::LuaValue;

const std::string& UIWnd::UIName() const { return GetGameObject().Name(); }

int UIWnd::Depth() const {
    const engine::ui::Canvas* own = canvas();
    return own != nullptr ? own->sortingOrder : 0;
}

void UIWnd::SetDepth(int depth) {
    BINGO_MAIN_THREAD_ONLY("UIWnd");
    if (engine::ui::Canvas* own = canvas()) own->sortingOrder = depth;
}

void UIWnd::RefreshDepth(std::int32_t groupDepth, std::int32_t depthInGroup) {
    BINGO_MAIN_THREAD_ONLY("UIWnd");
    depthInGroup_ = depthInGroup;
    // Place 2 in group 4 gives 4020. Places up to 99 stay below the next group; place 100 would
    // reach its first order.
    SetDepth(groupDepth * GroupDepthFactor + depthInGroup * DepthFactor);
}

void UIWnd::BindLuaScript() {
    BINGO_MAIN_THREAD_ONLY("UIWnd");
    // For "window_shop" the module becomes "ui/window_shoplogic".
    const std::string chunkName = UIName() + "logic";
    const auto require = LuaAccessManager::GetGlobalFunction("require");
    if (!require) throw std::runtime_error("the script environment has no require");
    // The module name goes to `require` as a value: no window name can change what the script runs.
    require->Call({LuaValue(std::string(kScriptFolder) + chunkName)});
    // Read only after `require` has run, because loading the module is what defines the table.
    logicEnv_ = LuaAccessManager::GetGlobalTable(UIName());
    if (!logicEnv_) throw std::runtime_error("the script defines no table named " + UIName());
    if (const auto bind = logicEnv_->GetFunction(std::string(BindMethod))) {
        bind->InstCall({LuaValue(logicEnv_), LuaValue(LuaUserData{this, kTypeName})});
    }
}

void UIWnd::OnCreate() {
    // Looked up before the binding, so that `BindView` can already use the depth calls.
    canvas_ = GetGameObject().GetComponent<engine::ui::Canvas>();
    if (!UIName().ends_with(kNoScriptSuffix)) {
        try {
            BindLuaScript();
        } catch (const std::exception& error) {
            bindError_ = error.what();
            return;
        }
    }
    OnInit.Invoke();
}

}  // namespace tessaro::framework::ui
