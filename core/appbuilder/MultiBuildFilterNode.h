#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/appbuilder/FilterOutput.h"
#include "core/appbuilder/NamespaceTypesOutput.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// Describes one filter and its actions (see `NamespaceNode` for how the graph's nodes are modelled).
struct MultiBuildFilterNode {
    std::int32_t filterIdx = 0;
    std::string filterName;
    std::optional<FilterOutput> json;

    // The filter named at `filterIdx` of the "filterTypes" input, running the texts of the "actions"
    // input in order as a sequence; also kept in `json`. None when nothing is connected to
    // "filterTypes" or the index is outside its names.
    std::optional<FilterOutput> GetValue(const NamespaceTypesOutput* filterTypes,
                                         const std::vector<std::string>& actions);
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
