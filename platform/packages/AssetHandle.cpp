/*
 * Keeps a provider's handle count in step with the lifetime of move-only handles. Construction
 * over a provider adds one, and the first release, whether explicit or through destruction or
 * assignment, takes it away; `released_` guards against a second removal. Reads check that flag
 * and the provider's state before handing out the asset.
 */
#include "platform/packages/AssetHandle.h"

#include <utility>

#include "platform/packages/PackageDiagnostics.h"

namespace pkg {

AssetHandle::AssetHandle(std::shared_ptr<AssetProvider> provider) : provider_(std::move(provider)) {
    if (provider_) provider_->AddHandle();
}

AssetHandle AssetHandle::Failed(std::string error) {
    AssetHandle handle;
    handle.error_ = std::move(error);
    return handle;
}

// The count moves along unchanged: the source ends up released, so its destructor removes nothing.
AssetHandle::AssetHandle(AssetHandle&& other) noexcept
    : provider_(std::move(other.provider_)),
      error_(std::move(other.error_)),
      released_(std::exchange(other.released_, true)) {}

AssetHandle& AssetHandle::operator=(AssetHandle&& other) noexcept {
    if (this != &other) {
        // Gives back the handle held so far, or its provider would keep a count nobody removes.
        ReleaseQuietly();
        provider_ = std::move(other.provider_);
        error_ = std::move(other.error_);
        released_ = std::exchange(other.released_, true);
    }
    return *this;
}

std::shared_ptr<void> AssetHandle::AssetObject() const {
    if (!provider_) return nullptr;
    if (released_) {
        PackageDiagnostics::ReportWarning("the handle of " + provider_->Location() + " was released");
        return nullptr;
    }
    if (provider_->IsDestroyed()) {
        PackageDiagnostics::ReportWarning("the loader of " + provider_->Location() + " was destroyed");
        return nullptr;
    }
    return provider_->Asset();
}

void AssetHandle::Release() {
    if (provider_ && released_) {
        PackageDiagnostics::ReportWarning("the handle of " + provider_->Location() + " is released twice");
        return;
    }
    ReleaseQuietly();
}

void AssetHandle::ReleaseQuietly() {
    if (released_) return;
    released_ = true;
    if (provider_) provider_->RemoveHandle();
}

}  // namespace pkg
