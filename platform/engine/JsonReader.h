#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReadError.h"

namespace engine {

// Checked reading of one JSON object: every value is tested for its type and range, a key read with
// the wrong type is an error naming where it is, and `RejectUnknownKeys` catches misspelt keys.
// A key holding null counts as absent. Errors are `JsonReadError`s.
class JsonReader {
public:
    // `value` must be an object.
    JsonReader(const nlohmann::json& value, std::string where);

    const std::string& Where() const { return where_; }
    // The object read.
    const nlohmann::json& Value() const { return *value_; }
    bool Has(std::string_view key) const;

    template <class T>
    T Get(std::string_view key, T fallback) const {
        const nlohmann::json* value = Find(key);
        return value == nullptr ? fallback : Convert<T>(*value, Path(key));
    }
    template <class T>
    T Require(std::string_view key) const {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) Fail("'" + std::string(key) + "' is missing");
        return Convert<T>(*value, Path(key));
    }
    // A nested object.
    JsonReader Object(std::string_view key) const;
    // An array of objects; an absent key is an empty list.
    std::vector<JsonReader> Objects(std::string_view key) const;
    // The raw value, or null when absent (the key counts as read).
    const nlohmann::json* Find(std::string_view key) const;

    // Fails when the object holds a key that no call above asked for.
    void RejectUnknownKeys() const;
    [[noreturn]] void Fail(std::string_view what) const;

    template <class T>
    static T Convert(const nlohmann::json& value, const std::string& where) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) FailAt(where, "expected true or false");
            return value.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            return ConvertInteger<T>(value, where);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) FailAt(where, "expected a number");
            // A double beyond the target's range has no value there (the conversion is undefined).
            const double number = value.get<double>();
            if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
                FailAt(where, "number out of range");
            return static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) FailAt(where, "expected a text");
            return value.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(ConvertInteger<std::underlying_type_t<T>>(value, where));
        } else {
            return ConvertList<T>(value, where);
        }
    }

    [[noreturn]] static void FailAt(const std::string& where, std::string_view what);

private:
    template <class T>
    static T ConvertInteger(const nlohmann::json& value, const std::string& where) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                FailAt(where, "number out of range");
            return static_cast<T>(number);
        }
        if (!value.is_number_integer()) FailAt(where, "expected a whole number");
        const auto number = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
                FailAt(where, "number out of range");
            }
        } else {
            if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) {
                FailAt(where, "number out of range");
            }
        }
        return static_cast<T>(number);
    }
    template <class List>
    static List ConvertList(const nlohmann::json& value, const std::string& where) {
        if (!value.is_array()) FailAt(where, "expected a list");
        List list;
        for (std::size_t i = 0; i < value.size(); ++i) {
            list.push_back(
                Convert<typename List::value_type>(value[i], where + "[" + std::to_string(i) + "]"));
        }
        return list;
    }
    std::string Path(std::string_view key) const;

    const nlohmann::json* value_;
    std::string where_;
    mutable std::set<std::string, std::less<>> read_;
};

}  // namespace engine
