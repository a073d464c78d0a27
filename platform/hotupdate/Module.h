#pragma once

#include <any>
#include <string>
#include <string_view>

#include "platform/hotupdate/ModuleContract.h"

namespace hotupdate {

// A loaded module: its types found by full name, created with their parameterless constructor, and
// their methods called by name. The library stays loaded for the life of the process, since objects
// it made may live anywhere. An error thrown by a method reaches the caller of `Invoke`.
class Module {
public:
    // `table` belongs to the library the loader opened and never closes.
    Module(const ModuleTable& table, std::string sha256);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& Name() const { return table_->name; }
    // "Game, Version=1.0.0".
    std::string FullName() const;
    // The SHA-256 of the bytes it was loaded from.
    const std::string& Sha256() const { return sha256_; }

    // Null when the module has no such type.
    const TypeInfo* FindType(std::string_view fullName) const;
    // Throws `MissingMemberError` when there is no such type or it has no public constructor.
    std::any CreateInstance(std::string_view typeName) const;
    // Calls the method on `self`, or as a static method when `self` is null. Throws
    // `MissingMemberError` when the type or the method is missing, the name is ambiguous, or an
    // instance method is called without an object.
    std::any Invoke(std::string_view typeName, std::any* self, std::string_view method,
                    Arguments& args) const;

private:
    const TypeInfo& RequireType(std::string_view typeName) const;

    const ModuleTable* table_;
    std::string sha256_;
};

}  // namespace hotupdate
