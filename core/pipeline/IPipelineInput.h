#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace tessaro::core::pipeline {

// What a pipeline works on: a description and named values.
class IPipelineInput {
public:
    virtual ~IPipelineInput() = default;
    virtual void SetDesc(std::string desc) = 0;
    virtual std::string Desc() const = 0;
    // Adds or replaces.
    virtual void SetData(std::string key, std::any arg) = 0;
    // The stored value, or none when the key is absent.
    virtual const std::any* FindData(std::string_view key) const = 0;

    // `defaultVal` when the key is absent; T's empty value when a null was stored (an empty value or
    // a nullptr); the stored value when it is a T; otherwise `std::bad_any_cast`.
    template <class T>
    T GetData(std::string_view key, T defaultVal) const {
        const std::any* value = FindData(key);
        if (value == nullptr) return defaultVal;
        if (!value->has_value() || value->type() == typeid(std::nullptr_t)) return T{};
        return std::any_cast<T>(*value);
    }
};

}  // namespace tessaro::core::pipeline
