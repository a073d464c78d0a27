#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a module loaded at run time and the runtime that loads it agree on. A module is a shared
// library that exports one C function, `bingo_module_entry`: it reports the contract version it was
// built for and hands over its table of types. The runtime reads the table only when the version
// is its own, since the table's layout is what the version pins.
//
//   BINGO_MODULE_ENTRY(table) {
//       static const hotupdate::ModuleTable module = MakeTable();
//       *table = &module;
//       return hotupdate::kContractVersion;
//   }
namespace hotupdate {

// Raised whenever the layout of the types below, or what their members mean, changes.
inline constexpr std::int32_t kContractVersion = 1;
inline constexpr const char* kEntryPointName = "bingo_module_entry";

using Arguments = std::vector<std::any>;
// A method's body: `self` is the object for an instance method, null for a static one.
using MethodBody = std::function<std::any(std::any* self, Arguments& args)>;

struct MethodInfo {
    std::string name;
    bool isStatic = true;
    MethodBody body;
};

struct TypeInfo {
    std::string fullName;  // "Game.GameEntry"
    // The public parameterless constructor; empty for a type that has none (a static class).
    std::function<std::any()> construct;
    std::vector<MethodInfo> methods;
};

struct ModuleTable {
    std::string name;     // "Game"
    std::string version;  // "1.0.0"
    std::vector<TypeInfo> types;
};

// The entry point's type: the contract version, and the table through `table` (which the module
// keeps for as long as it is loaded).
using EntryPoint = std::int32_t (*)(const ModuleTable** table);

}  // namespace hotupdate

// `table` names the entry point's parameter, so it cannot be put in parentheses.
#define BINGO_MODULE_ENTRY(table)                                                      \
    extern "C" __attribute__((visibility("default"))) std::int32_t bingo_module_entry( \
        const hotupdate::ModuleTable** table)  // NOLINT(bugprone-macro-parentheses)
