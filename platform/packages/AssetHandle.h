#pragma once

#include <memory>
#include <string>

#include "platform/packages/AssetProvider.h"
#include "platform/packages/AssetType.h"

namespace pkg {

// What a synchronous load returns: the loaded asset, or why there is none. Its owner releases it once
// (explicitly, or by letting it go); the asset can be unloaded when no handle holds it. Reading a
// released handle, or one whose loader was destroyed, is reported and answers null.
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetProvider> provider);
    static AssetHandle Failed(std::string error);
    ~AssetHandle() { ReleaseQuietly(); }
    AssetHandle(AssetHandle&& other) noexcept;
    AssetHandle& operator=(AssetHandle&& other) noexcept;
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;

    // Holds a loaded asset and has not been released.
    bool IsValid() const { return provider_ && !released_ && !provider_->IsDestroyed(); }
    // Why the load failed; empty for a loaded asset.
    const std::string& LastError() const { return error_; }

    std::shared_ptr<void> AssetObject() const;
    // Null when the asset is of another type.
    template <LoadableAsset T>
    std::shared_ptr<T> GetAssetObject() const {
        std::shared_ptr<void> asset = AssetObject();
        if (!asset || !(provider_->Type() == AssetType::Of<T>())) return nullptr;
        return std::static_pointer_cast<T>(std::move(asset));
    }
    // The asset's type, or null for a handle without an asset.
    const AssetType* AssetObjectType() const { return provider_ ? &provider_->Type() : nullptr; }

    void Release();

private:
    void ReleaseQuietly();

    std::shared_ptr<AssetProvider> provider_;
    std::string error_;
    bool released_ = false;
};

}  // namespace pkg
