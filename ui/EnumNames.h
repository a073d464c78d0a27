#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace bingo {

// The printed names of an enumeration's members. The board data stores numbers, so a value may have
// no member; it prints as its number.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E, std::size_t N>
std::string EnumText(E value, const EnumName<E> (&table)[N]) {
    for (const EnumName<E>& entry : table) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace bingo

// Member lists are written once, as X(member, number), and expand to the enumeration and its names.
#define BINGO_ENUM_MEMBER(member, number) member = number,
