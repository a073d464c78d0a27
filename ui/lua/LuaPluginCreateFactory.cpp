/*
 * Looks a plug-in up in the registry and initialises it before handing over ownership; if OnInit
 * throws, the unique_ptr destroys the plug-in.
 */
#include "ui/lua/LuaPluginCreateFactory.h"

#include <string>

#include "ui/lua/TypeLoadError.h"

namespace tessaro::luamodule::runtime {

std::unique_ptr<interfaces::ILuaPlugin> LuaPluginCreateFactory::Create(std::string_view typeFullName) {
    std::unique_ptr<interfaces::ILuaPlugin> plugin = Registry::Create(typeFullName);
    if (!plugin) throw TypeLoadError(std::string(typeFullName));
    plugin->OnInit();
    return plugin;
}

}  // namespace tessaro::luamodule::runtime
