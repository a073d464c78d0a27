/*
 * Makes a prefab asset by viewing the bytes as text, without a copy, and parsing that into a
 * template.
 */
#include "assets/bundle/PrefabAsset.h"

#include <string>

namespace bingo {

std::shared_ptr<PrefabAsset> PrefabAsset::FromAssetBytes(pkg::Bytes bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::make_shared<PrefabAsset>(engine::ui::Template::FromText(text, "bundle prefab"));
}

}  // namespace bingo
