/*
 * Turns C++ arguments into `JavaValue`s and passes static calls to the shared `JavaRuntime` under
 * a fixed class name. Both `CallStatic` templates go through `ToJava` and then `Call`; they differ
 * in whether the answer is dropped or checked against an expected type. The handle keeps nothing
 * of the Java side but the name, so each call and field read goes to the runtime anew, and its
 * exceptions pass through unchanged.
 */
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/android/JavaException.h"
#include "platform/android/JavaProxy.h"
#include "platform/android/JavaRuntime.h"

namespace android {

// A handle on a Java class, found through `JavaBridge::FindClass`, through which its static methods
// are called. Arguments are texts, 32-bit integers, booleans and proxies, passed in order.
class JavaClass {
public:
    JavaClass(std::shared_ptr<JavaRuntime> runtime, std::string name)
        : runtime_(std::move(runtime)), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    template <class... Args>
    void CallStatic(std::string_view method, Args&&... args) const {
        Call(method, {ToJava(std::forward<Args>(args))...});
    }
    // The call's answer as `Result` (bool, std::int32_t or std::string); an answer of another kind is a
    // JavaException.
    template <class Result, class... Args>
    Result CallStatic(std::string_view method, Args&&... args) const {
        JavaValue answer = Call(method, {ToJava(std::forward<Args>(args))...});
        // Kinds are not converted into each other: asking a void method for a bool finds
        // `std::monostate`, `get_if` gives null, and the exception says "void".
        if (auto* typed = std::get_if<Result>(&answer)) return std::move(*typed);
        throw JavaException(name_ + "." + std::string(method) + " answered " + JavaTypeName(answer));
    }
    std::optional<JavaObject> GetStatic(std::string_view field) const {
        return runtime_->GetStaticObject(name_, field);
    }

private:
    JavaValue Call(std::string_view method, const JavaArgs& args) const {
        return runtime_->CallStatic(name_, method, args);
    }

    template <class T>
    static JavaValue ToJava(T&& value) {
        using Plain = std::remove_cvref_t<T>;
        // The tests are on exact types, so nothing is narrowed or widened silently: a 64-bit
        // integer matches no branch and stops at the assertion, and a `const char*` becomes a
        // text, not a boolean.
        if constexpr (std::is_same_v<Plain, bool>) {
            return JavaValue(std::in_place_type<bool>, value);
        } else if constexpr (std::is_same_v<Plain, std::int32_t>) {
            return JavaValue(std::in_place_type<std::int32_t>, value);
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            return JavaValue(std::in_place_type<std::string>, std::string(std::string_view(value)));
        } else if constexpr (requires { std::shared_ptr<JavaProxy>(value); }) {
            return JavaValue(std::in_place_type<std::shared_ptr<JavaProxy>>,
                             std::shared_ptr<JavaProxy>(value));
        } else {
            static_assert(sizeof(T) == 0, "Java calls take texts, 32-bit integers, booleans and proxies");
        }
    }

    std::shared_ptr<JavaRuntime> runtime_;
    std::string name_;
};

}  // namespace android
