/*
 * Tells filter nodes from action nodes, with fixed 32-bit integer values.
 */
#pragma once

#include <cstdint>

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

enum class BuildNodeType : std::int32_t { Filter = 0, Action = 1 };

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
