#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/appbuilder/FilterOutput.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// Gathers the filters of one configuration (see `NamespaceNode` for how the graph's nodes are
// modelled): every value connected to "filterOutputs", in input order.
struct ConfigResultDisplayNode {
    std::string configName;
    std::vector<std::optional<FilterOutput>> GetValue(
        const std::vector<std::optional<FilterOutput>>& filterOutputs) const {
        return filterOutputs;
    }
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
