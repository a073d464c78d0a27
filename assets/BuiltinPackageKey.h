#pragma once

#include <string_view>

namespace bingo {

// The public key that signs the resource packages of this build, written into the build by tools/
// (the private half never leaves the build folder).
class BuiltinPackageKey {
public:
    // 32 bytes in hexadecimal.
    static std::string_view Hex();
};

}  // namespace bingo
