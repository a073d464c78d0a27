/*
 * Parses a package asset's bytes as template JSON through a view, which is valid because `bytes`
 * lives until the call returns.
 */
#include "platform/ui/TemplateAsset.h"

#include <string>

#include "platform/ui/PackageTemplateKinds.h"

namespace engine::ui {

std::shared_ptr<TemplateAsset> TemplateAsset::FromAssetBytes(pkg::Bytes bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::make_shared<TemplateAsset>(
        Template::FromText(text, "package asset", PackageTemplateKinds::Get()));
}

}  // namespace engine::ui
