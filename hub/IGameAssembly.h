#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The loaded game module as the shell sees it: types found by full name, created with their
// parameterless constructor, and their public methods called by name. The game-module host supplies it.
class IGameAssembly {
public:
    virtual ~IGameAssembly() = default;
    virtual std::string FullName() const = 0;
    // A new instance of the type; throws when the module has no such type.
    virtual std::any CreateInstance(std::string_view typeName) = 0;
    // Calls the public method `method` of the type, on `instance` or, when it is null, as a static
    // method. Throws when the type has no such method, or has more than one.
    virtual std::any Invoke(std::string_view typeName, std::any* instance, std::string_view method,
                            std::vector<std::any>& args) = 0;
};

// Where a caller finds the loaded game module: null while none is loaded.
using GameAssemblySource = IGameAssembly* (*)();

}  // namespace bingo
