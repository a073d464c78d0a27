#pragma once

#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace android {

// An object of ours that implements a Java interface, so that the Java side can call us back. The
// Java side calls `Invoke` on threads of its own: implementations must be thread-safe.
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;
    virtual ~JavaProxy() = default;

    // The fully qualified name of the implemented interface.
    const std::string& JavaInterface() const { return javaInterface_; }

    // One call of an interface method by the Java side. Throws JavaException for a method the
    // interface does not have.
    virtual JavaValue Invoke(std::string_view method, const JavaArgs& args) = 0;

private:
    std::string javaInterface_;
};

}  // namespace android
