#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ui/lua/ILuaEnvironment.h"

struct lua_State;

namespace bingo::testing {

// A real Lua 5.4 interpreter behind the script facade's environment interface, with the standard
// libraries, and `require` searching `moduleRoot` for "<name>.lua". The tests' stand-in for the game
// module's runtime.
class LuaState final : public tessaro::luamodule::runtime::interfaces::ILuaEnvironment {
public:
    using ILuaTable = tessaro::luamodule::runtime::interfaces::ILuaTable;
    using LuaValues = tessaro::luamodule::runtime::interfaces::LuaValues;

    explicit LuaState(const std::filesystem::path& moduleRoot = {});

    std::shared_ptr<ILuaTable> Global() override;
    LuaValues DoString(std::span<const std::uint8_t> chunk, const std::string& chunkName) override;
    LuaValues DoString(const std::string& chunk, const std::string& chunkName) override;
    void Tick() override { ++ticks_; }
    void GC() override;
    std::shared_ptr<ILuaTable> NewTable() override;

    int Ticks() const { return ticks_; }

private:
    LuaValues Run(const char* chunk, std::size_t size, const std::string& chunkName);

    std::shared_ptr<lua_State> state_;
    int ticks_ = 0;
};

}  // namespace bingo::testing
