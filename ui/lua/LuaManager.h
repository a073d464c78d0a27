#pragma once

#include <memory>
#include <string_view>

#include "core/framework/FrameworkModule.h"
#include "ui/lua/ILuaPlugin.h"

namespace tessaro::framework::lua {

// The framework module that ticks the script plug-in every `GCInterval` seconds of scaled time (the
// plug-in collects garbage then). The interval is shared by every instance. Main thread only.
class LuaManager final : public FrameworkModule {
public:
    static constexpr std::string_view kFullTypeName = "Tessaro.Framework.Lua.LuaManager";
    static constexpr float kDefaultGCInterval = 10.0F;

    void SetLuaPlugin(std::shared_ptr<luamodule::runtime::interfaces::ILuaPlugin> plugin) {
        luaPlugin_ = std::move(plugin);
    }
    static void SetGCInterval(float interval) { GCInterval() = interval; }
    static float GetGCInterval() { return GCInterval(); }

    static void ResetForTesting() { GCInterval() = kDefaultGCInterval; }

private:
    static float& GCInterval();

    void Init() override {}
    // Ticks at most once per frame; the time beyond the interval is dropped.
    void Update(float elapseTime, float realElapseTime) override;
    void LateUpdate() override {}
    void Shutdown() override {}

    std::shared_ptr<luamodule::runtime::interfaces::ILuaPlugin> luaPlugin_;
    float gcTime_ = 0.0F;
};

}  // namespace tessaro::framework::lua
