/*
 * Builds a filter's description from a selected type name and a list of action names.
 */
#include "core/appbuilder/MultiBuildFilterNode.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

std::optional<FilterOutput> MultiBuildFilterNode::GetValue(const NamespaceTypesOutput* filterTypes,
                                                           const std::vector<std::string>& actions) {
    if (filterTypes == nullptr) return std::nullopt;
    std::optional<std::string> name = filterTypes->TypeNameAt(filterIdx);
    // `json` still holds the result of the last successful call after this return.
    if (!name) return std::nullopt;
    FilterOutput output;
    output.info.TypeFullName = std::move(*name);
    // Set even for an empty `actions`, which gives a sequence without children; the action's own
    // type name stays empty.
    output.info.Action.IsActionQueue = true;
    for (const std::string& action : actions) {
        configuration::AppBuildActionInfo child;
        child.TypeFullName = action;
        output.info.Action.Childs.push_back(std::move(child));
    }
    json = output;
    return output;
}

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
