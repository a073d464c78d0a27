#pragma once

#include <memory>

struct lua_State;

namespace bingo::testing {

// A value kept in the registry of a Lua 5.4 state for as long as the reference lives; it keeps the
// state open.
class LuaReference {
public:
    // Takes the value on top of the stack (popping it).
    explicit LuaReference(std::shared_ptr<lua_State> state);
    ~LuaReference();
    LuaReference(const LuaReference&) = delete;
    LuaReference& operator=(const LuaReference&) = delete;

    lua_State* State() const { return state_.get(); }
    const std::shared_ptr<lua_State>& SharedState() const { return state_; }
    // Pushes the value.
    void Push() const;

private:
    std::shared_ptr<lua_State> state_;
    int ref_;
};

}  // namespace bingo::testing
