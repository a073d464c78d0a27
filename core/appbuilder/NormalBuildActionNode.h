#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/appbuilder/NamespaceTypesOutput.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// Picks one action type (see `NamespaceNode` for how the graph's nodes are modelled).
struct NormalBuildActionNode {
    std::int32_t actionIdx = 0;
    std::string actionName;
    std::optional<std::string> actionFullName;

    // The type name at `actionIdx` of the "actionTypes" input, also kept in `actionFullName`; none
    // when nothing is connected or the index is outside the names.
    std::optional<std::string> GetValue(const NamespaceTypesOutput* actionTypes);
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
