#include "assets/bundle/BundleTemplateSource.h"

#include "assets/bundle/AssetBundleManager.h"
#include "assets/bundle/PrefabAsset.h"

namespace bingo {

using tessaro::assetbundlemanager::runtime::AssetBundleManager;

std::shared_ptr<const engine::ui::Template> BundleTemplateSource::Load(const std::string& path) {
    const std::shared_ptr<PrefabAsset> asset = AssetBundleManager::Load<PrefabAsset>(path);
    if (!asset) return nullptr;
    // The template lives as long as the asset that holds it.
    return {asset, &asset->Prefab()};
}

void BundleTemplateSource::Release(const std::string& path) { AssetBundleManager::Release(path); }

}  // namespace bingo
