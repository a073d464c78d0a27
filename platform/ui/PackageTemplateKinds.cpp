#include "platform/ui/PackageTemplateKinds.h"

#include <optional>
#include <utility>

namespace engine::ui {

namespace {

std::optional<ComponentTypes>& Installed() {
    static std::optional<ComponentTypes> installed;
    return installed;
}

}  // namespace

void PackageTemplateKinds::Install(ComponentTypes types) { Installed() = std::move(types); }

const ComponentTypes& PackageTemplateKinds::Get() {
    const std::optional<ComponentTypes>& installed = Installed();
    return installed ? *installed : ComponentTypes::Builtin();
}

void PackageTemplateKinds::ResetForTesting() { Installed().reset(); }

}  // namespace engine::ui
