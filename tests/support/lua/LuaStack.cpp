/*
 * Converts values between the facade's variants and the Lua stack, and runs protected calls.
 * Tables and functions cross as references: Read wraps them in LuaTableRef or LuaFunctionRef, and
 * Push takes back only those classes. Call expects the function and its arguments to be pushed
 * already, reads the results through Read and then cuts the stack back to its earlier height.
 */
#include "tests/support/lua/LuaStack.h"

#include <stdexcept>
#include <string>

#include <lua.hpp>

#include "tests/support/lua/LuaFunctionRef.h"
#include "tests/support/lua/LuaTableRef.h"

namespace bingo::testing {

namespace {

using tessaro::luamodule::runtime::interfaces::ILuaFunction;
using tessaro::luamodule::runtime::interfaces::ILuaTable;
using tessaro::luamodule::runtime::interfaces::LuaUserData;

// Merges several lambdas into one callable, from which std::visit picks the overload for the held
// type. Without the using line, the call operators of the separate bases would be ambiguous.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void LuaStack::Push(lua_State* state, const LuaValue& value) {
    std::visit(Overloaded{
                   [state](std::monostate) { lua_pushnil(state); },
                   [state](bool flag) { lua_pushboolean(state, flag ? 1 : 0); },
                   [state](std::int64_t number) { lua_pushinteger(state, number); },
                   [state](double number) { lua_pushnumber(state, number); },
                   [state](const std::string& text) { lua_pushlstring(state, text.data(), text.size()); },
                   [](const std::shared_ptr<ILuaTable>& table) {
                       const auto* own = dynamic_cast<const LuaTableRef*>(table.get());
                       if (own == nullptr) throw std::invalid_argument("a table of another runtime");
                       own->Push();
                   },
                   [](const std::shared_ptr<ILuaFunction>& function) {
                       // A null pointer fails the cast and throws too. The reference pushes onto
                       // the state it was made from, not onto `state`, so the function must belong
                       // to this same state.
                       const auto* own = dynamic_cast<const LuaFunctionRef*>(function.get());
                       if (own == nullptr) throw std::invalid_argument("a function of another runtime");
                       own->Push();
                   },
                   [state](const LuaUserData& data) { lua_pushlightuserdata(state, data.object); },
               },
               value);
}

void LuaStack::Push(lua_State* state, const LuaKey& key) {
    // Rewraps whichever alternative the key holds as a LuaValue, so keys follow the same
    // conversions as values.
    std::visit([state](const auto& k) { Push(state, LuaValue(k)); }, key);
}

LuaStack::LuaValue LuaStack::Read(const std::shared_ptr<lua_State>& state, int index) {
    lua_State* L = state.get();
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            // Lua 5.4 keeps integers and floats apart: 3 is read as an int64 and 3.0 as a double.
            if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
            return static_cast<double>(lua_tonumber(L, index));
        case LUA_TSTRING: {
            std::size_t size = 0;
            // Taking the length from Lua keeps embedded zero bytes, which a plain C string would
            // cut off.
            const char* text = lua_tolstring(L, index, &size);
            return std::string(text, size);
        }
        case LUA_TTABLE:
            lua_pushvalue(L, index);
            return std::shared_ptr<ILuaTable>(std::make_shared<LuaTableRef>(state));
        case LUA_TFUNCTION:
            // The reference pops the value it takes, so it gets a copy and the original stays at
            // `index`; Call needs that while it walks the results by position.
            lua_pushvalue(L, index);
            return std::shared_ptr<ILuaFunction>(std::make_shared<LuaFunctionRef>(state));
        case LUA_TLIGHTUSERDATA:
            return LuaUserData{lua_touserdata(L, index), {}};
        // Nil ends up here, and so do types without a case above, such as full userdata and
        // coroutines; they are all read as the empty value.
        default:
            return std::monostate{};
    }
}

LuaStack::LuaValues LuaStack::Call(const std::shared_ptr<lua_State>& state, int argumentCount) {
    lua_State* L = state.get();
    // The height below the function. With one older value, the function and two arguments, the top
    // is 4 and base is 4 - 2 - 1 = 1, so results start at index 2.
    const int base = lua_gettop(L) - argumentCount - 1;
    if (lua_pcall(L, argumentCount, LUA_MULTRET, 0) != LUA_OK) {
        // An error object that is neither a string nor a number gives null here, hence the
        // fallback text. The message is copied before the stack is cut, as Lua may free the
        // original afterwards.
        std::string message = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "a script error";
        lua_settop(L, base);
        throw std::runtime_error(message);
    }
    LuaValues results;
    for (int at = base + 1; at <= lua_gettop(L); ++at) results.push_back(Read(state, at));
    lua_settop(L, base);
    return results;
}

}  // namespace bingo::testing
