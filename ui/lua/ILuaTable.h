#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "ui/lua/ILuaFunction.h"
#include "ui/lua/LuaValue.h"

namespace tessaro::luamodule::runtime::interfaces {

// A script table, as the runtime supplies it. A runtime implements the virtual members; the typed
// forms are built on them.
class ILuaTable {
public:
    virtual ~ILuaTable() = default;

    // The table or function under `key`; null when the key holds none.
    virtual std::shared_ptr<ILuaTable> GetTable(const LuaKey& key) = 0;
    virtual std::shared_ptr<ILuaFunction> GetFunction(const LuaKey& key) = 0;
    virtual LuaValue GetValue(const LuaKey& key) = 0;
    virtual void SetValue(const LuaKey& key, LuaValue value) = 0;
    virtual std::vector<LuaKey> GetAllKeys() = 0;
    virtual void SetMetaTable(const std::shared_ptr<ILuaTable>& table) = 0;

    // The out forms set `table` / `function` to null when the key holds none.
    bool GetTable(const LuaKey& key, std::shared_ptr<ILuaTable>& table) {
        table = GetTable(key);
        return table != nullptr;
    }
    bool GetFunction(const LuaKey& key, std::shared_ptr<ILuaFunction>& function) {
        function = GetFunction(key);
        return function != nullptr;
    }
    // The value under `key` as T; a value of another type is `std::invalid_argument`.
    template <class T>
    T GetVal(const LuaKey& key) {
        T value{};
        if (!GetVal(key, value)) throw std::invalid_argument("the script value is not of the type asked for");
        return value;
    }
    // False, leaving `value` as it was, when the key holds a value of another type.
    template <class T>
    bool GetVal(const LuaKey& key, T& value) {
        LuaValue held = GetValue(key);
        if (T* typed = std::get_if<T>(&held)) {
            value = std::move(*typed);
            return true;
        }
        return false;
    }
    template <class T>
    void SetVal(const LuaKey& key, T value) {
        SetValue(key, LuaValue(std::move(value)));
    }
};

}  // namespace tessaro::luamodule::runtime::interfaces
