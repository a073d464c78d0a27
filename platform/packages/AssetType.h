#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "platform/packages/Bytes.h"

namespace pkg {

// A kind of asset that the package system can make out of an asset file: a name and a factory. A
// loadable type T declares
//   static constexpr std::string_view kAssetTypeName = "TextAsset";
//   static std::shared_ptr<T> FromAssetBytes(Bytes bytes);  // throws on content it cannot read
template <class T>
concept LoadableAsset = requires(Bytes bytes) {
    { T::kAssetTypeName } -> std::convertible_to<std::string_view>;
    { T::FromAssetBytes(std::move(bytes)) } -> std::same_as<std::shared_ptr<T>>;
};

class AssetType {
public:
    using Factory = std::shared_ptr<void> (*)(Bytes bytes);

    template <LoadableAsset T>
    static const AssetType& Of() {
        static const AssetType type(T::kAssetTypeName, [](Bytes bytes) -> std::shared_ptr<void> {
            return T::FromAssetBytes(std::move(bytes));
        });
        return type;
    }

    std::string_view Name() const { return name_; }
    // The asset made from the file; throws what the type's factory throws.
    std::shared_ptr<void> Create(Bytes bytes) const { return factory_(std::move(bytes)); }

    // Types are the same when their names are: each shared library has its own copy of `Of<T>()`.
    friend bool operator==(const AssetType& a, const AssetType& b) { return a.name_ == b.name_; }

private:
    AssetType(std::string_view name, Factory factory) : name_(name), factory_(factory) {}
    std::string name_;
    Factory factory_;
};

}  // namespace pkg
