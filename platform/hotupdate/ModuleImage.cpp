/*
 * Builds a shared ModuleImage, passing the private Key its constructor demands.
 */
#include "platform/hotupdate/ModuleImage.h"

namespace hotupdate {

std::shared_ptr<ModuleImage> ModuleImage::FromAssetBytes(pkg::Bytes bytes) {
    return std::make_shared<ModuleImage>(Key{}, std::move(bytes));
}

}  // namespace hotupdate
