#pragma once

#include "core/appbuilder/BuildNodeType.h"
#include "core/appbuilder/NamespaceTypesOutput.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// Offers a list of type names (see `NamespaceNode` for how the graph's nodes are modelled).
struct NamespaceTypesNode {
    BuildNodeType nodeType = BuildNodeType::Action;
    NamespaceTypesOutput outPut;
    const NamespaceTypesOutput& GetValue() const { return outPut; }
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
