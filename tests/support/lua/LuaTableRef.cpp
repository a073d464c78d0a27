#include "tests/support/lua/LuaTableRef.h"

#include <lua.hpp>

#include "tests/support/lua/LuaStack.h"

namespace bingo::testing {

LuaTableRef::LuaValue LuaTableRef::GetValue(const LuaKey& key) {
    lua_State* L = ref_.State();
    ref_.Push();
    LuaStack::Push(L, key);
    lua_gettable(L, -2);
    LuaValue value = LuaStack::Read(ref_.SharedState(), -1);
    lua_pop(L, 2);
    return value;
}

std::shared_ptr<LuaTableRef::ILuaTable> LuaTableRef::GetTable(const LuaKey& key) {
    LuaValue value = GetValue(key);
    auto* table = std::get_if<std::shared_ptr<ILuaTable>>(&value);
    return table != nullptr ? *table : nullptr;
}

std::shared_ptr<LuaTableRef::ILuaFunction> LuaTableRef::GetFunction(const LuaKey& key) {
    LuaValue value = GetValue(key);
    auto* function = std::get_if<std::shared_ptr<ILuaFunction>>(&value);
    return function != nullptr ? *function : nullptr;
}

void LuaTableRef::SetValue(const LuaKey& key, LuaValue value) {
    lua_State* L = ref_.State();
    ref_.Push();
    LuaStack::Push(L, key);
    LuaStack::Push(L, value);
    lua_settable(L, -3);
    lua_pop(L, 1);
}

std::vector<LuaTableRef::LuaKey> LuaTableRef::GetAllKeys() {
    lua_State* L = ref_.State();
    std::vector<LuaKey> keys;
    ref_.Push();
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1);  // the value; the key stays for the next step
        if (lua_type(L, -1) == LUA_TSTRING) {
            keys.emplace_back(std::string(lua_tostring(L, -1)));
        } else if (lua_isinteger(L, -1)) {
            keys.emplace_back(static_cast<std::int64_t>(lua_tointeger(L, -1)));
        }
    }
    lua_pop(L, 1);
    return keys;
}

void LuaTableRef::SetMetaTable(const std::shared_ptr<ILuaTable>& table) {
    lua_State* L = ref_.State();
    ref_.Push();
    if (table) {
        LuaStack::Push(L, LuaValue(table));
    } else {
        lua_pushnil(L);
    }
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

}  // namespace bingo::testing
