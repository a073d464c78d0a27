/*
 * Moves a file's bytes, undecoded, into a newly made shared asset.
 */
#include "platform/packages/TextAsset.h"

namespace pkg {

std::shared_ptr<TextAsset> TextAsset::FromAssetBytes(Bytes bytes) {
    return std::make_shared<TextAsset>(std::move(bytes));
}

}  // namespace pkg
