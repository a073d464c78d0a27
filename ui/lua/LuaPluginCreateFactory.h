#pragma once

#include <memory>
#include <string_view>

#include "core/TypeRegistry.h"
#include "ui/lua/ILuaPlugin.h"

namespace tessaro::luamodule::runtime {

// Creates the game module's script plug-in by its full type name. Only plug-in types that the game
// module registered can be created: the registry is the allow-list.
class LuaPluginCreateFactory {
public:
    using Registry = bingo::TypeRegistry<interfaces::ILuaPlugin>;

    LuaPluginCreateFactory() = delete;

    // A registered type (`kFullTypeName`, parameterless constructor).
    template <class T>
    static void Register() {
        Registry::Register<T>();
    }
    // A new plug-in of that type, its `OnInit` called; an unknown name is `TypeLoadError` with the name
    // as its message.
    static std::unique_ptr<interfaces::ILuaPlugin> Create(std::string_view typeFullName);
};

}  // namespace tessaro::luamodule::runtime
