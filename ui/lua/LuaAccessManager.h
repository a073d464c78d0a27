#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/lua/ILuaEnvironment.h"
#include "ui/lua/ILuaFunction.h"
#include "ui/lua/ILuaTable.h"

namespace tessaro::luamodule::runtime {

// The one script environment of the process, set once by the game module. Every operation but `Init`
// and `Environment` needs it and fails with `pkg::NullReferenceError` without it. Main thread only.
class LuaAccessManager {
public:
    LuaAccessManager() = delete;

    // Only the first successful call counts; a null `env` before that is `bingo::ArgumentNullError`
    // ("env"), after it is ignored.
    static void Init(std::shared_ptr<interfaces::ILuaEnvironment> env);
    static const std::shared_ptr<interfaces::ILuaEnvironment>& Environment();

    static std::shared_ptr<interfaces::ILuaTable> NewLuaTable();
    static std::shared_ptr<interfaces::ILuaTable> GetGlobal();
    // The global table or function of that name, or null.
    static std::shared_ptr<interfaces::ILuaTable> GetGlobalTable(const std::string& name);
    static std::shared_ptr<interfaces::ILuaFunction> GetGlobalFunction(const std::string& name);

    static void ResetForTesting();

private:
    struct State {
        bool initialized = false;
        std::shared_ptr<interfaces::ILuaEnvironment> env;
    };
    static State& Current();
    static interfaces::ILuaEnvironment& CheckEnv(std::string_view methodName);
};

}  // namespace tessaro::luamodule::runtime
