#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/android/JavaObject.h"

namespace android {

class JavaProxy;

// What crosses the bridge: nothing (void), a boolean, a 32-bit integer, a text, a proxy of ours, or a
// Java object reference.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::string, std::shared_ptr<JavaProxy>, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// The Java type name of the value's kind: "void", "boolean", "int", "String", "proxy", "Object".
const char* JavaTypeName(const JavaValue& value);
// A value as it would be written in Java source: true, 42, "text" (quoted, escaped), proxies and objects
// by their class.
std::string DescribeJavaValue(const JavaValue& value);

}  // namespace android
