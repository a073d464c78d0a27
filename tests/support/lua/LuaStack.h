#pragma once

#include <memory>

#include "ui/lua/LuaValue.h"

struct lua_State;

namespace bingo::testing {

// Moves values between the script facade's types and the stack of a Lua 5.4 state.
class LuaStack {
public:
    using LuaKey = tessaro::luamodule::runtime::interfaces::LuaKey;
    using LuaValue = tessaro::luamodule::runtime::interfaces::LuaValue;
    using LuaValues = tessaro::luamodule::runtime::interfaces::LuaValues;

    static void Push(lua_State* state, const LuaValue& value);
    static void Push(lua_State* state, const LuaKey& key);
    // The value at `index`; tables and functions become references that keep the state open.
    static LuaValue Read(const std::shared_ptr<lua_State>& state, int index);
    // Calls the function below `argumentCount` pushed arguments; a script error is std::runtime_error.
    static LuaValues Call(const std::shared_ptr<lua_State>& state, int argumentCount);
};

}  // namespace bingo::testing
