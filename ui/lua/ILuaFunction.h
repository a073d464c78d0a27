#pragma once

#include "ui/lua/LuaValue.h"

namespace tessaro::luamodule::runtime::interfaces {

// A script function, as the runtime supplies it.
class ILuaFunction {
public:
    virtual ~ILuaFunction() = default;
    virtual LuaValues Call(const LuaValues& args) = 0;
    // A call in method style, as the runtime defines it (the first argument is the receiver).
    virtual LuaValues InstCall(const LuaValues& args) = 0;
};

}  // namespace tessaro::luamodule::runtime::interfaces
