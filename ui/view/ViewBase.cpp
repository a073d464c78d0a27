/*
 * Loads a view's template from the resource package as text, parses it with the shell's component
 * types and instantiates it without a parent. The view keeps a weak reference to the resulting
 * root, and `Init` binds members against that root.
 */
#include "ui/view/ViewBase.h"

#include "core/BLog.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/TextAsset.h"
#include "platform/ui/Template.h"
#include "ui/ShellComponentTypes.h"

namespace bingo {

void ViewBase::LoadTransform() {
    pkg::AssetPackage* package = pkg::AssetPackageSystem::FindPackage(kPackage);
    if (package == nullptr) {
        BLog::Error("ViewBase::LoadTransform: there is no package ResPkg to load \"" + resPath_ + "\" from");
        return;
    }
    try {
        pkg::AssetHandle handle = package->LoadAssetSync<pkg::TextAsset>(resPath_);
        const auto asset = handle.GetAssetObject<pkg::TextAsset>();
        // Thrown only to reach the handler below, so a missing template is logged like a parse
        // failure.
        if (!asset)
            throw std::runtime_error("ResPkg holds no template at \"" + resPath_ +
                                     "\": " + handle.LastError());
        const auto made = engine::ui::Template::FromText(asset->Text(), resPath_, ShellComponentTypes::Get());
        transform_ = &made->Instantiate(nullptr);
    } catch (const std::exception& error) {
        // The view then stays without objects, as one whose template is missing.
        BLog::Error("ViewBase::LoadTransform: " + std::string(error.what()));
    }
}

void ViewBase::Init() {
    // Without a root the binding is skipped, so after a failed load the members stay unbound.
    if (engine::GameObject* root = Transform()) ComponentBinder::BindingComponent(*this, *root, nullptr);
}

}  // namespace bingo
