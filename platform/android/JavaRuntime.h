#pragma once

#include <optional>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace android {

// The Java side of the device: its classes, their static methods and static fields. On a device it is
// the Java VM; on this machine a simulation stands in for it.
class JavaRuntime {
public:
    virtual ~JavaRuntime() = default;
    virtual bool HasClass(std::string_view className) const = 0;
    // Calls a static method; throws JavaException when the class has no method of that name taking
    // these arguments, or when the call fails on the Java side.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 const JavaArgs& args) = 0;
    // A static object field, or none when the class or the field does not exist (or holds null).
    virtual std::optional<JavaObject> GetStaticObject(std::string_view className,
                                                      std::string_view field) const = 0;
};

}  // namespace android
