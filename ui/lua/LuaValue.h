#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaro::luamodule::runtime::interfaces {

class ILuaTable;
class ILuaFunction;

// An object of the host handed to a script as it is (a window component); the runtime decides how
// scripts see it. `typeName` says what `object` points to.
struct LuaUserData {
    void* object = nullptr;
    std::string_view typeName;
    friend bool operator==(const LuaUserData&, const LuaUserData&) = default;
};

// A script value: nil, a boolean, an integer, a number, a text, a table, a function or host data.
using LuaValue = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                              std::shared_ptr<ILuaTable>, std::shared_ptr<ILuaFunction>, LuaUserData>;
// A table key: a text or an integer.
using LuaKey = std::variant<std::string, std::int64_t>;
// Arguments and results of a call, in order.
using LuaValues = std::vector<LuaValue>;

}  // namespace tessaro::luamodule::runtime::interfaces
