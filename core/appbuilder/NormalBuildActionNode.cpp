/*
 * Resolves the selected index to an action's type name and remembers the last one found.
 */
#include "core/appbuilder/NormalBuildActionNode.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

std::optional<std::string> NormalBuildActionNode::GetValue(const NamespaceTypesOutput* actionTypes) {
    if (actionTypes == nullptr) return std::nullopt;
    std::optional<std::string> name = actionTypes->TypeNameAt(actionIdx);
    // A failed lookup keeps the earlier name.
    if (name) actionFullName = name;
    return name;
}

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
