/*
 * Pushes the held function first and its arguments in order above it, the layout that
 * LuaStack::Call expects and clears.
 */
#include "tests/support/lua/LuaFunctionRef.h"

#include <lua.hpp>

#include "tests/support/lua/LuaStack.h"

namespace bingo::testing {

LuaFunctionRef::LuaValues LuaFunctionRef::Call(const LuaValues& args) {
    lua_State* L = ref_.State();
    ref_.Push();
    for (const auto& arg : args) LuaStack::Push(L, arg);
    return LuaStack::Call(ref_.SharedState(), static_cast<int>(args.size()));
}

}  // namespace bingo::testing
