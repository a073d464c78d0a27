#pragma once

#include <memory>

#include "tests/support/lua/LuaReference.h"
#include "ui/lua/ILuaFunction.h"

namespace bingo::testing {

// A function of a Lua 5.4 state behind the script facade's function interface.
class LuaFunctionRef final : public tessaro::luamodule::runtime::interfaces::ILuaFunction {
public:
    using LuaValues = tessaro::luamodule::runtime::interfaces::LuaValues;

    // Takes the function on top of the stack.
    explicit LuaFunctionRef(std::shared_ptr<lua_State> state) : ref_(std::move(state)) {}

    LuaValues Call(const LuaValues& args) override;
    // The receiver is the first argument, as a script's method call passes it.
    LuaValues InstCall(const LuaValues& args) override { return Call(args); }

    void Push() const { ref_.Push(); }

private:
    LuaReference ref_;
};

}  // namespace bingo::testing
