#pragma once

#include <memory>
#include <string_view>

#include "platform/packages/Bytes.h"
#include "platform/ui/Template.h"

namespace bingo {

// A bundle asset that is an object template (the JSON tree of the UI toolkit): what the bundle
// manager instantiates.
class PrefabAsset {
public:
    static constexpr std::string_view kAssetTypeName = "GameObject";
    // A `TemplateError` for bytes that are no template.
    static std::shared_ptr<PrefabAsset> FromAssetBytes(pkg::Bytes bytes);

    explicit PrefabAsset(std::shared_ptr<const engine::ui::Template> prefab) : prefab_(std::move(prefab)) {}
    const engine::ui::Template& Prefab() const { return *prefab_; }

private:
    std::shared_ptr<const engine::ui::Template> prefab_;
};

}  // namespace bingo
