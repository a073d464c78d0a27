#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ui/lua/ILuaTable.h"
#include "ui/lua/LuaValue.h"

namespace tessaro::luamodule::runtime::interfaces {

// A script runtime, as the game module supplies it. The system holds none of its own.
class ILuaEnvironment {
public:
    virtual ~ILuaEnvironment() = default;
    // The table of global names.
    virtual std::shared_ptr<ILuaTable> Global() = 0;
    // Runs a chunk under the given chunk name and returns its results.
    virtual LuaValues DoString(std::span<const std::uint8_t> chunk, const std::string& chunkName) = 0;
    virtual LuaValues DoString(const std::string& chunk, const std::string& chunkName) = 0;
    virtual void Tick() = 0;
    virtual void GC() = 0;
    virtual std::shared_ptr<ILuaTable> NewTable() = 0;
};

}  // namespace tessaro::luamodule::runtime::interfaces
