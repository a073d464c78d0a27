#pragma once

#include <string>

namespace tessaro::luamodule::runtime::interfaces {

// A script plug-in of the game module, created by its full type name (`LuaPluginCreateFactory`) and
// ticked by `LuaManager`.
class ILuaPlugin {
public:
    virtual ~ILuaPlugin() = default;
    virtual std::string Name() const = 0;
    virtual void OnInit() = 0;
    virtual void Tick() = 0;
    virtual void OnDispose() = 0;
};

}  // namespace tessaro::luamodule::runtime::interfaces
