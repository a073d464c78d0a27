#pragma once

#include <string>

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// A node of the build-configuration graph, as its fields and the value it hands on. An editor draws
// and connects the nodes; here a node's inputs are the arguments of `GetValue`, named after its ports,
// with null for a port that nothing is connected to.
struct NamespaceNode {
    std::string nameSpaceInput;
    std::string nameSpace;
    std::string GetValue() const { return nameSpaceInput; }
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
