#pragma once

#include "core/appbuilder/AppBuildFilterInfo.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {

// The value a filter node hands on.
struct FilterOutput {
    configuration::AppBuildFilterInfo info;
};

}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator
