#pragma once

#include <memory>
#include <string>

#include "platform/packages/AssetType.h"

namespace pkg {

// The loader of one loaded asset: it holds the asset while handles to it are open. The package
// destroys it once no handle holds it and unused assets are unloaded; callers that took shared
// ownership of the asset itself keep the asset, not the loader.
class AssetProvider {
public:
    AssetProvider(std::string location, const AssetType& type, std::shared_ptr<void> asset)
        : location_(std::move(location)), type_(&type), asset_(std::move(asset)) {}

    const std::string& Location() const { return location_; }
    const AssetType& Type() const { return *type_; }
    // Null once destroyed.
    const std::shared_ptr<void>& Asset() const { return asset_; }
    bool IsDestroyed() const { return destroyed_; }

    int HandleCount() const { return handles_; }
    void AddHandle() { ++handles_; }
    void RemoveHandle() {
        if (handles_ > 0) --handles_;
    }

    // Drops the asset; logs the destruction of the bingo cell number font's loader.
    void Destroy();

private:
    std::string location_;
    const AssetType* type_;
    std::shared_ptr<void> asset_;
    int handles_ = 0;
    bool destroyed_ = false;
};

}  // namespace pkg
