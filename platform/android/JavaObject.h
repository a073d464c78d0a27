#pragma once

#include <cstdint>
#include <string>

namespace android {

// A reference to an object on the Java side (the current activity, for example).
struct JavaObject {
    std::string className;
    std::uint64_t id = 0;
    friend bool operator==(const JavaObject&, const JavaObject&) = default;
};

}  // namespace android
