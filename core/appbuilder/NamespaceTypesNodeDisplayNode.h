#pragma once

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// Shows the type names of its input in the editor; it has no fields and hands nothing on.
struct NamespaceTypesNodeDisplayNode {};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
