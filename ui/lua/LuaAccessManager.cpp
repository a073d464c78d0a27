/*
 * Holds the process's script environment in a function-local static and forwards table creation
 * and global lookups to it. Init fills that state once; the lookups then reach the environment
 * through CheckEnv, which turns a missing one into an exception naming the operation, while
 * Environment hands the pointer back unchecked.
 */
#include "ui/lua/LuaAccessManager.h"

#include "core/ArgumentNullError.h"
#include "platform/engine/MainThread.h"
#include "platform/packages/NullReferenceError.h"

namespace tessaro::luamodule::runtime {

LuaAccessManager::State& LuaAccessManager::Current() {
    static State state;
    return state;
}

void LuaAccessManager::Init(std::shared_ptr<interfaces::ILuaEnvironment> env) {
    BINGO_MAIN_THREAD_ONLY("LuaAccessManager");
    State& state = Current();
    if (state.initialized) return;
    if (!env) throw bingo::ArgumentNullError("env");
    state.env = std::move(env);
    // Set last, after the null test has thrown, so a rejected call leaves the state untouched and
    // a later Init can still succeed.
    state.initialized = true;
}

const std::shared_ptr<interfaces::ILuaEnvironment>& LuaAccessManager::Environment() {
    BINGO_MAIN_THREAD_ONLY("LuaAccessManager");
    // The reference is to the shared state itself, so a caller that keeps it sees null after
    // ResetForTesting.
    return Current().env;
}

interfaces::ILuaEnvironment& LuaAccessManager::CheckEnv(std::string_view methodName) {
    const auto& env = Current().env;
    if (!env) {
        throw pkg::NullReferenceError("The current lua environment is null ,current function name is \"" +
                                      std::string(methodName) + "\" .");
    }
    return *env;
}

std::shared_ptr<interfaces::ILuaTable> LuaAccessManager::NewLuaTable() {
    BINGO_MAIN_THREAD_ONLY("LuaAccessManager");
    return CheckEnv("NewLuaTable").NewTable();
}

std::shared_ptr<interfaces::ILuaTable> LuaAccessManager::GetGlobal() {
    BINGO_MAIN_THREAD_ONLY("LuaAccessManager");
    return CheckEnv("GetGlobal").Global();
}

std::shared_ptr<interfaces::ILuaTable> LuaAccessManager::GetGlobalTable(const std::string& name) {
    BINGO_MAIN_THREAD_ONLY("LuaAccessManager");
    // The name asked for goes into the message, so a failure shows which global was wanted.
    auto global = CheckEnv("func name : GetGlobalTable argument name : " + name + " .").Global();
    std::shared_ptr<interfaces::ILuaTable> table;
    // A null global table gives the same null result as an unknown name.
    if (global) global->GetTable(name, table);
    return table;
}

std::shared_ptr<interfaces::ILuaFunction> LuaAccessManager::GetGlobalFunction(const std::string& name) {
    BINGO_MAIN_THREAD_ONLY("LuaAccessManager");
    auto global = CheckEnv("func name : GetGlobalFunction argument name : " + name + " .").Global();
    std::shared_ptr<interfaces::ILuaFunction> function;
    if (global) global->GetFunction(name, function);
    return function;
}

// Clears the flag along with the pointer, so Init accepts a new environment.
void LuaAccessManager::ResetForTesting() { Current() = State{}; }

}  // namespace tessaro::luamodule::runtime
