#pragma once

#include <string_view>

namespace bingo {

// Types whose name the system prints or looks up declare it as a constant, e.g.
//   static constexpr std::string_view kTypeName = "CoroutineEngine";
//   static constexpr std::string_view kFullTypeName = "Tessaro.Core.CoroutineEngine";
// rather than relying on the compiler's type information.
template <class T>
concept NamedType = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept FullyNamedType = requires {
    { T::kFullTypeName } -> std::convertible_to<std::string_view>;
};

template <NamedType T>
constexpr std::string_view TypeNameOf() {
    return T::kTypeName;
}

// The full (dotted) name where the type has one, else its short name.
template <NamedType T>
constexpr std::string_view FullTypeNameOf() {
    if constexpr (FullyNamedType<T>) {
        return T::kFullTypeName;
    } else {
        return T::kTypeName;
    }
}

}  // namespace bingo
