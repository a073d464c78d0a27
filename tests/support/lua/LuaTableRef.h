#pragma once

#include <memory>
#include <vector>

#include "tests/support/lua/LuaReference.h"
#include "ui/lua/ILuaTable.h"

namespace bingo::testing {

// A table of a Lua 5.4 state behind the script facade's table interface.
class LuaTableRef final : public tessaro::luamodule::runtime::interfaces::ILuaTable {
public:
    using ILuaTable = tessaro::luamodule::runtime::interfaces::ILuaTable;
    using ILuaFunction = tessaro::luamodule::runtime::interfaces::ILuaFunction;
    using LuaKey = tessaro::luamodule::runtime::interfaces::LuaKey;
    using LuaValue = tessaro::luamodule::runtime::interfaces::LuaValue;
    using ILuaTable::GetFunction;
    using ILuaTable::GetTable;

    // Takes the table on top of the stack.
    explicit LuaTableRef(std::shared_ptr<lua_State> state) : ref_(std::move(state)) {}

    std::shared_ptr<ILuaTable> GetTable(const LuaKey& key) override;
    std::shared_ptr<ILuaFunction> GetFunction(const LuaKey& key) override;
    LuaValue GetValue(const LuaKey& key) override;
    void SetValue(const LuaKey& key, LuaValue value) override;
    std::vector<LuaKey> GetAllKeys() override;
    void SetMetaTable(const std::shared_ptr<ILuaTable>& table) override;

    void Push() const { ref_.Push(); }

private:
    LuaReference ref_;
};

}  // namespace bingo::testing
