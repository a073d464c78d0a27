/*
 * Sets up a Lua state with the standard libraries and runs text chunks in it. Both DoString forms
 * go through Run, which compiles the chunk onto the stack and leaves the call and its results to
 * LuaStack. Tables are pushed first and then taken over by a LuaTableRef that is given the shared
 * state.
 */
#include "tests/support/lua/LuaState.h"

#include <stdexcept>

#include <lua.hpp>

#include "tests/support/lua/LuaStack.h"
#include "tests/support/lua/LuaTableRef.h"

namespace bingo::testing {

LuaState::LuaState(const std::filesystem::path& moduleRoot) : state_(luaL_newstate(), lua_close) {
    if (!state_) throw std::runtime_error("Lua could not make a state");
    luaL_openlibs(state_.get());
    if (!moduleRoot.empty()) {
        // Modules come from the test's folder only.
        lua_getglobal(state_.get(), "package");
        // For a root "/t/mods" this is "/t/mods/?.lua", so require("a.b") looks for
        // "/t/mods/a/b.lua".
        const std::string path = (moduleRoot / "?.lua").string();
        lua_pushlstring(state_.get(), path.data(), path.size());
        // The string lies above the package table, hence -2; lua_setfield pops the string, so the
        // same index fits the next field.
        lua_setfield(state_.get(), -2, "path");
        lua_pushliteral(state_.get(), "");
        lua_setfield(state_.get(), -2, "cpath");
        lua_pop(state_.get(), 1);
    }
}

std::shared_ptr<LuaState::ILuaTable> LuaState::Global() {
    lua_pushglobaltable(state_.get());
    return std::make_shared<LuaTableRef>(state_);
}

std::shared_ptr<LuaState::ILuaTable> LuaState::NewTable() {
    lua_newtable(state_.get());
    return std::make_shared<LuaTableRef>(state_);
}

LuaState::LuaValues LuaState::DoString(std::span<const std::uint8_t> chunk, const std::string& chunkName) {
    return Run(reinterpret_cast<const char*>(chunk.data()), chunk.size(), chunkName);
}

LuaState::LuaValues LuaState::DoString(const std::string& chunk, const std::string& chunkName) {
    return Run(chunk.data(), chunk.size(), chunkName);
}

LuaState::LuaValues LuaState::Run(const char* chunk, std::size_t size, const std::string& chunkName) {
    lua_State* L = state_.get();
    // Text only: a precompiled chunk could do what no script may.
    if (luaL_loadbufferx(L, chunk, size, chunkName.c_str(), "t") != LUA_OK) {
        std::string message = lua_tostring(L, -1);
        // A failed load leaves just its message on the stack, so one pop restores the height.
        lua_pop(L, 1);
        throw std::runtime_error(message);
    }
    // The compiled chunk is now the function on top, called without arguments.
    return LuaStack::Call(state_, 0);
}

void LuaState::GC() { lua_gc(state_.get(), LUA_GCCOLLECT); }

}  // namespace bingo::testing
