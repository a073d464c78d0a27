#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

// The printed names of an enumeration's members, written once as a table beside the enumeration:
//
//     constexpr engine::EnumName<Method> kNames[] = {{Method::Get, "GET"}, {Method::Post, "POST"}};
//     const char* ToString(Method method) { return engine::EnumNameOr(method, kNames, "GET"); }
//
// A value read from outside may have no member; the caller says what it prints as.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

// The name of `value`, or `fallback` when the table has none.
template <class E, std::size_t N>
constexpr const char* EnumNameOr(E value, const EnumName<E> (&table)[N], const char* fallback) {
    for (const EnumName<E>& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return fallback;
}

// The name of `value`, or its number when the table has none (data that stores numbers).
template <class E, std::size_t N>
std::string EnumText(E value, const EnumName<E> (&table)[N]) {
    if (const char* name = EnumNameOr(value, table, nullptr)) return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace engine

// Member lists are written once, as X(member, number), and expand to the enumeration and its names.
#define BINGO_ENUM_MEMBER(member, number) member = (number),
