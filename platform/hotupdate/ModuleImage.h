#pragma once

#include <memory>
#include <string_view>

#include "platform/packages/Bytes.h"

namespace hotupdate {

// The bytes of a module as the package system delivers them: an asset of a bundle whose SHA-256 the
// package's signed manifest gave and the package system checked before it made the asset. The
// runtime loads modules from this type alone, never from a path or from bytes of unknown origin.
//
//   std::shared_ptr<ModuleImage> image = package.LoadAssetSync<ModuleImage>("hotCode/Game")...;
//   std::shared_ptr<Module> module = ModuleLoader::Load(*image);
class ModuleImage {
    struct Key {};

public:
    static constexpr std::string_view kAssetTypeName = "ModuleImage";
    // The package system's factory: it runs only on the content of a verified bundle.
    static std::shared_ptr<ModuleImage> FromAssetBytes(pkg::Bytes bytes);

    ModuleImage(Key, pkg::Bytes bytes) : bytes_(std::move(bytes)) {}
    const pkg::Bytes& GetBytes() const { return bytes_; }

private:
    pkg::Bytes bytes_;
};

}  // namespace hotupdate
