/*
 * Pins a Lua value in the registry under an integer key until destruction.
 */
#include "tests/support/lua/LuaReference.h"

#include <lua.hpp>

namespace bingo::testing {

// state_ is declared before ref_, so it is already set when luaL_ref uses it.
LuaReference::LuaReference(std::shared_ptr<lua_State> state)
    : state_(std::move(state)), ref_(luaL_ref(state_.get(), LUA_REGISTRYINDEX)) {}

LuaReference::~LuaReference() { luaL_unref(state_.get(), LUA_REGISTRYINDEX, ref_); }

void LuaReference::Push() const { lua_rawgeti(state_.get(), LUA_REGISTRYINDEX, ref_); }

}  // namespace bingo::testing
