#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Delegate.h"
#include "platform/ui/Canvas.h"
#include "ui/layered/WindowBehaviour.h"
#include "ui/lua/ILuaTable.h"

namespace tessaro::framework::ui {

// The component on the root of each window of the layered UI manager. At creation it binds the
// window to its script module (unless the name ends with "_cs"): `require("ui/<name>logic")`, then
// the global table named after the window, whose `BindView` (when it has one) is called as a method
// with this component. A binding that fails leaves `BindError` set and raises no `OnInit`; the
// window's group then destroys it. Main thread only.
class UIWnd final : public WindowBehaviour {
public:
    static constexpr std::string_view kTypeName = "Tessaro.Framework.UI.UIWnd";
    static constexpr std::string_view BindMethod = "BindView";
    static constexpr std::int32_t GroupDepthFactor = 1000;
    static constexpr std::int32_t DepthFactor = 10;
    static constexpr std::string_view kScriptFolder = "ui/";
    static constexpr std::string_view kNoScriptSuffix = "_cs";

    // Raised at creation, when enabled, when disabled, when destroyed and every frame.
    bingo::Delegate<> OnInit;
    bingo::Delegate<> OnEnter;
    bingo::Delegate<> OnExit;
    bingo::Delegate<> OnClose;
    bingo::Delegate<> OnUpdate;

    // The window's name: its object's name.
    const std::string& UIName() const;
    std::int32_t DepthInGroup() const { return depthInGroup_; }
    // The canvas sorting order; 0 (and ignored when set) for a window without a canvas.
    int Depth() const;
    void SetDepth(int depth);
    engine::ui::Canvas* canvas() const { return canvas_.Get(); }
    const std::shared_ptr<luamodule::runtime::interfaces::ILuaTable>& logicEnv() const { return logicEnv_; }
    const std::optional<std::string>& BindError() const { return bindError_; }

    // Draws the window at groupDepth * 1000 + depthInGroup * 10.
    void RefreshDepth(std::int32_t groupDepth, std::int32_t depthInGroup);
    // Throws when the script environment, its `require`, the module or the window's table fails.
    void BindLuaScript();

protected:
    void OnCreate() override;
    void OnEnable() override { OnEnter.Invoke(); }
    void OnDisable() override { OnExit.Invoke(); }
    void OnDestroyed() override { OnClose.Invoke(); }
    void EveryFrame() override { OnUpdate.Invoke(); }

private:
    engine::Weak<engine::ui::Canvas> canvas_;
    std::shared_ptr<luamodule::runtime::interfaces::ILuaTable> logicEnv_;
    std::int32_t depthInGroup_ = 0;
    std::optional<std::string> bindError_;
};

}  // namespace tessaro::framework::ui
