/*
 * Puts Java values into words for error messages and call descriptions: one function names the
 * kind, the other writes the value.
 */
#include "platform/android/JavaValue.h"

#include "platform/android/JavaProxy.h"

namespace android {

namespace {

// Escapes quotes, backslashes and newlines and passes other characters through: the text a"b
// becomes "a\"b", with the outer quotes included.
std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace

const char* JavaTypeName(const JavaValue& value) {
    // The case numbers follow the order of the alternatives in JavaValue; a change there must be
    // repeated here.
    switch (value.index()) {
        case 0:
            return "void";
        case 1:
            return "boolean";
        case 2:
            return "int";
        case 3:
            return "String";
        case 4:
            return "proxy";
        default:
            return "Object";
    }
}

std::string DescribeJavaValue(const JavaValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return Quote(*text);
    if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&value)) {
        // A proxy value may hold a null pointer, which is written as null rather than
        // dereferenced.
        return *proxy ? "proxy<" + (*proxy)->JavaInterface() + ">" : "null";
    }
    if (const auto* object = std::get_if<JavaObject>(&value)) return "object<" + object->className + ">";
    return "void";
}

}  // namespace android
