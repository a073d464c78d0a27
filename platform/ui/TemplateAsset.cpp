#include "platform/ui/TemplateAsset.h"

#include <string>

namespace engine::ui {

std::shared_ptr<TemplateAsset> TemplateAsset::FromAssetBytes(pkg::Bytes bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::make_shared<TemplateAsset>(Template::FromText(text, "package asset"));
}

}  // namespace engine::ui
